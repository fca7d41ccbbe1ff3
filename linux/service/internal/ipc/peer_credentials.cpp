#include "internal/ipc/peer_credentials.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

namespace brelmvpn::ipc {

namespace {

// The peer's supplementary groups as the kernel recorded them at connect time.
std::optional<std::vector<gid_t>> peerGroups(int fd) {
  std::vector<gid_t> groups(16);
  for (int attempt = 0; attempt < 2; ++attempt) {
    socklen_t len = static_cast<socklen_t>(groups.size() * sizeof(gid_t));
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERGROUPS, groups.data(), &len) == 0) {
      groups.resize(len / sizeof(gid_t));
      return groups;
    }
    // Too small a buffer: the kernel says how large it must be.
    if (errno != ERANGE) return std::nullopt;
    groups.resize(len / sizeof(gid_t));
  }
  return std::nullopt;
}

}  // namespace

std::optional<PeerCredentials> peerCredentials(int fd) {
  int domain = 0;
  socklen_t len = sizeof domain;
  if (::getsockopt(fd, SOL_SOCKET, SO_DOMAIN, &domain, &len) != 0 || domain != AF_UNIX) return std::nullopt;
  ucred cred{};
  len = sizeof cred;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred) return std::nullopt;
  if (cred.pid == 0) return std::nullopt;  // no credentials recorded
  const auto supplementary = peerGroups(fd);
  if (!supplementary) return std::nullopt;
  PeerCredentials peer;
  peer.uid = static_cast<std::uint32_t>(cred.uid);
  peer.groups.push_back(static_cast<std::uint32_t>(cred.gid));
  for (const gid_t gid : *supplementary) peer.groups.push_back(static_cast<std::uint32_t>(gid));
  return peer;
}

bool authorizePeer(int fd, const std::set<std::uint32_t>& allowedUIDs, std::optional<std::uint32_t> memberGroup) {
  const auto peer = peerCredentials(fd);
  if (!peer) return false;
  if (allowedUIDs.count(peer->uid) != 0) return true;
  return memberGroup && std::find(peer->groups.begin(), peer->groups.end(), *memberGroup) != peer->groups.end();
}

}  // namespace brelmvpn::ipc
