/*
 * Holds the server list, the chosen server and the filters, and announces changes through
 * changed(). Loading fills the list, restores the stored choice and starts a latency pass that
 * updates entries one by one while the list is already on show. Coroutines take a lifetime watch
 * before waiting and consult it before touching members again, as the provider may be gone by
 * then.
 */
#include "presentation/providers/server_provider.h"

#include <QCoroSignal>

#include "core/services/preferences_helper.h"
#include "core/smart_connect/region_config.h"
#include "data/repositories/server_repository.h"

namespace brelmx {

ServerProvider::ServerProvider(ServerRepository& repository, QObject* parent)
    : QObject(parent), m_repository(repository) {}

QCoro::Task<void> ServerProvider::loadServers() {
  const Lifetime::Watch watch = m_lifetime.watch();
  m_isLoading = true;
  m_error.reset();
  emit changed();
  try {
    QList<BrelmXServer> servers = co_await m_repository.getAvailableServers();
    // Must precede the first use of a member after the wait; the handler below repeats it for the
    // same reason.
    watch.ensureAlive();
    m_servers = std::move(servers);
    m_isLoading = false;
    try {
      const std::optional<QString> storedId = PreferencesHelper::loadSelectedServerId();
      // A server already selected wins over the stored one, so a refresh does not undo the user's
      // choice. A stored id that is not in the list selects nothing.
      if (storedId && !storedId->isEmpty() && !m_selectedServer) {
        for (const BrelmXServer& s : m_servers) {
          if (s.id == *storedId) {
            m_selectedServer = s;
            break;
          }
        }
      }
    } catch (const std::exception&) {
      // A selection that cannot be restored is simply not restored.
    }
    emit changed();
    // Not awaited: loading counts as finished while the latencies are still coming in.
    runLatencyPass();
  } catch (const std::exception& e) {
    watch.ensureAlive();
    m_error = QString::fromUtf8(e.what());
    m_isLoading = false;
    emit changed();
  }
}

QCoro::Task<void> ServerProvider::refreshServers() { co_await loadServers(); }

QCoro::Task<void> ServerProvider::runLatencyPass() {
  // One pass at a time: a refresh during a pass starts no second one.
  if (m_servers.isEmpty() || m_isMeasuringLatency) co_return;
  m_isMeasuringLatency = true;
  // The pass runs on in the repository when the provider goes (a screen closed meanwhile).
  const Lifetime::Watch watch = m_lifetime.watch();
  NetworkAnalyzer::LatencyCallback shown = [this, watch](const BrelmXServer& server, int ms) {
    if (!watch.alive()) return;
    // Looked up by id for each result, because a refresh may have replaced the list since the pass
    // began. A server no longer listed is ignored.
    for (BrelmXServer& entry : m_servers) {
      if (entry.id == server.id) {
        entry = server.copyWith(ms);
        emit changed();
        return;
      }
    }
  };
  try {
    co_await m_repository.measureLatencyProgressive(std::move(shown));
    watch.ensureAlive();
  } catch (const std::exception& e) {
    watch.ensureAlive();
    m_log.error(QStringLiteral("Error measuring latency: ") + QString::fromUtf8(e.what()));
  }
  // Lowered before latencyPassEnded, so a listener that calls latencyPassDone from the signal
  // returns at once. A failed pass is logged and ends here too, which releases those waiting.
  m_isMeasuringLatency = false;
  emit changed();
  emit latencyPassEnded();
}

QCoro::Task<void> ServerProvider::latencyPassDone() {
  // Without a running pass there may be no signal to come, and the wait would not end.
  if (!m_isMeasuringLatency) co_return;
  co_await qCoro(this, &ServerProvider::latencyPassEnded);
}

void ServerProvider::selectServer(const BrelmXServer& server) {
  m_selectedServer = server;
  // A storage failure costs only the restoring at a later start; the selection already holds in
  // memory.
  try {
    PreferencesHelper::saveSelectedServerId(server.id);
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Could not store the selected server: ") + QString::fromUtf8(e.what()));
  }
  emit changed();
}

void ServerProvider::setSearchQuery(const QString& query) {
  m_searchQuery = query;
  emit changed();
}

void ServerProvider::setUserCountryCode(const std::optional<QString>& code) {
  // Setting the same code again stays silent, unlike setSearchQuery, which notifies on every call.
  if (code == m_userCountryCode) return;
  m_userCountryCode = code;
  emit changed();
}

QList<BrelmXServer> ServerProvider::filteredServers() const {
  QList<BrelmXServer> list = m_servers;
  // Applied before the search, so for such a user a query cannot bring these servers back.
  if (m_userCountryCode && m_userCountryCode->toUpper() == QLatin1String("IR")) {
    list.removeIf([](const BrelmXServer& s) { return s.countryCode.toUpper() == QLatin1String("IR"); });
  }
  if (m_searchQuery.isEmpty()) return list;
  const QString query = m_searchQuery.toLower();
  list.removeIf([&query](const BrelmXServer& s) {
    // A substring in any one field is enough: "DE" finds the country code DE but also Sweden. The
    // query is not trimmed, so a stray space counts.
    const bool hit = s.name.toLower().contains(query) || s.country.toLower().contains(query) ||
                     s.location.toLower().contains(query) || s.countryCode.toLower().contains(query) ||
                     (s.region && s.region->toLower().contains(query));
    return !hit;
  });
  return list;
}

// Walks the full list in its own order, ignoring search and country filter. If every server is in
// a no-auto-select country the first one is returned, so the result is empty only for an empty
// list.
std::optional<BrelmXServer> ServerProvider::firstAutoSelectableServer() const {
  if (m_servers.isEmpty()) return std::nullopt;
  for (const BrelmXServer& s : m_servers) {
    if (!RegionConfig::isNoAutoSelectCountry(s.countryCode)) return s;
  }
  return m_servers.front();
}

QCoro::Task<std::optional<BrelmXServer>> ServerProvider::getBestServer() {
  const Lifetime::Watch watch = m_lifetime.watch();
  try {
    // Awaited inside the try, so that a failure of the repository is caught here and becomes an
    // error text with no server.
    co_return co_await m_repository.getBestServer();
  } catch (const std::exception& e) {
    watch.ensureAlive();
    m_error = QString::fromUtf8(e.what());
    emit changed();
  }
  co_return std::nullopt;
}

}  // namespace brelmx
