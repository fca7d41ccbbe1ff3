#include "host/scanner/sweep_run.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace brelmx {

namespace {

using SteadyClock = SweepRun::SteadyClock;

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

SweepRun::SweepRun(const std::vector<std::uint32_t>& addresses, const ScanProfile& profile,
                   const HostSweep::Listener& listener, std::vector<SweptHost>& found,
                   const std::atomic<bool>& cancelled)
    : m_profile(profile),
      m_listener(listener),
      m_found(found),
      m_cancelled(cancelled),
      m_deadline(SteadyClock::now() + profile.deadline),
      m_route(ipv4_tables::defaultRoute()),
      m_targets(addresses.size()) {
  for (std::size_t i = 0; i < m_targets.size(); ++i) m_targets[i].address = addresses[i];
}

SweepRun::~SweepRun() {
  for (const Probe& p : m_active) close(p.fd);
}

void SweepRun::progress() {
  if (m_listener.progress) m_listener.progress(m_done, static_cast<int>(m_targets.size()));
}

void SweepRun::finish(Target& t) {
  t.finished = true;
  ++m_done;
  SweptHost host;
  host.address = t.address;
  host.openPorts.assign(t.open.begin(), t.open.end());
  host.responseTimeMs = std::max(t.responseTimeMs, 0);
  host.isGateway = m_route && m_route->gateway == t.address;
  const auto neighbours = ipv4_tables::neighbours();
  if (const auto it = neighbours.find(t.address); it != neighbours.end()) host.macAddress = it->second;
  m_found.push_back(host);
  if (m_listener.found) m_listener.found(host);
  progress();
}

void SweepRun::settle(Target& t, std::uint16_t port, bool answered, int error, SteadyClock::time_point started) {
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
  if (!m_discovering && t.pending == 0 && !t.finished) finish(t);
}

void SweepRun::queueDiscovery() {
  for (std::size_t i = 0; i < m_targets.size(); ++i) {
    m_targets[i].echoSent = SteadyClock::now();
    m_echo.send(m_targets[i].address, static_cast<std::uint16_t>(i));
    for (const std::uint16_t port : m_profile.discoveryPorts) {
      m_queue.emplace_back(i, port);
      ++m_targets[i].pending;
    }
  }
  progress();
}

void SweepRun::endDiscovery() {
  m_discovering = false;
  for (const auto& [address, mac] : ipv4_tables::neighbours()) {
    for (Target& t : m_targets) {
      if (t.address == address) t.alive = true;
    }
  }
}

void SweepRun::queuePorts() {
  for (std::size_t i = 0; i < m_targets.size(); ++i) {
    Target& t = m_targets[i];
    t.pending = 0;
    if (!t.alive) {
      t.finished = true;
      ++m_done;
      continue;
    }
    for (const std::uint16_t port : m_profile.ports) {
      if (t.tried.count(port)) continue;
      m_queue.emplace_back(i, port);
      ++t.pending;
    }
  }
  progress();
  for (Target& t : m_targets) {
    if (t.alive && t.pending == 0) finish(t);
  }
}

void SweepRun::startQueued() {
  while (static_cast<int>(m_active.size()) < m_profile.concurrency && !m_queue.empty()) {
    const auto [index, port] = m_queue.front();
    m_queue.pop_front();
    Target& t = m_targets[index];
    if (t.unreachable) {
      --t.pending;
      continue;
    }
    int immediate = 0;
    const int fd = startConnect(t.address, port, &immediate);
    if (fd < 0) {
      // Out of descriptors: try again once a probe has closed.
      m_queue.emplace_front(index, port);
      return;
    }
    t.tried.insert(port);
    if (immediate != 0) {
      close(fd);
      settle(t, port, true, immediate, SteadyClock::now());
      continue;
    }
    m_active.push_back({index, port, fd, SteadyClock::now()});
  }
}

void SweepRun::readEchoReplies() {
  while (const auto reply = m_echo.receive()) {
    if (reply->sequence >= m_targets.size()) continue;
    Target& t = m_targets[reply->sequence];
    if (t.address != reply->address) continue;
    if (!t.alive) t.responseTimeMs = elapsedMs(t.echoSent);
    t.alive = true;
  }
}

void SweepRun::settleAnswered(const std::vector<pollfd>& fds) {
  const auto after = SteadyClock::now();
  std::vector<Probe> still;
  still.reserve(m_active.size());
  for (std::size_t i = 0; i < m_active.size(); ++i) {
    Probe& p = m_active[i];
    Target& t = m_targets[p.target];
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
  m_active.swap(still);
}

std::optional<HostSweep::Outcome> SweepRun::drive(SteadyClock::time_point echoUntil) {
  for (;;) {
    if (m_cancelled.load()) return HostSweep::Outcome::cancelled;
    const auto now = SteadyClock::now();
    if (now >= m_deadline) return HostSweep::Outcome::timedOut;
    startQueued();
    const bool waitingForEcho = m_discovering && m_echo.isOpen() && now < echoUntil;
    if (m_active.empty() && m_queue.empty() && !waitingForEcho) return std::nullopt;

    std::vector<pollfd> fds;
    fds.reserve(m_active.size() + 1);
    for (const Probe& p : m_active) fds.push_back({p.fd, POLLOUT, 0});
    if (m_echo.isOpen()) fds.push_back({m_echo.fd(), POLLIN, 0});
    auto wakeAt = m_deadline;
    if (waitingForEcho) wakeAt = std::min(wakeAt, echoUntil);
    for (const Probe& p : m_active) wakeAt = std::min(wakeAt, p.started + m_profile.probeTimeout);
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(wakeAt - now).count();
    // Short slices keep a cancel answered quickly.
    poll(fds.data(), fds.size(), static_cast<int>(std::clamp<long long>(wait, 0, 200)));

    if (m_echo.isOpen() && (fds.back().revents & POLLIN)) readEchoReplies();
    settleAnswered(fds);
  }
}

}  // namespace brelmx
