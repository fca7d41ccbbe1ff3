#include "internal/ipc/peer_credentials.h"

#include <sys/socket.h>

namespace brelmvpn::ipc {

std::optional<std::uint32_t> peerUID(int fd) {
  int domain = 0;
  socklen_t len = sizeof domain;
  if (::getsockopt(fd, SOL_SOCKET, SO_DOMAIN, &domain, &len) != 0 || domain != AF_UNIX) return std::nullopt;
  ucred cred{};
  len = sizeof cred;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred) return std::nullopt;
  if (cred.pid == 0) return std::nullopt;  // no credentials recorded
  return static_cast<std::uint32_t>(cred.uid);
}

bool authorizePeer(int fd, const std::set<std::uint32_t>& allowedUIDs) {
  const auto uid = peerUID(fd);
  return uid && allowedUIDs.count(*uid) != 0;
}

}  // namespace brelmvpn::ipc
