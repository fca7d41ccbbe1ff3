#include "internal/tunnel/udp_socket_buffers.h"

#include <sys/socket.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "internal/core/owned_fd.h"

namespace brelmvpn::tunnel {
namespace {

using core::OwnedFd;

bool isIpDatagramSocket(int fd) {
  int type = 0;
  int domain = 0;
  socklen_t len = sizeof type;
  if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &len) != 0 || type != SOCK_DGRAM) return false;
  len = sizeof domain;
  if (::getsockopt(fd, SOL_SOCKET, SO_DOMAIN, &domain, &len) != 0) return false;
  return domain == AF_INET || domain == AF_INET6;
}

bool setBuffer(int fd, int force, int plain, int bytes) {
  if (::setsockopt(fd, SOL_SOCKET, force, &bytes, sizeof bytes) == 0) return true;
  return ::setsockopt(fd, SOL_SOCKET, plain, &bytes, sizeof bytes) == 0;
}

}  // namespace

bool SetUdpSocketBuffers(int fd, int bytes) {
  return setBuffer(fd, SO_RCVBUFFORCE, SO_RCVBUF, bytes) && setBuffer(fd, SO_SNDBUFFORCE, SO_SNDBUF, bytes);
}

core::Result<int> EnlargeUdpSocketBuffers(pid_t pid, int bytes) {
  const std::string what = "failed to enlarge the UDP buffers of process " + std::to_string(pid) + ": ";
  const OwnedFd process(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
  if (process.get() < 0) return core::Error(what + "pidfd_open: " + std::strerror(errno));
  const std::filesystem::path fds = "/proc/" + std::to_string(pid) + "/fd";
  std::error_code ec;
  int enlarged = 0;
  for (const auto& entry : std::filesystem::directory_iterator(fds, ec)) {
    std::error_code linkError;
    if (std::filesystem::read_symlink(entry.path(), linkError).string().rfind("socket:", 0) != 0) continue;
    const int target = std::stoi(entry.path().filename().string());
    const OwnedFd copy(static_cast<int>(::syscall(SYS_pidfd_getfd, process.get(), target, 0)));
    if (copy.get() < 0) return core::Error(what + "pidfd_getfd: " + std::strerror(errno));
    if (!isIpDatagramSocket(copy.get())) continue;
    if (!SetUdpSocketBuffers(copy.get(), bytes)) return core::Error(what + "setsockopt: " + std::strerror(errno));
    ++enlarged;
  }
  if (ec) return core::Error(what + "cannot list " + fds.string() + ": " + ec.message());
  return enlarged;
}

}  // namespace brelmvpn::tunnel
