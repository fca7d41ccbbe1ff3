#pragma once

#include <cstdint>
#include <optional>
#include <set>

namespace brelmvpn::ipc {

// The user id of the process at the other end of a connected Unix socket (SO_PEERCRED),
// or nothing when the descriptor is not such a socket or the kernel gives no credentials.
std::optional<std::uint32_t> peerUID(int fd);

// The peer check: admitted only when the peer's uid is on the allow-list; any failure on
// the way rejects.
bool authorizePeer(int fd, const std::set<std::uint32_t>& allowedUIDs);

}  // namespace brelmvpn::ipc
