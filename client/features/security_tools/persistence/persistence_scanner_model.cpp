/*
 * Plays out a scan of autostart locations with invented findings; no file is read. startScan()
 * resets the results, then beginCategory() announces a location and arms a single-shot timer, and
 * finishCategory() adds its findings and either moves on or ends the scan. Findings stay in
 * m_results until they are quarantined or the next scan starts. The severity, category and
 * threats-only settings never change that list; they only decide what filteredItems() copies from
 * it.
 */
#include "features/security_tools/persistence/persistence_scanner_model.h"

#include <algorithm>
#include <chrono>

#include "core/utils/clock.h"
#include "features/security_tools/random_source.h"
#include "features/security_tools/tool_text.h"

namespace brelmx::security_tools {

namespace {

QString mockName(const QString& categoryId, int k) {
  static const QHash<QString, QStringList> names{
      {QStringLiteral("systemdServices"),
       {QStringLiteral("docker.service"), QStringLiteral("nginx.service"), QStringLiteral("postgresql.service"),
        QStringLiteral("redis.service")}},
      {QStringLiteral("cronJobs"),
       {QStringLiteral("backup_daily"), QStringLiteral("cleanup_temp"), QStringLiteral("system_update"),
        QStringLiteral("log_rotate")}},
  };
  // A category without a list yields an empty one and takes the numbered fallback, which also
  // keeps the modulo below from dividing by zero.
  const QStringList list = names.value(categoryId);
  if (list.isEmpty()) return QStringLiteral("Unknown Item ") + QString::number(k);
  // Wraps round when k passes the end: with four names, k = 5 gives index 1.
  return list.at(k % list.size());
}

}  // namespace

PersistenceScannerModel::PersistenceScannerModel(const MessageLookup& messages, Clock& clock,
                                                 std::unique_ptr<RandomSource> random, QObject* parent)
    : QObject(parent), m_messages(messages), m_random(std::move(random)), m_step(clock.createTimer(this)) {
  // Single shot, so each location arms the timer anew and no step can fire after the last one.
  m_step->setSingleShot(true);
  connect(m_step.get(), &ClockTimer::timeout, this, &PersistenceScannerModel::finishCategory);
}

PersistenceScannerModel::~PersistenceScannerModel() = default;

// The order of this list is the scan order, and its length sets the progress steps. It is static,
// so references to its entries stay valid between calls.
const QList<ScanCategory>& PersistenceScannerModel::categories() {
  static const QList<ScanCategory> all{
      {QStringLiteral("systemdServices"), QStringLiteral("settings"), QStringLiteral("/etc/systemd")},
      {QStringLiteral("initScripts"), QStringLiteral("terminal"), QStringLiteral("/etc/init.d")},
      {QStringLiteral("cronJobs"), QStringLiteral("schedule"), QStringLiteral("/etc/crontab")},
      {QStringLiteral("rcScripts"), QStringLiteral("code"), QStringLiteral("/etc/rc.local")},
      {QStringLiteral("profileScriptsCategory"), QStringLiteral("terminal"), QStringLiteral("/etc/profile.d")},
      {QStringLiteral("kernelModules"), QStringLiteral("memory"), QStringLiteral("/lib/modules")},
  };
  return all;
}

QString PersistenceScannerModel::categoryName(const QString& id) const { return toolText(m_messages, id); }

void PersistenceScannerModel::startScan() {
  // A call during a scan is ignored; restarting would clear the results while a step is still
  // pending. The filters are left as the user set them.
  if (m_scanning) return;
  m_scanning = true;
  m_progress = 0;
  m_currentIndex = 0;
  m_results.clear();
  m_counts.clear();
  beginCategory();
}

void PersistenceScannerModel::beginCategory() {
  const QString name = categoryName(categories().at(m_currentIndex).id);
  m_status = toolText(m_messages, QStringLiteral("scanningCategory"), {name});
  // Sent after the status is set. From the second location on, it also announces the results,
  // count and progress that finishCategory() has just stored.
  emit changed();
  m_step->start(std::chrono::milliseconds(kStepMs));
}

void PersistenceScannerModel::finishCategory() {
  const ScanCategory& category = categories().at(m_currentIndex);
  const QList<PersistenceItem> items = makeItems(category);
  m_results.append(items);
  m_counts.insert(category.id, static_cast<int>(items.size()));
  // The finished location counts in full, so the first of six gives 1/6 and the last exactly 1.
  // The casts avoid an integer division, which would give 0 until the end.
  m_progress = static_cast<double>(m_currentIndex + 1) / static_cast<double>(categories().size());
  if (m_currentIndex + 1 < categories().size()) {
    ++m_currentIndex;
    // No signal is needed before this return, because beginCategory() sends one. The timer lies
    // between the two methods, so they do not nest ever deeper.
    beginCategory();
    return;
  }
  // Both flags change before the signal, so listeners never see a scan that is neither running nor
  // complete at its end.
  m_scanning = false;
  m_complete = true;
  emit changed();
}

QList<PersistenceItem> PersistenceScannerModel::makeItems(const ScanCategory& category) {
  static const QStringList suspiciousTexts{
      QStringLiteral("unknownPublisherRequiresInvestigation"), QStringLiteral("unusualExecutionPathDetected"),
      QStringLiteral("recentlyModifiedVerifyLegitimacy"), QStringLiteral("matchesKnownMalwarePattern")};
  static const QStringList safeTexts{QStringLiteral("legitimateSystemComponent"),
                                     QStringLiteral("knownTrustedApplication"),
                                     QStringLiteral("standardSystemService"), QStringLiteral("verifiedPublisher")};
  static const QString hexDigits = QStringLiteral("0123456789abcdef");
  QList<PersistenceItem> items;
  // May be 0, in which case the location has no findings and still counts as scanned.
  const int count = m_random->nextInt(0, 4);
  for (int k = 0; k < count; ++k) {
    PersistenceItem item;
    // The counter is not reset by startScan(), so a serial from an earlier scan cannot hit a
    // finding of a later one.
    item.serial = m_nextSerial++;
    // A draw of 0.85 makes the finding suspicious; exactly 0.7 does not.
    item.isSuspicious = m_random->nextUnit() > 0.7;
    item.name = mockName(category.id, k);
    item.categoryId = category.id;
    item.path = category.path + QLatin1Char('/') + item.name;
    // The bounds 0 and 3 fit the four texts in each list and must change with their length. The
    // reference is to an entry of a static list, so it stays valid.
    const QString& key = (item.isSuspicious ? suspiciousTexts : safeTexts).at(m_random->nextInt(0, 3));
    // Stored as finished text, in the language in use during the scan.
    item.description = toolText(m_messages, key);
    // A finding that isn't suspicious is always "low" and takes no further draw; a suspicious one
    // is "high" below 0.5, else "medium".
    item.riskLevel = !item.isSuspicious             ? QStringLiteral("low")
                     : m_random->nextUnit() < 0.5 ? QStringLiteral("high")
                                                  : QStringLiteral("medium");
    QString hash;
    // Sixteen random hex digits, not computed from any content; the dots added below make them
    // look like a shortened hash.
    for (int i = 0; i < 16; ++i) hash.append(hexDigits.at(m_random->nextInt(0, 15)));
    item.details = {{QStringLiteral("Created"), QStringLiteral("2024-01-15 10:30:22")},
                    {QStringLiteral("Modified"), QStringLiteral("2024-12-20 14:15:00")},
                    {QStringLiteral("Publisher"), QStringLiteral("Unknown")},
                    {QStringLiteral("Hash"), QStringLiteral("SHA256: ") + hash + QStringLiteral("...")}};
    items.append(item);
  }
  return items;
}

// Ignores the filters, and falls when a suspicious finding is quarantined.
int PersistenceScannerModel::threatCount() const {
  return static_cast<int>(std::count_if(m_results.begin(), m_results.end(),
                                        [](const PersistenceItem& i) { return i.isSuspicious; }));
}

void PersistenceScannerModel::setSeverityFilter(const QString& severity) {
  // An empty value is ignored rather than taken as "no filter"; "all" is what lifts the filter.
  if (severity.isEmpty()) return;
  m_severity = severity;
  emit changed();
}

void PersistenceScannerModel::setCategoryFilter(const QString& category) {
  if (category.isEmpty()) return;
  m_category = category;
  emit changed();
}

void PersistenceScannerModel::setThreatsOnly(bool on) {
  m_threatsOnly = on;
  emit changed();
}

// A finding must pass all three tests, in scan order. Threats-only together with "low" is always
// empty, since no suspicious finding gets that level.
QList<PersistenceItem> PersistenceScannerModel::filteredItems() const {
  QList<PersistenceItem> out;
  const QString all = QStringLiteral("all");
  for (const PersistenceItem& i : m_results) {
    if (m_threatsOnly && !i.isSuspicious) continue;
    if (m_severity != all && m_severity != i.riskLevel) continue;
    if (m_category != all && m_category != i.categoryId) continue;
    out.append(i);
  }
  return out;
}

// Serials are unique, so at most one finding goes. An unknown serial returns false and sends no
// signal.
bool PersistenceScannerModel::quarantine(int serial) {
  const auto removed = m_results.removeIf([serial](const PersistenceItem& i) { return i.serial == serial; });
  if (removed > 0) emit changed();
  return removed > 0;
}

}  // namespace brelmx::security_tools
