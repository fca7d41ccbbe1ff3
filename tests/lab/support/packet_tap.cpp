/*
 * Opens the raw socket that both captures read from, bound to one interface; the caller owns the
 * descriptor and must close it.
 */
#include "packet_tap.h"

#include <arpa/inet.h>
#include <linux/if_ether.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace brelm::lab {

int openPacketTap(const std::string& interfaceName) {
  // Transmitted packets reach only the taps for every protocol, so ETH_P_ALL, not ETH_P_IP.
  const int fd = ::socket(AF_PACKET, SOCK_RAW | SOCK_CLOEXEC, htons(ETH_P_ALL));
  if (fd < 0) throw std::runtime_error(std::string("AF_PACKET socket: ") + std::strerror(errno));
  // 4 << 20 is 4 MiB; the kernel limits the request to its configured maximum.
  const int buffer = 4 << 20;
  ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
  sockaddr_ll at{};
  at.sll_family = AF_PACKET;
  at.sll_protocol = htons(ETH_P_ALL);
  at.sll_ifindex = static_cast<int>(::if_nametoindex(interfaceName.c_str()));
  // Index 0 means an unknown name, and binding to it would listen on every interface.
  if (at.sll_ifindex == 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) {
    // Saved first, since close may overwrite errno.
    const std::string why = std::strerror(errno);
    ::close(fd);
    throw std::runtime_error("capture on " + interfaceName + ": " + why);
  }
  return fd;
}

}  // namespace brelm::lab
