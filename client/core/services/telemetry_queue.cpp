#include "core/services/telemetry_queue.h"

#include <QDateTime>

#include "core/services/preferences_store.h"
#include "core/utils/console.h"
#include "core/utils/shared_completion.h"

namespace brelmx {

namespace {

const QString kKey = QStringLiteral("telemetry_pending_v1");

std::optional<QDateTime> enqueuedAt(const TelemetryQueue::Json& item) {
  const auto at = item.find("enqueued_at");
  if (at == item.end() || !at->is_string()) return std::nullopt;
  QDateTime parsed = QDateTime::fromString(QString::fromStdString(at->get<std::string>()), Qt::ISODateWithMs);
  if (!parsed.isValid()) return std::nullopt;
  return parsed;
}

}  // namespace

TelemetryQueue::TelemetryQueue(PreferencesStore* store, Clock& clock) : m_store(store), m_clock(clock) {}

TelemetryQueue::~TelemetryQueue() = default;

TelemetryQueue& TelemetryQueue::instance() {
  static TelemetryQueue queue;
  return queue;
}

PreferencesStore& TelemetryQueue::store() const { return m_store ? *m_store : PreferencesStore::instance(); }

QCoro::Task<void> TelemetryQueue::acquire() {
  const Lifetime::Watch watch = m_lifetime.watch();
  while (m_busy) {
    auto released = m_released;
    co_await released->wait();
    watch.ensureAlive();
  }
  m_busy = true;
  m_released = std::make_shared<SharedCompletion>();
}

void TelemetryQueue::release() {
  m_busy = false;
  auto released = std::move(m_released);
  released->complete();
}

TelemetryQueue::Json TelemetryQueue::loadTrimmed() const {
  Json kept = Json::array();
  const std::optional<QString> text = store().getString(kKey);
  if (!text || text->isEmpty()) return kept;
  const QByteArray bytes = text->toUtf8();
  const Json stored = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (stored.is_discarded() || !stored.is_array()) return kept;
  const QDateTime now = m_clock.now().toUTC();
  for (const Json& item : stored) {
    if (!item.is_object()) continue;
    const auto at = enqueuedAt(item);
    if (!at || at->msecsTo(now) > kMaxAgeSeconds * 1000) continue;
    kept.push_back(item);
  }
  if (kept.size() > kMaxItems) kept.erase(kept.begin(), kept.end() - kMaxItems);
  return kept;
}

void TelemetryQueue::save(const Json& items) const { store().setString(kKey, QString::fromStdString(items.dump())); }

TelemetryQueue::Json TelemetryQueue::pending() const { return loadTrimmed(); }

QCoro::Task<void> TelemetryQueue::enqueue(Json payload) {
  co_await acquire();
  try {
    Json items = loadTrimmed();
    items.push_back(Json{{"enqueued_at", m_clock.now().toUTC().toString(Qt::ISODateWithMs).toStdString()},
                         {"payload", std::move(payload)}});
    if (items.size() > kMaxItems) items.erase(items.begin(), items.end() - kMaxItems);
    save(items);
  } catch (const std::exception& e) {
    printConsoleLine(QStringLiteral("TelemetryQueue.enqueue failed (ignored): ") + QString::fromUtf8(e.what()));
  }
  release();
}

QCoro::Task<void> TelemetryQueue::flush(Sender send) {
  const Lifetime::Watch watch = m_lifetime.watch();
  co_await acquire();
  try {
    const Json items = loadTrimmed();
    if (!items.empty()) {
      Json kept = Json::array();
      bool keeping = false;
      for (const Json& item : items) {
        if (!keeping) {
          try {
            co_await send(item.at("payload"));
            watch.ensureAlive();
            continue;
          } catch (const std::exception&) {
            keeping = true;
          }
        }
        kept.push_back(item);
      }
      save(kept);
    }
  } catch (const std::exception& e) {
    printConsoleLine(QStringLiteral("TelemetryQueue.flush failed (ignored): ") + QString::fromUtf8(e.what()));
  }
  release();
}

}  // namespace brelmx
