#pragma once

#include <QCoroTask>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <cstdint>
#include <functional>

#include "host/scanner/scan_profile.h"
#include "host/scanner/scan_range.h"
#include "host/scanner/wake_on_lan.h"

namespace brelmx {

// The network work behind the scanner channel: the Linux host does it for real, tests use a
// recording fake. Arguments arrive checked (the channel handler parses them); every callback
// and every answer comes on the thread that made the call.
class ScannerHost {
 public:
  struct ScanEvents {
    std::function<void(const QVariantMap& device)> deviceFound;
    std::function<void(int current, int total)> progress;
    std::function<void(const QVariantList& devices)> complete;
    std::function<void(const QString& message)> error;
  };

  virtual ~ScannerHost() = default;

  // False when a scan already runs; otherwise the events follow, ending in complete or error.
  virtual bool startScan(const ScanRange& range, ScanDepth depth, ScanEvents events) = 0;
  // Milliseconds, -1 without an answer.
  virtual QCoro::Task<int> ping(std::uint32_t address) = 0;
  virtual QCoro::Task<bool> wakeOnLan(WakeOnLan::Mac mac, std::uint32_t broadcast) = 0;
  // Hop maps in hop order; `host` is an IPv4 literal or a host name already checked.
  virtual QCoro::Task<QVariantList> traceroute(QString host, int maxHops) = 0;
  // The keys of the client's network information; absent values left out.
  virtual QCoro::Task<QVariantMap> networkInfo() = 0;
  // The keys of the client's internet information, connectivity and speed-test readings; a
  // speed test that could not finish throws PlatformError.
  virtual QCoro::Task<QVariantMap> internetInfo() = 0;
  virtual QCoro::Task<QVariantMap> connectivityTest() = 0;
  virtual QCoro::Task<QVariantMap> speedTest() = 0;
};

}  // namespace brelmx
