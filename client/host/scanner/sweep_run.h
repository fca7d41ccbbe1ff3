#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <poll.h>

#include "host/scanner/host_sweep.h"
#include "host/scanner/icmp_echo_socket.h"
#include "host/scanner/ipv4_tables.h"

namespace brelmx {

// One run of a host sweep: its targets, the queued and open connection probes and the echo
// socket, driven round by round. A host is reported once its last probe has settled after
// discovery.
class SweepRun {
 public:
  using SteadyClock = std::chrono::steady_clock;

  SweepRun(const std::vector<std::uint32_t>& addresses, const ScanProfile& profile, const HostSweep::Listener& listener,
           std::vector<SweptHost>& found, const std::atomic<bool>& cancelled);
  ~SweepRun();
  SweepRun(const SweepRun&) = delete;
  SweepRun& operator=(const SweepRun&) = delete;

  // Round one: an echo request and the discovery ports to every address.
  void queueDiscovery();
  // Hosts that filter every probe still answer ARP: their complete neighbour entries make them live.
  void endDiscovery();
  // Round two: the profile's ports on every live host; the dead ones are done.
  void queuePorts();
  // Runs the queued probes (and, while discovering, reads echo replies until `echoUntil`);
  // the outcome when the run was cancelled or ran out of time. Probes still open then are
  // closed when the run ends.
  std::optional<HostSweep::Outcome> drive(SteadyClock::time_point echoUntil);

 private:
  struct Target {
    std::uint32_t address = 0;
    bool alive = false;
    bool unreachable = false;
    bool finished = false;
    int responseTimeMs = -1;
    int pending = 0;
    std::set<std::uint16_t> tried;
    std::set<std::uint16_t> open;
    SteadyClock::time_point echoSent;
  };
  struct Probe {
    std::size_t target;
    std::uint16_t port;
    int fd;
    SteadyClock::time_point started;
  };

  void progress();
  void finish(Target& t);
  // One probe's answer: 0 (accepted) or a connect error; `answered` false for a time-out.
  void settle(Target& t, std::uint16_t port, bool answered, int error, SteadyClock::time_point started);
  void startQueued();
  void readEchoReplies();
  // Settles every probe that answered or timed out; `fds` holds the probes' entries first.
  void settleAnswered(const std::vector<pollfd>& fds);

  const ScanProfile& m_profile;
  const HostSweep::Listener& m_listener;
  std::vector<SweptHost>& m_found;
  const std::atomic<bool>& m_cancelled;
  const SteadyClock::time_point m_deadline;
  const std::optional<ipv4_tables::DefaultRoute> m_route;
  std::vector<Target> m_targets;
  int m_done = 0;
  std::deque<std::pair<std::size_t, std::uint16_t>> m_queue;
  std::vector<Probe> m_active;
  IcmpEchoSocket m_echo;
  bool m_discovering = true;
};

}  // namespace brelmx
