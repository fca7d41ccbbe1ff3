#pragma once

#include <sys/types.h>

#include "internal/core/result.h"

namespace brelmvpn::tunnel {

// The buffers of the UDP sockets that carry WireGuard. The system's default holds about 90 full
// datagrams, which a burst from a TCP-carried tunnel or a descheduled engine overflows, and each
// loss halves the window of the TCP flow inside. Debian's wireguard-go keeps that default (newer
// releases ask for 7 MiB themselves).
inline constexpr int kUdpSocketBuffer = 4 * 1024 * 1024;

// Receive and send buffers of `fd`; past the system's ceiling with CAP_NET_ADMIN, else up to it.
bool SetUdpSocketBuffers(int fd, int bytes = kUdpSocketBuffer);

// Sets the receive and send buffers of every IP datagram socket that process `pid` holds, through
// copies of its descriptors (pidfd_getfd: the caller may trace `pid`, here its own child, and
// holds CAP_NET_ADMIN to exceed the system's ceiling). Returns how many sockets it set.
core::Result<int> EnlargeUdpSocketBuffers(pid_t pid, int bytes = kUdpSocketBuffer);

}  // namespace brelmvpn::tunnel
