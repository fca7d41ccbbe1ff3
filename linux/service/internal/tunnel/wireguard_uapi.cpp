/*
 * Client for the engine's text protocol over a Unix socket. Set and Get both go through exchange,
 * which opens a new connection for each request, checks who holds the other end, sends the text
 * and reads up to the blank line that closes the answer. answers serves as a readiness probe, and
 * uapiValue picks single values out of the returned text. No connection is kept between calls.
 */
#include "internal/tunnel/wireguard_uapi.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

#include "internal/core/owned_fd.h"
#include "internal/core/text.h"

namespace brelmvpn::tunnel {
namespace {

constexpr std::size_t kMaxAnswer = 1024 * 1024;

using core::OwnedFd;

}  // namespace

WireGuardUapi::WireGuardUapi(std::string socketPath, pid_t owner, std::chrono::milliseconds timeout)
    : m_path(std::move(socketPath)), m_owner(owner), m_timeout(timeout) {}

std::string WireGuardUapi::socketPathFor(const std::string& interfaceName) {
  return "/var/run/wireguard/" + interfaceName + ".sock";
}

core::Result<void> WireGuardUapi::connectToEngine(int sock) const {
  // errno still belongs to the caller's socket call, so this check has to come first.
  if (sock < 0) return core::Error(std::string("socket: ") + std::strerror(errno));
  timeval tv{};
  tv.tv_sec = static_cast<time_t>(m_timeout.count() / 1000);
  // The remainder becomes microseconds: 1500 ms gives 1 s and 500000 us. The limit applies to each
  // blocking call, not to a whole exchange.
  tv.tv_usec = static_cast<suseconds_t>((m_timeout.count() % 1000) * 1000);
  ::setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  ::setsockopt(sock, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // The path must leave room for the terminating zero, which the copy below includes.
  if (m_path.size() >= sizeof addr.sun_path) return core::Error("socket path too long: " + m_path);
  std::memcpy(addr.sun_path, m_path.c_str(), m_path.size() + 1);
  if (::connect(sock, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
    return core::Error("connect " + m_path + ": " + std::strerror(errno));
  }
  return {};
}

core::Result<void> WireGuardUapi::checkOwner(int sock) const {
  // Without a positive owner pid, whichever process listens is accepted.
  if (m_owner <= 0) return {};
  ucred peer{};
  socklen_t length = sizeof peer;
  if (::getsockopt(sock, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0) {
    return core::Error("read the peer of " + m_path + ": " + std::strerror(errno));
  }
  if (peer.pid == m_owner) return {};
  return core::Error(m_path + " is held by another process (pid " + std::to_string(peer.pid) +
                     "), not this service's wireguard-go (pid " + std::to_string(m_owner) +
                     "): another service instance or WireGuard program uses the device name");
}

core::Result<std::string> WireGuardUapi::exchange(const std::string& request) const {
  OwnedFd sock(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (auto connected = connectToEngine(sock.get()); !connected) return connected.error();
  if (auto owned = checkOwner(sock.get()); !owned) return owned.error();
  for (std::size_t sent = 0; sent < request.size();) {
    // send may take part of the request, so the loop resumes at the offset reached; MSG_NOSIGNAL
    // turns a closed peer into an error instead of SIGPIPE.
    const ssize_t n = ::send(sock.get(), request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      return core::Error(std::string("write: ") + std::strerror(errno));
    }
    sent += static_cast<std::size_t>(n);
  }
  std::string answer;
  char buf[4096];
  // The answer ends with an empty line after "errno=N".
  while (answer.find("\n\n") == std::string::npos) {
    const ssize_t n = ::recv(sock.get(), buf, sizeof buf, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return core::Error(std::string("read: ") + std::strerror(errno));
    if (n == 0) return core::Error("read: connection closed before the answer ended");
    answer.append(buf, static_cast<std::size_t>(n));
    if (answer.size() > kMaxAnswer) return core::Error("read: answer larger than 1 MiB");
  }
  // Keeps the first of the two line feeds and drops what follows: "errno=0\n\n" becomes
  // "errno=0\n".
  answer.resize(answer.find("\n\n") + 1);
  const auto errnoAt = answer.rfind("errno=");
  if (errnoAt == std::string::npos) return core::Error("answer without errno");
  const std::string code = core::trimSpace(answer.substr(errnoAt + 6));
  if (code != "0") return core::Error("errno=" + code);
  return answer.substr(0, errnoAt);
}

core::Result<void> WireGuardUapi::Set(const std::string& config) const {
  // The config's last line feed plus this one form the blank line that ends the request.
  auto answer = exchange("set=1\n" + config + "\n");
  if (!answer) return answer.error();
  return {};
}

core::Result<std::string> WireGuardUapi::Get() const { return exchange("get=1\n\n"); }

core::Result<bool> WireGuardUapi::answers() const {
  {
    // The probe tells an absent listener, which gives false, from a foreign one, which is an
    // error; it closes before Get connects afresh.
    OwnedFd probe(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!connectToEngine(probe.get())) return false;
    if (auto owned = checkOwner(probe.get()); !owned) return owned.error();
  }
  return Get().ok();
}

std::string uapiValue(const std::string& text, const std::string& key) {
  std::istringstream lines(text);
  // The equals sign prevents a key from matching a longer one that starts with it: "a" does not
  // match "ab=1".
  const std::string prefix = key + "=";
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(prefix, 0) == 0) return core::trimSpace(line.substr(prefix.size()));
  }
  return {};
}

}  // namespace brelmvpn::tunnel
