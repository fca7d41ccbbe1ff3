#pragma once

#include <QCoroTask>
#include <QObject>
#include <functional>
#include <vector>

#include "features/scanner/records/connectivity_test_result.h"
#include "features/scanner/records/discovered_device.h"
#include "features/scanner/records/internet_info.h"
#include "features/scanner/records/local_network_info.h"
#include "features/scanner/records/speed_test_result.h"
#include "features/scanner/records/network_scan.h"
#include "features/scanner/records/traceroute_hop.h"

namespace brelmx {

class ChannelRegistry;

// The one speaker on the scanner channels: method calls on "com.brelm.vpn/scanner" turned
// into records, and the events of "com.brelm.vpn/scanner_state" into four callbacks.
class LocalScannerService : public QObject {
  Q_OBJECT

 public:
  explicit LocalScannerService(ChannelRegistry& registry, QObject* parent = nullptr);

  std::function<void(const DiscoveredDevice&)> onDeviceFound;
  std::function<void(int current, int total)> onProgress;
  std::function<void(const std::vector<DiscoveredDevice>&)> onScanComplete;
  std::function<void(const QString&)> onError;

  // A platform error is logged and answered false / -1 / empty; any other failure (no host,
  // an answer of another kind) is passed on.
  QCoro::Task<bool> startScan(QString networkCidr, NetworkScanType scanType);
  QCoro::Task<int> pingDevice(QString ipAddress);
  QCoro::Task<bool> wakeOnLan(QString macAddress);
  QCoro::Task<std::vector<TracerouteHop>> traceroute(QString host);
  // A platform error is logged and passed on; a null answer fails with the method's fixed text.
  QCoro::Task<LocalNetworkInfo> getNetworkInfo();
  QCoro::Task<InternetInfo> getInternetInfo();
  QCoro::Task<ConnectivityTestResult> testInternetConnectivity();
  QCoro::Task<SpeedTestResult> performSpeedTest();
  // The number of saved baselines; a platform error is logged and counts none.
  QCoro::Task<int> listBaselines();
  QCoro::Task<bool> isScheduledScanningActive();
  // Nothing on this desktop runs scans in the background.
  static bool isBackgroundScanningActive() { return false; }

  // Ends the event subscription and clears the callbacks.
  void dispose();

 private:
  void handleEvent(const QVariant& event);
  // The map a one-shot tool answers; a platform error is logged under `logPrefix` and passed on.
  QCoro::Task<QVariantMap> askForMap(const char* method, const char* logPrefix, const char* nullFailure);

  ChannelRegistry& m_registry;
  QMetaObject::Connection m_subscription;
};

}  // namespace brelmx
