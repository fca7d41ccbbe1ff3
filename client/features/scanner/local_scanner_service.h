#pragma once

#include <QCoroTask>
#include <QObject>
#include <functional>
#include <vector>

#include "features/scanner/records/discovered_device.h"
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

  // Ends the event subscription and clears the callbacks.
  void dispose();

 private:
  void handleEvent(const QVariant& event);

  ChannelRegistry& m_registry;
  QMetaObject::Connection m_subscription;
};

}  // namespace brelmx
