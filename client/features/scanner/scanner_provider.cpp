/*
 * Holds the scanner's state for the screens: the scan, its devices and score, the device
 * annotations, and the list's filters and order. startScan checks the range and asks the local
 * scanner to begin; its callbacks or the watch's time-out then drive the scan until onScanComplete
 * or onScanError ends it. m_isScanning gates those callbacks, so what arrives after the end is
 * dropped. A finished scan is scored, stored in the preferences and sent to the backend.
 * Coroutines that use members after a wait check m_lifetime first, and listeners hear of changes
 * through notify().
 */
#include "features/scanner/scanner_provider.h"

#include <QDebug>
#include <QTimeZone>
#include <algorithm>

#include "core/services/preferences_store.h"
#include "core/utils/clock.h"
#include "core/utils/json_reader.h"
#include "features/scanner/api/scanner_repository.h"
#include "features/scanner/port_forward_device.h"
#include "features/scanner/security_rating.h"
#include "host/scanner/scan_range.h"

namespace brelmx {

namespace {

QString failureText(const std::exception& e) { return QString::fromUtf8(e.what()); }

// dump() throws on text that is not valid UTF-8 and the parse below throws on malformed input, so
// callers keep both inside a try.
QString dumped(const nlohmann::ordered_json& json) { return QString::fromStdString(json.dump()); }

nlohmann::ordered_json parsed(const QString& text) { return nlohmann::ordered_json::parse(text.toStdString()); }

// Only the haystack is lowered: "MyRouter" contains "router", but a needle of "Router" would not
// be found.
bool containsLower(const QString& haystack, const QString& lowerNeedle) {
  return haystack.toLower().contains(lowerNeedle);
}

}  // namespace

ScannerProvider::ScannerProvider(ScannerRepository& repository, ChannelRegistry& channels, Clock& clock,
                                 PreferencesStore& preferences, RangeCheck rangeCheck, QObject* parent)
    : QObject(parent),
      m_repository(repository),
      m_clock(clock),
      m_preferences(preferences),
      m_rangeCheck(rangeCheck ? std::move(rangeCheck) : RangeCheck(&ScanRange::checkAttached)),
      m_localScanner(channels),
      m_watch(clock) {
  // The callbacks hold a bare this, so none of them may run once the provider is gone.
  m_localScanner.onDeviceFound = [this](const DiscoveredDevice& d) { onDeviceFound(d); };
  m_localScanner.onProgress = [this](int current, int total) { onProgress(current, total); };
  m_localScanner.onScanComplete = [this](const std::vector<DiscoveredDevice>& list) { onScanComplete(list); };
  m_localScanner.onError = [this](const QString& message) { onScanError(message); };
  // A time-out takes the same path as a host error; onScanError tells them apart by this text.
  connect(&m_watch, &ScanWatch::timedOut, this, [this] { onScanError(QString::fromLatin1(ScanWatch::kTimedOut)); });
  // Both loaders catch their own failures, so unreadable preferences leave the provider with less
  // state instead of failing its construction.
  loadDeviceAnnotations();
  loadPersistedScanResults();
}

ScannerProvider::~ScannerProvider() {
  // Ended before the scanner is disposed, so a coroutine resumed from here on meets an ended
  // lifetime at its check.
  m_lifetime.end();
  m_localScanner.dispose();
}

void ScannerProvider::dispose() { m_localScanner.dispose(); }

QVariantList ScannerProvider::portForwardDevices() const {
  QVariantList list;
  for (const DiscoveredDevice& device : m_devices) list << portForwardDevice(device);
  return list;
}

// Tied to the general changed signal, so the callback may run although the devices are the same,
// and it has to fetch the list itself.
QMetaObject::Connection ScannerProvider::watchPortForwardDevices(QObject* context, std::function<void()> changed) {
  return connect(this, &ScannerProvider::changed, context, std::move(changed));
}

// True means the scan has begun, not that it is done; results arrive through the callbacks. False
// means a scan was already running, the range was refused, or the start failed. The text is taken
// by value because it is used again after the wait, when a caller's string may be gone.
QCoro::Task<bool> ScannerProvider::startScan(QString networkCidr, NetworkScanType scanType) {
  if (m_isScanning) co_return false;
  const ScanRange::Checked checked = m_rangeCheck(networkCidr);
  // Handled before the old state is cleared, so a refused range leaves the earlier devices and
  // network in place.
  if (const auto* refusal = std::get_if<ScanRange::Refusal>(&checked)) {
    m_error = ScanRange::refusalText(*refusal, networkCidr);
    m_scanFailure = ScanFailure{ScanFailure::Kind::refused, networkCidr, *refusal, *m_error};
    notify();
    co_return false;
  }
  // Set before the wait below, because callbacks may arrive while the start is still pending and
  // would be dropped without it.
  m_isScanning = true;
  m_scanProgress = 0.0;
  m_error.reset();
  m_scanFailure.reset();
  m_devices.clear();
  m_lastNetworkCidr = networkCidr;
  m_currentScanType = scanType;
  // Started before the scanner is asked, so the time-outs also cover a start that never answers.
  m_watch.begin(scanType);
  notify();
  qInfo().noquote() << QStringLiteral("Starting local scan: %1 (NetworkScanType.%2)")
                           .arg(networkCidr, scanTypeWord(scanType).toLower());
  // Taken before the wait, while the provider surely exists, and asked after it.
  const auto alive = m_lifetime.watch();
  try {
    const bool started = co_await m_localScanner.startScan(networkCidr, scanType);
    alive.ensureAlive();
    // Leaves m_isScanning and the watch on; onScanComplete, onScanError or resetForSignOut turns
    // them off later.
    if (started) co_return true;
    m_error = QStringLiteral("Failed to start local scan");
  } catch (const std::exception& e) {
    alive.ensureAlive();
    m_error = failureText(e);
  }
  // Reached both by a false answer and by an exception. Each has set m_error, so reading it here
  // is valid.
  m_scanFailure = ScanFailure{ScanFailure::Kind::notStarted, networkCidr, {}, *m_error};
  m_isScanning = false;
  m_watch.end();
  notify();
  co_return false;
}

void ScannerProvider::onDeviceFound(const DiscoveredDevice& device) {
  if (!m_isScanning) return;
  // Comes before the duplicate test, so a repeated report still counts as a sign of life and
  // restarts the silence time-out.
  m_watch.activity();
  const bool known = std::any_of(m_devices.begin(), m_devices.end(),
                                 [&](const DiscoveredDevice& d) { return d.ipAddress == device.ipAddress; });
  // The address identifies a device here and the first report wins; later details come in with the
  // full list of onScanComplete.
  if (known) return;
  m_devices.push_back(device);
  notify();
}

void ScannerProvider::onProgress(int current, int total) {
  if (!m_isScanning) return;
  m_watch.activity();
  // 64 of 256 gives 0.25; a count above the total is held at 1, and a total of 0 gives 0.
  m_scanProgress = ScanWatch::progress(current, total);
  notify();
}

// Ends the scan for host errors and time-outs alike. Devices found so far stay in the list, but
// nothing is scored, stored or synced.
void ScannerProvider::onScanError(const QString& message) {
  if (!m_isScanning) return;
  m_watch.end();
  m_error = message;
  // The host words its own time-out as the watch does.
  const bool timedOut = message == QLatin1String(ScanWatch::kTimedOut);
  m_scanFailure = ScanFailure{timedOut ? ScanFailure::Kind::timedOut : ScanFailure::Kind::failed,
                              m_lastNetworkCidr.value_or(QString()), {}, message};
  m_isScanning = false;
  notify();
}

void ScannerProvider::onScanComplete(const std::vector<DiscoveredDevice>& list) {
  // A late listing of a scan that already ended (timed out) changes nothing.
  if (!m_isScanning) return;
  const QDateTime startedAt = m_watch.startedAt();
  m_watch.end();
  // The final list replaces what onDeviceFound gathered, including entries it does not repeat.
  m_devices = list;
  m_isScanning = false;
  m_scanProgress = 1.0;
  // Read once and used for the id, the dates, the duration and the sync, so these agree with each
  // other.
  const QDateTime now = m_clock.now();
  NetworkScan scan;
  // A clock at 1700000000000 ms gives "local-1700000000000" for both ids.
  scan.id = scan.scanId = QStringLiteral("local-%1").arg(now.toMSecsSinceEpoch());
  scan.networkCidr = m_lastNetworkCidr.value_or(QString());
  // Known only if loadNetworkInfo succeeded earlier; otherwise the gateway stays unset.
  if (m_networkInfo) scan.gatewayIp = m_networkInfo->gateway;
  scan.scanType = m_currentScanType;
  scan.status = NetworkScanStatus::completed;
  scan.totalDevices = static_cast<qint64>(list.size());
  scan.onlineDevices = std::count_if(list.begin(), list.end(), [](const DiscoveredDevice& d) { return d.isOnline; });
  scan.vulnerableDevices =
      std::count_if(list.begin(), list.end(), [](const DiscoveredDevice& d) { return d.vulnerabilityCount > 0; });
  const int score = SecurityRating::score(list);
  scan.securityScore = score;
  scan.securityGrade = SecurityRating::grade(score);
  scan.devices = list;
  scan.createdAt = now;
  scan.completedAt = now;
  scan.startedAt = startedAt;
  // Whole milliseconds from the watch's start: a scan that ran 42.5 seconds gives 42500.
  scan.durationMs = startedAt.msecsTo(now);
  m_currentScan = scan;
  m_lastScan = scan;
  // The two titles come from setLocalizedStrings, so they must be set before a scan completes to
  // appear in its findings.
  m_securityScore = SecurityRating::fullScore(list, {m_telnetTitle, m_ftpTitle});
  notify();
  // Follows the assignments above because it writes the members, not the local scan.
  persistScanResults();
  // Not awaited: a QCoro task starts at once and runs on after its handle is dropped. The scan
  // counts as complete here whatever the backend answers.
  syncScanToBackend(now, list, scan.networkCidr, m_currentScanType, startedAt);
}

// Each part goes under its own key. A failure is only logged: the parts already written stay
// written, and the state in memory is not affected.
void ScannerProvider::persistScanResults() {
  try {
    if (m_lastScan) m_preferences.setString(QString::fromLatin1(kLastScanKey), dumped(m_lastScan->toJson()));
    if (!m_devices.empty()) {
      nlohmann::ordered_json list = nlohmann::ordered_json::array();
      for (const DiscoveredDevice& d : m_devices) list.push_back(d.toJson());
      m_preferences.setString(QString::fromLatin1(kLastDevicesKey), dumped(list));
    }
    if (m_securityScore) {
      m_preferences.setString(QString::fromLatin1(kSecurityScoreKey), dumped(m_securityScore->toJson()));
    }
    if (m_lastNetworkCidr) m_preferences.setString(QString::fromLatin1(kLastNetworkCidrKey), *m_lastNetworkCidr);
  } catch (const std::exception& e) {
    qWarning().noquote() << "Error persisting scan results: " + failureText(e);
  }
}

// Reads the keys in turn. The first failure skips the rest, while parts assigned before it stay
// loaded.
void ScannerProvider::loadPersistedScanResults() {
  try {
    if (const auto text = m_preferences.getString(QString::fromLatin1(kLastScanKey))) {
      const auto json = parsed(*text);
      if (!json.is_object()) throw JsonTypeError("the last scan is not an object");
      m_lastScan = NetworkScan::fromJson(json);
      // The stored scan also becomes the current one, so the screens have a result before a new
      // scan is run.
      m_currentScan = m_lastScan;
    }
    if (const auto text = m_preferences.getString(QString::fromLatin1(kLastDevicesKey))) {
      const auto json = parsed(*text);
      if (!json.is_array()) throw JsonTypeError("the last devices are not a list");
      // Filled on the side and moved in at the end, so one unreadable entry leaves m_devices as it
      // was.
      std::vector<DiscoveredDevice> devices;
      for (const auto& entry : json) devices.push_back(DiscoveredDevice::fromJson(entry));
      m_devices = std::move(devices);
    }
    if (const auto text = m_preferences.getString(QString::fromLatin1(kSecurityScoreKey))) {
      m_securityScore = SecurityScore::fromJson(parsed(*text));
    }
    m_lastNetworkCidr = m_preferences.getString(QString::fromLatin1(kLastNetworkCidrKey));
  } catch (const std::exception& e) {
    qWarning().noquote() << "Error loading persisted scan results: " + failureText(e);
  }
  if (!m_devices.empty() || m_lastScan) notify();
}

// The arguments are copies because the caller does not wait and its locals are gone by the time
// the answer comes. Nothing of the provider is used after the wait, so no lifetime check is
// needed; the outcome is only logged.
QCoro::Task<void> ScannerProvider::syncScanToBackend(QDateTime completedAt, std::vector<DiscoveredDevice> devices,
                                                     QString networkCidr, NetworkScanType scanType,
                                                     QDateTime startedAt) {
  const ScanSyncResult result =
      co_await m_repository.syncScanResults(completedAt, std::move(devices), networkCidr, scanType, startedAt);
  if (result.success && result.scan) {
    qInfo().noquote() << "Scan synced to backend: " + result.scan->scanId;
  } else {
    qWarning().noquote() << "Failed to sync scan: " + result.message.value_or(QStringLiteral("null"));
  }
}

QCoro::Task<void> ScannerProvider::loadDashboard() {
  m_isLoading = true;
  m_error.reset();
  notify();
  const auto alive = m_lifetime.watch();
  try {
    // Baselines and scheduled scans are only asked for; nothing here keeps them.
    co_await m_localScanner.listBaselines();
    alive.ensureAlive();
    co_await m_localScanner.isScheduledScanningActive();
    alive.ensureAlive();
  } catch (const std::exception& e) {
    // The failure itself may arrive after the provider has gone, so the check is repeated before
    // members are touched. The other coroutines with such a catch follow the same pattern.
    alive.ensureAlive();
    // Logged without setting m_error, so a failure here ends the loading without showing an error.
    qWarning().noquote() << "Error loading local data: " + failureText(e);
  }
  m_isLoading = false;
  notify();
}

// On failure the previous network info is kept and m_error explains why. The loading flag is
// cleared on both paths, after the try block.
QCoro::Task<void> ScannerProvider::loadNetworkInfo() {
  m_isLoadingNetworkInfo = true;
  m_error.reset();
  notify();
  const auto alive = m_lifetime.watch();
  try {
    LocalNetworkInfo info = co_await m_localScanner.getNetworkInfo();
    alive.ensureAlive();
    m_networkInfo = info;
    qInfo().noquote() << "Network info loaded: " + info.text();
  } catch (const std::exception& e) {
    alive.ensureAlive();
    m_error = QStringLiteral("Failed to get network info: ") + failureText(e);
    qWarning().noquote() << *m_error;
  }
  m_isLoadingNetworkInfo = false;
  notify();
}

// Stores the answer for the screens and also returns it. On failure the caller gets nothing, while
// the info from an earlier call stays in m_internetInfo.
QCoro::Task<std::optional<InternetInfo>> ScannerProvider::getInternetInfo() {
  notify();
  const auto alive = m_lifetime.watch();
  try {
    InternetInfo info = co_await m_localScanner.getInternetInfo();
    alive.ensureAlive();
    m_internetInfo = info;
    notify();
    co_return info;
  } catch (const std::exception& e) {
    alive.ensureAlive();
    m_error = QStringLiteral("Failed to get internet info: ") + failureText(e);
  }
  notify();
  co_return std::nullopt;
}

QCoro::Task<std::optional<ConnectivityTestResult>> ScannerProvider::testInternetConnectivity() {
  const auto alive = m_lifetime.watch();
  try {
    ConnectivityTestResult result = co_await m_localScanner.testInternetConnectivity();
    alive.ensureAlive();
    m_connectivityResult = result;
    notify();
    co_return result;
  } catch (const std::exception& e) {
    alive.ensureAlive();
    m_error = QStringLiteral("Failed to test connectivity: ") + failureText(e);
  }
  notify();
  co_return std::nullopt;
}

QCoro::Task<std::optional<SpeedTestResult>> ScannerProvider::performSpeedTest() {
  // Cleared before the test starts, so the screens do not show the previous result or failure
  // while it runs.
  m_speedTestResult.reset();
  m_speedTestFailure.reset();
  notify();
  const auto alive = m_lifetime.watch();
  try {
    SpeedTestResult result = co_await m_localScanner.performSpeedTest();
    alive.ensureAlive();
    m_speedTestResult = result;
    notify();
    co_return result;
  } catch (const std::exception& e) {
    alive.ensureAlive();
    // Kept twice: the bare reason for the speed test itself, and with a prefix as the provider's
    // general error.
    m_speedTestFailure = failureText(e);
    m_error = QStringLiteral("Failed to run speed test: ") + *m_speedTestFailure;
  }
  notify();
  co_return std::nullopt;
}

QCoro::Task<std::vector<TracerouteHop>> ScannerProvider::traceroute(QString host) {
  // The old route is dropped first; after a failure the list therefore stays empty, as does the
  // returned one.
  m_tracerouteHops.clear();
  notify();
  const auto alive = m_lifetime.watch();
  try {
    std::vector<TracerouteHop> hops = co_await m_localScanner.traceroute(host);
    alive.ensureAlive();
    m_tracerouteHops = hops;
    notify();
    co_return hops;
  } catch (const std::exception& e) {
    alive.ensureAlive();
    m_error = QStringLiteral("Failed to run traceroute: ") + failureText(e);
  }
  notify();
  co_return std::vector<TracerouteHop>{};
}

QCoro::Task<bool> ScannerProvider::wakeOnLan(QString macAddress) {
  const auto alive = m_lifetime.watch();
  try {
    const bool sent = co_await m_localScanner.wakeOnLan(macAddress);
    // Needs no lifetime check because only the local value is used. False can be the scanner's own
    // answer, in which case m_error is not touched.
    co_return sent;
  } catch (const std::exception& e) {
    alive.ensureAlive();
    m_error = QStringLiteral("Failed to send Wake-on-LAN: ") + failureText(e);
    notify();
  }
  co_return false;
}

// Gives the scanner's answer, or -1 when the call throws. The failure is logged and not put into
// m_error, so a failed ping does not replace an error being shown.
QCoro::Task<int> ScannerProvider::pingDevice(QString ipAddress) {
  try {
    const int ms = co_await m_localScanner.pingDevice(ipAddress);
    co_return ms;
  } catch (const std::exception& e) {
    qWarning().noquote() << "Ping failed: " + failureText(e);
  }
  co_return -1;
}

// The last scan, its devices and score are the signed-in account's, on screen and on disk; a
// scan still running is left to end unseen.
void ScannerProvider::resetForSignOut() {
  // Makes a history request that is still under way recognise that its answer belongs to the
  // previous account.
  ++m_historyAccount;
  m_scanHistory.clear();
  m_watch.end();
  // With this off, onDeviceFound, onProgress, onScanError and onScanComplete return at once, so
  // the old scan cannot refill what is cleared below.
  m_isScanning = false;
  m_scanProgress = 0.0;
  m_devices.clear();
  m_currentScan.reset();
  m_lastScan.reset();
  m_securityScore.reset();
  m_lastNetworkCidr.reset();
  m_scanFailure.reset();
  m_error.reset();
  // The stored copies must go as well, or the next start would load the previous account's scan
  // again.
  for (const char* key : {kLastScanKey, kLastDevicesKey, kSecurityScoreKey, kLastNetworkCidrKey}) {
    m_preferences.remove(QString::fromLatin1(key));
  }
  notify();
}

QCoro::Task<std::vector<NetworkScan>> ScannerProvider::loadScanHistory() {
  qInfo() << "=== LOAD SCAN HISTORY ===";
  const auto alive = m_lifetime.watch();
  const quint64 account = m_historyAccount;
  try {
    ScanHistoryPage page = co_await m_repository.getScanHistory();
    alive.ensureAlive();
    // If the counter was 3 at the request and a sign-out made it 4, the page is discarded without
    // being stored or shown.
    if (account != m_historyAccount) co_return std::vector<NetworkScan>{};
    qInfo().noquote() << QStringLiteral("Loaded %1 scans from repository").arg(page.scans.size());
    m_scanHistory = page.scans;
    notify();
    co_return page.scans;
  } catch (const std::exception& e) {
    alive.ensureAlive();
    qWarning().noquote() << "ERROR loading scan history: " + failureText(e);
    m_error = failureText(e);
  }
  co_return std::vector<NetworkScan>{};
}

// Replaces the device list with that of a stored scan, so filters, search and port-forward choices
// then work on those devices. After a failure the current list stays.
QCoro::Task<void> ScannerProvider::loadDevices(QString scanId) {
  m_error.reset();
  notify();
  const auto alive = m_lifetime.watch();
  try {
    std::vector<DiscoveredDevice> devices = co_await m_repository.getScanDevices(scanId);
    alive.ensureAlive();
    m_devices = std::move(devices);
  } catch (const std::exception& e) {
    alive.ensureAlive();
    m_error = failureText(e);
  }
  notify();
}

QCoro::Task<bool> ScannerProvider::updateDeviceName(QString deviceId, QString customName) {
  const auto alive = m_lifetime.watch();
  try {
    DeviceRenameResult result = co_await m_repository.updateDevice(customName, deviceId);
    alive.ensureAlive();
    if (!result.success || !result.device) co_return false;
    // Looked up only after the wait, since the list may have been replaced meanwhile. A device no
    // longer listed is no failure: the backend has the name, and the result is true.
    const auto it =
        std::find_if(m_devices.begin(), m_devices.end(), [&](const DiscoveredDevice& d) { return d.id == deviceId; });
    if (it != m_devices.end()) {
      // Copied field by field with the new name in place of the old one. A field added to
      // DiscoveredDevice has to be added here too, or a rename resets it to its default.
      DiscoveredDevice renamed;
      renamed.id = it->id;
      renamed.ipAddress = it->ipAddress;
      renamed.macAddress = it->macAddress;
      renamed.hostname = it->hostname;
      renamed.vendor = it->vendor;
      renamed.deviceType = it->deviceType;
      renamed.customName = customName;
      renamed.isOnline = it->isOnline;
      renamed.responseTimeMs = it->responseTimeMs;
      renamed.openPorts = it->openPorts;
      renamed.openPortCount = it->openPortCount;
      renamed.vulnerabilityCount = it->vulnerabilityCount;
      renamed.securityRiskLevel = it->securityRiskLevel;
      renamed.isGateway = it->isGateway;
      renamed.lastSeenAt = it->lastSeenAt;
      renamed.firstSeenAt = it->firstSeenAt;
      *it = renamed;
      notify();
    }
    co_return true;
  } catch (const std::exception& e) {
    alive.ensureAlive();
    m_error = failureText(e);
  }
  co_return false;
}

// The hardware address is preferred because an IP address can pass to another device; an empty one
// counts as missing. The result is not upper-cased here, as the annotation methods do that
// themselves.
QString ScannerProvider::getDeviceIdentifier(const std::optional<QString>& macAddress, const QString& ipAddress) {
  return macAddress && !macAddress->isEmpty() ? *macAddress : ipAddress;
}

// Tries the hardware address first and falls back to the IP address, so a note saved before the
// hardware address was known is still found. Keys are looked up in upper case: "aa:bb:cc:00:11:22"
// finds "AA:BB:CC:00:11:22".
std::optional<DeviceAnnotation> ScannerProvider::getDeviceAnnotationForDevice(const std::optional<QString>& macAddress,
                                                                              const QString& ipAddress) const {
  if (macAddress && !macAddress->isEmpty()) {
    const auto it = m_annotations.find(macAddress->toUpper());
    if (it != m_annotations.end()) return it->second;
  }
  if (ipAddress.isEmpty()) return std::nullopt;
  const auto it = m_annotations.find(ipAddress.toUpper());
  if (it == m_annotations.end()) return std::nullopt;
  return it->second;
}

// Creates or replaces the annotation of one device and saves the whole map. For the name and
// notes, an unset value keeps what is stored and an empty text clears it; the tags are always
// replaced by the given list. With "Printer" stored, passing no name keeps "Printer", and passing
// "" removes it.
void ScannerProvider::updateDeviceAnnotation(const QString& identifier, bool isIpBased, const QStringList& tags,
                                             std::optional<QString> customName, std::optional<QString> notes) {
  const QString key = identifier.toUpper();
  const auto stored = m_annotations.find(key);
  if (stored != m_annotations.end()) {
    // Has to run before the empty texts are reset below; afterwards a cleared field would look
    // unset and get its old value back.
    if (!customName) customName = stored->second.customName;
    if (!notes) notes = stored->second.notes;
  }
  // An emptied field clears what was stored.
  if (customName && customName->isEmpty()) customName.reset();
  if (notes && notes->isEmpty()) notes.reset();
  DeviceAnnotation annotation;
  annotation.identifier = key;
  annotation.isIpBased = isIpBased;
  annotation.customName = customName;
  annotation.notes = notes;
  annotation.tags = tags;
  annotation.updatedAt = m_clock.now();
  m_annotations[key] = annotation;
  saveDeviceAnnotations();
  notify();
}

void ScannerProvider::removeDeviceTag(const QString& identifier, const QString& tag) {
  const auto stored = m_annotations.find(identifier.toUpper());
  if (stored == m_annotations.end()) return;
  // A copy, so the stored entry is changed only through updateDeviceAnnotation, which also stamps,
  // saves and notifies.
  QStringList tags = stored->second.tags;
  tags.removeAll(tag);
  // Name and notes are not passed and so keep their stored values.
  updateDeviceAnnotation(identifier, stored->second.isIpBased, tags);
}

void ScannerProvider::loadDeviceAnnotations() {
  try {
    const auto text = m_preferences.getString(QString::fromLatin1(kAnnotationsKey));
    if (!text) return;
    const auto json = parsed(*text);
    if (!json.is_object()) throw JsonTypeError("the annotations are not an object");
    // Collected apart from m_annotations, so one unreadable entry leaves the map untouched instead
    // of half filled.
    std::map<QString, DeviceAnnotation> annotations;
    for (const auto& [key, value] : json.items()) {
      annotations.emplace(QString::fromStdString(key), DeviceAnnotation::fromJson(value));
    }
    m_annotations = std::move(annotations);
    notify();
  } catch (const std::exception& e) {
    qWarning().noquote() << "Failed to load device annotations: " + failureText(e);
  }
}

void ScannerProvider::saveDeviceAnnotations() {
  try {
    // Made an object up front: a value left null would be saved as "null", which
    // loadDeviceAnnotations rejects.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, annotation] : m_annotations) json[key.toStdString()] = annotation.toJson();
    m_preferences.setString(QString::fromLatin1(kAnnotationsKey), dumped(json));
  } catch (const std::exception& e) {
    qWarning().noquote() << "Failed to save device annotations: " + failureText(e);
  }
}

// Counts the search and the three filters that can hide devices; the sort order hides none and is
// left out.
bool ScannerProvider::hasActiveFilters() const {
  return !m_searchQuery.isEmpty() || !m_selectedTypes.empty() || m_onlineFilter.has_value() || m_riskFilter.has_value();
}

void ScannerProvider::setSearchQuery(const QString& query) {
  m_searchQuery = query;
  notify();
}

void ScannerProvider::toggleTypeFilter(DeviceType type) {
  // erase() returns how many entries it removed, so 0 means the type was not selected and is added
  // now.
  if (!m_selectedTypes.erase(type)) m_selectedTypes.insert(type);
  notify();
}

void ScannerProvider::clearTypeFilters() {
  m_selectedTypes.clear();
  notify();
}

void ScannerProvider::setRiskFilter(std::optional<QString> level) {
  m_riskFilter = std::move(level);
  notify();
}

void ScannerProvider::setOnlineFilter(std::optional<bool> online) {
  m_onlineFilter = online;
  notify();
}

void ScannerProvider::clearFilters() {
  m_searchQuery.clear();
  m_selectedTypes.clear();
  m_onlineFilter.reset();
  m_riskFilter.reset();
  notify();
}

void ScannerProvider::setSortOption(DeviceSortOption option) {
  // Choosing the current option again turns the order round; another option starts ascending.
  // Name, name, risk gives name ascending, name descending, risk ascending, if another option was
  // active before.
  if (option == m_sortOption) {
    m_sortAscending = !m_sortAscending;
  } else {
    m_sortOption = option;
    m_sortAscending = true;
  }
  notify();
}

void ScannerProvider::toggleSortDirection() {
  m_sortAscending = !m_sortAscending;
  notify();
}

// Expects q already in lower case, as filteredDevices passes it. The device's own fields are tried
// before the annotation, so the lookup is needed only when they do not match.
bool ScannerProvider::matchesSearch(const DiscoveredDevice& d, const QString& q) const {
  if (containsLower(d.displayName(), q) || d.ipAddress.contains(q)) return true;
  for (const auto* field : {&d.macAddress, &d.vendor, &d.hostname}) {
    if (*field && containsLower(**field, q)) return true;
  }
  const auto annotation = getDeviceAnnotationForDevice(d.macAddress, d.ipAddress);
  if (!annotation) return false;
  if (annotation->customName && containsLower(*annotation->customName, q)) return true;
  if (annotation->notes && containsLower(*annotation->notes, q)) return true;
  return std::any_of(annotation->tags.begin(), annotation->tags.end(),
                     [&](const QString& tag) { return containsLower(tag, q); });
}

// Works on copies and leaves m_devices in the order found. A device must pass each filter that is
// set; an empty search or an empty type set lets everything through.
std::vector<DiscoveredDevice> ScannerProvider::filteredDevices() const {
  std::vector<DiscoveredDevice> list;
  const QString q = m_searchQuery.toLower();
  for (const DiscoveredDevice& d : m_devices) {
    if (!q.isEmpty() && !matchesSearch(d, q)) continue;
    if (!m_selectedTypes.empty() && !m_selectedTypes.count(d.deviceType)) continue;
    if (m_onlineFilter && d.isOnline != *m_onlineFilter) continue;
    // An exact comparison, so with a risk filter set a device whose level differs only in case is
    // left out.
    if (m_riskFilter && d.securityRiskLevel != m_riskFilter) continue;
    list.push_back(d);
  }
  // Takes the place of a missing last-seen time, so such devices count as the oldest and follow
  // the recently seen ones in ascending order.
  const QDateTime never = QDateTime::fromMSecsSinceEpoch(0, QTimeZone::systemTimeZone());
  const auto less = [&](const DiscoveredDevice& a, const DiscoveredDevice& b) {
    switch (m_sortOption) {
      case DeviceSortOption::ip:
        return SecurityRating::ipLess(a.ipAddress, b.ipAddress);
      case DeviceSortOption::name:
        return a.displayName().toLower() < b.displayName().toLower();
      case DeviceSortOption::type:
        return static_cast<int>(a.deviceType) < static_cast<int>(b.deviceType);
      case DeviceSortOption::lastSeen:
        // The operands are swapped here and for risk, so "ascending" means latest seen first and
        // highest risk rank first.
        return b.lastSeenAt.value_or(never) < a.lastSeenAt.value_or(never);
      case DeviceSortOption::risk:
        return SecurityRating::riskRank(b) < SecurityRating::riskRank(a);
    }
    return false;
  };
  if (m_sortAscending) {
    std::stable_sort(list.begin(), list.end(), less);
  } else {
    // Swaps the operands instead of reversing the sorted list or negating less. Equal devices thus
    // keep their found order in both directions, and the comparison stays strict, as
    // std::stable_sort requires.
    std::stable_sort(list.begin(), list.end(),
                     [&](const DiscoveredDevice& a, const DiscoveredDevice& b) { return less(b, a); });
  }
  return list;
}

// A device marked as gateway wins wherever it stands in the list. Only when none is marked does
// the address from the network info decide, which is why the list is walked twice.
std::optional<DiscoveredDevice> ScannerProvider::gatewayDevice() const {
  for (const DiscoveredDevice& d : m_devices) {
    if (d.isGateway) return d;
  }
  if (!m_networkInfo) return std::nullopt;
  for (const DiscoveredDevice& d : m_devices) {
    if (d.ipAddress == m_networkInfo->gateway) return d;
  }
  return std::nullopt;
}

// Only stores the titles; a score computed earlier keeps the wording it was made with until the
// next scan completes.
void ScannerProvider::setLocalizedStrings(const QString& telnetTitle, const QString& ftpTitle) {
  m_telnetTitle = telnetTitle;
  m_ftpTitle = ftpTitle;
}

}  // namespace brelmx
