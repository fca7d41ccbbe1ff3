#include "host/scanner/host_sweep.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <deque>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <set>

#include "host/scanner/icmp_echo_socket.h"
#include "host/scanner/ipv4_tables.h"

namespace brelmx {

namespace {

using SteadyClock = std::chrono::steady_clock;

std::set<std::uint32_t> localAddresses() {
  std::set<std::uint32_t> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (const ifaddrs* a = list; a; a = a->ifa_next) {
    if (a->ifa_addr && a->ifa_addr->sa_family == AF_INET) {
      out.insert(ntohl(reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr.s_addr));
    }
  }
  freeifaddrs(list);
  return out;
}

int elapsedMs(SteadyClock::time_point since) {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - since).count());
}

// A non-blocking TCP connection attempt; -1 when no socket could be made. A connection that
// failed at once leaves its error in `immediateError` (the socket's own error stays clear).
int startConnect(std::uint32_t address, std::uint16_t port, int* immediateError) {
  *immediateError = 0;
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  to.sin_addr.s_addr = htonl(address);
  if (connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS) *immediateError = errno;
  return fd;
}

}  // namespace

void HostSweep::nameHosts() {
  // A resolver without an answer takes its whole time-out per address: look every host up at
  // once on its own thread and wait a bounded time; a late answer is dropped.
  struct Names {
    std::mutex mutex;
    std::condition_variable done;
    std::vector<QString> names;
    std::size_t pending = 0;
  };
  const auto names = std::make_shared<Names>();
  names->names.resize(m_found.size());
  names->pending = m_found.size();
  for (std::size_t i = 0; i < m_found.size(); ++i) {
    std::thread([names, i, address = m_found[i].address] {
      QString name = ipv4_tables::reverseName(address);
      const std::lock_guard lock(names->mutex);
      names->names[i] = std::move(name);
      --names->pending;
      names->done.notify_all();
    }).detach();
  }
  std::unique_lock lock(names->mutex);
  names->done.wait_for(lock, m_profile.nameTimeout, [&] { return names->pending == 0; });
  for (std::size_t i = 0; i < m_found.size(); ++i) m_found[i].hostname = names->names[i];
}

