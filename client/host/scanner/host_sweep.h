#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "host/scanner/scan_profile.h"
#include "host/scanner/scan_range.h"

namespace brelmx {

// One live host a sweep found.
struct SweptHost {
  std::uint32_t address = 0;
  QString macAddress;  // upper case, empty when the neighbour table has none
  QString hostname;    // from reverse DNS once the sweep is complete, empty when none
  std::vector<std::uint16_t> openPorts;  // ascending
  int responseTimeMs = 0;
  bool isGateway = false;
};

// Finds the live hosts of a range and their open TCP ports. A host is live when it answers an
// echo request, accepts or refuses a TCP connection, or has a complete neighbour entry after
// the first round. Blocking: it runs on a worker thread, with every socket non-blocking under
// one poll loop, at most `concurrency` connection attempts open at once.
class HostSweep {
 public:
  enum class Outcome { complete, timedOut, cancelled };
  struct Listener {
    std::function<void(const SweptHost&)> found;
    std::function<void(int current, int total)> progress;
  };

  HostSweep(const ScanRange& range, ScanProfile profile);

  Outcome run(const Listener& listener, const std::atomic<bool>& cancelled);
  // The hosts found so far, in the order they were found.
  const std::vector<SweptHost>& hosts() const { return m_found; }

 private:
  void nameHosts();
  std::vector<std::uint32_t> m_addresses;
  ScanProfile m_profile;
  std::vector<SweptHost> m_found;
};

}  // namespace brelmx
