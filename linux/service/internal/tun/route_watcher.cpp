#include "internal/tun/route_watcher.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "internal/core/logger.h"

namespace brelmvpn::tun {
namespace {

// Changes that arrive within this time of each other are handled together.
constexpr int kSettleMs = 200;

}  // namespace

RouteWatcher::RouteWatcher(std::function<void()> onChange) : m_onChange(std::move(onChange)) {
  m_socket = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
  sockaddr_nl local{};
  local.nl_family = AF_NETLINK;
  local.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_ROUTE;
  if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
    BRELM_LOG("Warning: cannot watch route changes: %s", std::strerror(errno));
    if (m_socket >= 0) ::close(m_socket);
    m_socket = -1;
    return;
  }
  m_stop = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  m_thread = std::thread([this] { run(); });
}

RouteWatcher::~RouteWatcher() {
  if (m_thread.joinable()) {
    const std::uint64_t one = 1;
    (void)!::write(m_stop, &one, sizeof one);
    m_thread.join();
  }
  if (m_socket >= 0) ::close(m_socket);
  if (m_stop >= 0) ::close(m_stop);
}

RouteWatcher::Wait RouteWatcher::wait(int ms) {
  pollfd fds[2] = {{m_socket, POLLIN, 0}, {m_stop, POLLIN, 0}};
  int rc = 0;
  do {
    rc = ::poll(fds, 2, ms);
  } while (rc < 0 && errno == EINTR);
  if (fds[1].revents & POLLIN) return Wait::stopped;
  if (rc <= 0) return Wait::quiet;
  char buffer[16384];
  while (::recv(m_socket, buffer, sizeof buffer, 0) > 0) {
  }
  return Wait::changed;
}

void RouteWatcher::run() {
  for (;;) {
    if (wait(-1) == Wait::stopped) return;
    // A link that comes back brings its routes in several messages: wait for the last.
    Wait next = Wait::changed;
    while (next == Wait::changed) next = wait(kSettleMs);
    if (next == Wait::stopped) return;
    m_onChange();
  }
}

}  // namespace brelmvpn::tun
