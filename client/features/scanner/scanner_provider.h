#pragma once

#include <QCoroTask>
#include <QObject>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "core/utils/lifetime.h"
#include "features/scanner/local_scanner_service.h"
#include "features/scanner/records/device_annotation.h"
#include "features/scanner/records/security_score.h"
#include "features/scanner/scan_watch.h"
#include "features/static_ip/lan_device_source.h"
#include "host/scanner/scan_range.h"

namespace brelmx {

class ChannelRegistry;
class Clock;
class PreferencesStore;
class ScannerRepository;

enum class DeviceSortOption { ip, name, type, lastSeen, risk };

// The network scanner's state: the running or last scan and its devices, the score of the
// last completed scan, the host's one-shot readings, the user's notes and tags per device and
// the device list's search, filters and sort. Every change is followed by `changed`.
class ScannerProvider : public QObject, public LanDeviceSource {
  Q_OBJECT

 public:
  // Accepts a range to scan or says why not; the real one wants an attached private network.
  using RangeCheck = std::function<ScanRange::Checked(const QString& range)>;

  // Why the last scan did not start or did not finish, beside the English `error`, so that
  // screens can say it in the user's language.
  struct ScanFailure {
    // refused and notStarted answer startScan; timedOut and failed end a running scan.
    enum class Kind { refused, notStarted, timedOut, failed };
    Kind kind = Kind::failed;
    QString range;
    // Which rule the range broke; only for `refused`.
    ScanRange::Refusal refusal = ScanRange::Refusal::notARange;
    // The host's or the call's own English words.
    QString detail;
  };

  // Subscribes to the scan events at once and reads the persisted results.
  ScannerProvider(ScannerRepository& repository, ChannelRegistry& channels, Clock& clock, PreferencesStore& preferences,
                  RangeCheck rangeCheck = {}, QObject* parent = nullptr);
  ~ScannerProvider() override;

  const std::vector<DiscoveredDevice>& devices() const { return m_devices; }
  // The devices of the running or last scan, for the add-port-forward sheet.
  QVariantList portForwardDevices() const override;
  QMetaObject::Connection watchPortForwardDevices(QObject* context, std::function<void()> changed) override;
  bool isScanning() const { return m_isScanning; }
  double scanProgress() const { return m_scanProgress; }
  const std::optional<NetworkScan>& currentScan() const { return m_currentScan; }
  const std::optional<NetworkScan>& lastScan() const { return m_lastScan; }
  // The scans the last history request brought, newest first; empty until one did.
  const std::vector<NetworkScan>& scanHistory() const { return m_scanHistory; }
  const std::optional<SecurityScore>& securityScore() const { return m_securityScore; }
  const std::optional<LocalNetworkInfo>& networkInfo() const { return m_networkInfo; }
  const std::optional<QString>& lastNetworkCidr() const { return m_lastNetworkCidr; }
  NetworkScanType currentScanType() const { return m_currentScanType; }
  bool isLoading() const { return m_isLoading; }
  bool isLoadingNetworkInfo() const { return m_isLoadingNetworkInfo; }
  const std::optional<QString>& error() const { return m_error; }
  // Cleared when a scan starts.
  const std::optional<ScanFailure>& scanFailure() const { return m_scanFailure; }
  const std::optional<InternetInfo>& internetInfo() const { return m_internetInfo; }
  const std::optional<ConnectivityTestResult>& connectivityResult() const { return m_connectivityResult; }
  const std::vector<TracerouteHop>& tracerouteHops() const { return m_tracerouteHops; }
  const std::optional<SpeedTestResult>& speedTestResult() const { return m_speedTestResult; }
  // Why the last speed test ended without a result, as the host said it; none while one runs.
  const std::optional<QString>& speedTestFailure() const { return m_speedTestFailure; }
  const std::map<QString, DeviceAnnotation>& deviceAnnotations() const { return m_annotations; }

  // False while a scan runs or when the range is refused (the reason in `error`).
  QCoro::Task<bool> startScan(QString networkCidr, NetworkScanType scanType);
  QCoro::Task<void> loadDashboard();
  QCoro::Task<void> loadNetworkInfo();
  // The new reading, or nothing with the old one kept and `error` set.
  QCoro::Task<std::optional<InternetInfo>> getInternetInfo();
  QCoro::Task<std::optional<ConnectivityTestResult>> testInternetConnectivity();
  QCoro::Task<std::optional<SpeedTestResult>> performSpeedTest();
  QCoro::Task<std::vector<TracerouteHop>> traceroute(QString host);
  QCoro::Task<bool> wakeOnLan(QString macAddress);
  // Milliseconds, -1 without a reply; never sets `error`.
  QCoro::Task<int> pingDevice(QString ipAddress);

  // The backend's recent scans, also kept as `scanHistory` (announced); empty on failure (then
  // `error` is set, unannounced, and the kept list stays).
  QCoro::Task<std::vector<NetworkScan>> loadScanHistory();
  // The backend's history is the signed-out account's: it goes, and a load on its way is dropped.
  // The scans of this device's network stay.
  void resetForSignOut();
  QCoro::Task<void> loadDevices(QString scanId);
  // True once the backend confirmed the name; the device keeps its place in the list.
  QCoro::Task<bool> updateDeviceName(QString deviceId, QString customName);