struct HostSweep::Target {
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

HostSweep::HostSweep(const ScanRange& range, ScanProfile profile) : m_profile(std::move(profile)) {
  const auto local = localAddresses();
  for (const std::uint32_t a : range.hosts()) {
    if (!local.count(a)) m_addresses.push_back(a);
  }
}

HostSweep::Outcome HostSweep::run(const Listener& listener, const std::atomic<bool>& cancelled) {
  const auto deadline = SteadyClock::now() + m_profile.deadline;
  const auto route = ipv4_tables::defaultRoute();
  std::vector<Target> targets(m_addresses.size());
  for (std::size_t i = 0; i < targets.size(); ++i) targets[i].address = m_addresses[i];
  const int total = static_cast<int>(targets.size());
  int done = 0;
  const auto progress = [&] {
    if (listener.progress) listener.progress(done, total);
  };

  struct Probe {
    std::size_t target;
    std::uint16_t port;
    int fd;
    SteadyClock::time_point started;
  };
  std::deque<std::pair<std::size_t, std::uint16_t>> queue;
  std::vector<Probe> active;
  IcmpEchoSocket echo;
  bool discovering = true;

  const auto finish = [&](Target& t) {
    t.finished = true;
    ++done;
    SweptHost host;
    host.address = t.address;
    host.openPorts.assign(t.open.begin(), t.open.end());
    host.responseTimeMs = std::max(t.responseTimeMs, 0);
    host.isGateway = route && route->gateway == t.address;
    const auto neighbours = ipv4_tables::neighbours();
    if (const auto it = neighbours.find(t.address); it != neighbours.end()) host.macAddress = it->second;
    m_found.push_back(host);
    if (listener.found) listener.found(host);
    progress();
  };

  // One probe's answer: 0 (accepted) or a connect error; `answered` false for a time-out.
  const auto settle = [&](Target& t, std::uint16_t port, bool answered, int error, SteadyClock::time_point started) {
    if (answered) {
      if (error == 0 || error == ECONNREFUSED) {
        if (error == 0) t.open.insert(port);
        if (t.responseTimeMs < 0) t.responseTimeMs = elapsedMs(started);
        t.alive = true;
      } else if (error == EHOSTUNREACH || error == ENETUNREACH) {
        t.unreachable = !t.alive;
      }
    }
    --t.pending;
    if (!discovering && t.pending == 0 && !t.finished) finish(t);
  };

  // Runs the queued probes (and, while discovering, reads echo replies until `echoUntil`).
  const auto drive = [&](SteadyClock::time_point echoUntil) -> std::optional<Outcome> {
    for (;;) {
      if (cancelled.load()) return Outcome::cancelled;
      const auto now = SteadyClock::now();
      if (now >= deadline) return Outcome::timedOut;
      while (static_cast<int>(active.size()) < m_profile.concurrency && !queue.empty()) {
        const auto [index, port] = queue.front();
        queue.pop_front();
        Target& t = targets[index];
        if (t.unreachable) {
          --t.pending;
          continue;
        }
        int immediate = 0;
        const int fd = startConnect(t.address, port, &immediate);
        if (fd < 0) {
          // Out of descriptors: try again once a probe has closed.
          queue.emplace_front(index, port);
          break;
        }
        t.tried.insert(port);
        if (immediate != 0) {
          close(fd);
          settle(t, port, true, immediate, SteadyClock::now());
          continue;
        }
        active.push_back({index, port, fd, SteadyClock::now()});
      }
      const bool waitingForEcho = discovering && echo.isOpen() && now < echoUntil;
      if (active.empty() && queue.empty() && !waitingForEcho) return std::nullopt;

      std::vector<pollfd> fds;
      fds.reserve(active.size() + 1);
      for (const Probe& p : active) fds.push_back({p.fd, POLLOUT, 0});
      if (echo.isOpen()) fds.push_back({echo.fd(), POLLIN, 0});
      auto wakeAt = deadline;
      if (waitingForEcho) wakeAt = std::min(wakeAt, echoUntil);
      for (const Probe& p : active) wakeAt = std::min(wakeAt, p.started + m_profile.probeTimeout);
      const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(wakeAt - now).count();
      // Short slices keep a cancel answered quickly.
      poll(fds.data(), fds.size(), static_cast<int>(std::clamp<long long>(wait, 0, 200)));

      if (echo.isOpen() && (fds.back().revents & POLLIN)) {
        while (const auto reply = echo.receive()) {
          if (reply->sequence >= targets.size()) continue;
          Target& t = targets[reply->sequence];
          if (t.address != reply->address) continue;
          if (!t.alive) t.responseTimeMs = elapsedMs(t.echoSent);
          t.alive = true;
        }
      }
      const auto after = SteadyClock::now();
      std::vector<Probe> still;
      still.reserve(active.size());
      for (std::size_t i = 0; i < active.size(); ++i) {
        Probe& p = active[i];
        Target& t = targets[p.target];
        const bool answered = fds[i].revents != 0;
        if (!answered && after < p.started + m_profile.probeTimeout) {
          still.push_back(p);
          continue;
        }
        int error = 0;
        if (answered) {
          socklen_t length = sizeof error;
          getsockopt(p.fd, SOL_SOCKET, SO_ERROR, &error, &length);
        }
        close(p.fd);
        settle(t, p.port, answered, error, p.started);
      }
      active.swap(still);
    }
  };

  const auto abandon = [&] {
    for (const Probe& p : active) close(p.fd);
    active.clear();
  };

  // Round one: an echo request and a few connection attempts to every address.
  for (std::size_t i = 0; i < targets.size(); ++i) {
    targets[i].echoSent = SteadyClock::now();
    echo.send(targets[i].address, static_cast<std::uint16_t>(i));
    for (const std::uint16_t port : m_profile.discoveryPorts) {
      queue.emplace_back(i, port);
      ++targets[i].pending;
    }
  }
  progress();
  if (const auto stop = drive(SteadyClock::now() + m_profile.probeTimeout)) {
    abandon();
    return *stop;
  }
  discovering = false;

  // Hosts that filter every probe still answer ARP.
  for (const auto& [address, mac] : ipv4_tables::neighbours()) {
    for (Target& t : targets) {
      if (t.address == address) t.alive = true;
    }
  }

  // Round two: the profile's ports on every live host; the dead ones are done.
  for (std::size_t i = 0; i < targets.size(); ++i) {
    Target& t = targets[i];
    t.pending = 0;
    if (!t.alive) {
      t.finished = true;
      ++done;
      continue;
    }
    for (const std::uint16_t port : m_profile.ports) {
      if (t.tried.count(port)) continue;
      queue.emplace_back(i, port);
      ++t.pending;
    }
  }
  progress();
  for (Target& t : targets) {
    if (t.alive && t.pending == 0) finish(t);
  }
  if (const auto stop = drive(SteadyClock::now())) {
    abandon();
    return *stop;
  }
  nameHosts();
  return Outcome::complete;
}

}  // namespace brelmx
