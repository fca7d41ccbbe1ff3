#pragma once

#include <QObject>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "host/avahi_address_names.h"
#include "host/scanner/internet_probe.h"
#include "host/scanner/scanner_host.h"
#include "host/scanner/wifi_details.h"

namespace brelmx {

// The scanner's network work on Linux, done by our own code with plain sockets: the sweep
// and port probes on a worker thread, ping, Wake-on-LAN and traceroute on the thread pool.
class LinuxScannerHost final : public ScannerHost {
 public:
  struct Tuning {
    std::function<ScanProfile(ScanDepth)> profile = &ScanProfile::forDepth;
    std::chrono::milliseconds pingTimeout{2000};
    std::chrono::milliseconds hopTimeout{1000};
    InternetEndpoints internet = InternetEndpoints::defaults();
    InternetProbe::Timeouts internetTimeouts;
    // NetworkManager on the system bus unless a test gives its own.
    std::shared_ptr<WifiDetailsSource> wifi;
  };

  LinuxScannerHost();
  explicit LinuxScannerHost(Tuning tuning);
  // Stops a running sweep and waits for its thread; its events are dropped.
  ~LinuxScannerHost() override;

  bool startScan(const ScanRange& range, ScanDepth depth, ScanEvents events) override;
  QCoro::Task<int> ping(std::uint32_t address) override;
  QCoro::Task<bool> wakeOnLan(WakeOnLan::Mac mac, std::uint32_t broadcast) override;
  QCoro::Task<QVariantList> traceroute(QString host, int maxHops) override;
  QCoro::Task<QVariantMap> networkInfo() override;
  QCoro::Task<QVariantMap> internetInfo() override;
  QCoro::Task<QVariantMap> connectivityTest() override;
  QCoro::Task<QVariantMap> speedTest() override;

 private:
  void stopSweep();
  // The sweep's listing with the names hosts announce over mDNS, then the end of the scan.
  void completeWithMdnsNames(QVariantList devices, std::chrono::milliseconds timeout, ScanEvents events);

  Tuning m_tuning;
  InternetProbe m_internet{m_tuning.internet, m_tuning.internetTimeouts};
  // Events of the worker thread are queued to this object's thread.
  std::unique_ptr<QObject> m_context = std::make_unique<QObject>();
  AvahiAddressNames m_mdnsNames;
  std::thread m_sweep;
  std::atomic<bool> m_cancelled{false};
  bool m_scanning = false;
};

}  // namespace brelmx