  static QString getDeviceIdentifier(const std::optional<QString>& macAddress, const QString& ipAddress);
  std::optional<DeviceAnnotation> getDeviceAnnotationForDevice(const std::optional<QString>& macAddress,
                                                               const QString& ipAddress) const;
  // Kept under the upper-case identifier. A name or notes not given keep the stored one; an
  // empty one clears it.
  void updateDeviceAnnotation(const QString& identifier, bool isIpBased, const QStringList& tags,
                              std::optional<QString> customName = std::nullopt,
                              std::optional<QString> notes = std::nullopt);
  void removeDeviceTag(const QString& identifier, const QString& tag);

  const QString& searchQuery() const { return m_searchQuery; }
  const std::set<DeviceType>& selectedTypes() const { return m_selectedTypes; }
  const std::optional<bool>& onlineFilter() const { return m_onlineFilter; }
  const std::optional<QString>& riskFilter() const { return m_riskFilter; }
  DeviceSortOption sortOption() const { return m_sortOption; }
  bool sortAscending() const { return m_sortAscending; }
  bool hasActiveFilters() const;
  void setSearchQuery(const QString& query);
  void toggleTypeFilter(DeviceType type);
  void clearTypeFilters();
  void setRiskFilter(std::optional<QString> level);
  void setOnlineFilter(std::optional<bool> online);
  void clearFilters();
  // The chosen option again flips the direction; another one sorts ascending.
  void setSortOption(DeviceSortOption option);
  void toggleSortDirection();

  // The devices that pass the search and the filters, sorted; a new list on each call.
  std::vector<DiscoveredDevice> filteredDevices() const;
  std::optional<DiscoveredDevice> gatewayDevice() const;

  // The localised titles of the Telnet and FTP findings.
  void setLocalizedStrings(const QString& telnetTitle, const QString& ftpTitle);
  // Ends the event subscription; nothing of the host reaches the state afterwards.
  void dispose();

  static constexpr const char* kLastScanKey = "scanner_last_scan";
  static constexpr const char* kLastDevicesKey = "scanner_last_devices";
  static constexpr const char* kSecurityScoreKey = "scanner_security_score";
  static constexpr const char* kLastNetworkCidrKey = "scanner_last_network_cidr";
  static constexpr const char* kAnnotationsKey = "device_annotations";

 signals:
  void changed();

 private:
  void onDeviceFound(const DiscoveredDevice& device);
  void onProgress(int current, int total);
  void onScanError(const QString& message);
  void onScanComplete(const std::vector<DiscoveredDevice>& devices);
  void persistScanResults();
  void loadPersistedScanResults();
  void loadDeviceAnnotations();
  void saveDeviceAnnotations();
  QCoro::Task<void> syncScanToBackend(QDateTime completedAt, std::vector<DiscoveredDevice> devices, QString networkCidr,
                                      NetworkScanType scanType, QDateTime startedAt);
  bool matchesSearch(const DiscoveredDevice& device, const QString& query) const;
  void notify() { emit changed(); }

  ScannerRepository& m_repository;
  Clock& m_clock;
  PreferencesStore& m_preferences;
  RangeCheck m_rangeCheck;
  LocalScannerService m_localScanner;
  ScanWatch m_watch;
  Lifetime m_lifetime;
  QString m_telnetTitle;
  QString m_ftpTitle;

  std::vector<DiscoveredDevice> m_devices;
  bool m_isScanning = false;
  double m_scanProgress = 0.0;
  std::optional<NetworkScan> m_currentScan;
  std::optional<NetworkScan> m_lastScan;
  std::vector<NetworkScan> m_scanHistory;
  quint64 m_historyAccount = 0;
  std::optional<SecurityScore> m_securityScore;
  std::optional<LocalNetworkInfo> m_networkInfo;
  std::optional<QString> m_lastNetworkCidr;
  NetworkScanType m_currentScanType = NetworkScanType::normal;
  bool m_isLoading = false;
  bool m_isLoadingNetworkInfo = false;
  std::optional<QString> m_error;
  std::optional<ScanFailure> m_scanFailure;
  std::optional<InternetInfo> m_internetInfo;
  std::optional<ConnectivityTestResult> m_connectivityResult;
  std::vector<TracerouteHop> m_tracerouteHops;
  std::optional<SpeedTestResult> m_speedTestResult;
  std::optional<QString> m_speedTestFailure;
  std::map<QString, DeviceAnnotation> m_annotations;

  QString m_searchQuery;
  std::set<DeviceType> m_selectedTypes;
  std::optional<bool> m_onlineFilter;
  std::optional<QString> m_riskFilter;
  DeviceSortOption m_sortOption = DeviceSortOption::ip;
  bool m_sortAscending = true;
};

}  // namespace brelmx
