#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace brelmvpn::ipc {

// What the kernel recorded of the process at the other end of a connected Unix socket when
// it connected: its user id, and its primary and supplementary group ids.
struct PeerCredentials {
  std::uint32_t uid = 0;
  std::vector<std::uint32_t> groups;
};

// SO_PEERCRED and SO_PEERGROUPS of a connected Unix socket, or nothing when the descriptor is
// not such a socket or the kernel gives no credentials.
std::optional<PeerCredentials> peerCredentials(int fd);

// The peer check: admitted when the peer's uid is on the allow-list, or when `memberGroup` is
// given and the peer holds that group; any failure on the way rejects.
bool authorizePeer(int fd, const std::set<std::uint32_t>& allowedUIDs,
                   std::optional<std::uint32_t> memberGroup = std::nullopt);

}  // namespace brelmvpn::ipc
