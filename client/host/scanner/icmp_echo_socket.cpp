#include "host/scanner/icmp_echo_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace brelmx {

namespace {

std::uint16_t checksum(const std::uint8_t* data, std::size_t length) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i + 1 < length; i += 2) sum += static_cast<std::uint32_t>(data[i] << 8 | data[i + 1]);
  if (length % 2) sum += static_cast<std::uint32_t>(data[length - 1] << 8);
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<std::uint16_t>(~sum);
}

}  // namespace

IcmpEchoSocket::IcmpEchoSocket() {
  m_fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (m_fd < 0) {
    m_fd = socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
    m_raw = m_fd >= 0;
  }
  // A datagram socket gets its identifier from the kernel; a raw one uses ours.
  m_identifier = static_cast<std::uint16_t>(getpid());
}

IcmpEchoSocket::~IcmpEchoSocket() {
  if (m_fd >= 0) close(m_fd);
}

int IcmpEchoSocket::ping(std::uint32_t address, std::chrono::milliseconds timeout) {
  using Clock = std::chrono::steady_clock;
  IcmpEchoSocket socket;
  const auto sequence = static_cast<std::uint16_t>(Clock::now().time_since_epoch().count());
  const auto sent = Clock::now();
  if (!socket.send(address, sequence)) return -1;
  const auto until = sent + timeout;
  for (auto now = sent; now < until; now = Clock::now()) {
    pollfd fd{socket.fd(), POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count();
    if (::poll(&fd, 1, static_cast<int>(left) + 1) <= 0) continue;
    while (const auto reply = socket.receive()) {
      if (reply->address == address && reply->sequence == sequence) {
        return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent).count());
      }
    }
  }
  return -1;
}

bool IcmpEchoSocket::send(std::uint32_t address, std::uint16_t sequence) {
  if (m_fd < 0) return false;
  std::array<std::uint8_t, 16> packet{};
  packet[0] = ICMP_ECHO;
  packet[4] = static_cast<std::uint8_t>(m_identifier >> 8);
  packet[5] = static_cast<std::uint8_t>(m_identifier);
  packet[6] = static_cast<std::uint8_t>(sequence >> 8);
  packet[7] = static_cast<std::uint8_t>(sequence);
  const std::uint16_t sum = checksum(packet.data(), packet.size());
  packet[2] = static_cast<std::uint8_t>(sum >> 8);
  packet[3] = static_cast<std::uint8_t>(sum);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(address);
  return sendto(m_fd, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) ==
         static_cast<ssize_t>(packet.size());
}

std::optional<IcmpEchoSocket::Reply> IcmpEchoSocket::receive() {
  std::array<std::uint8_t, 1500> buffer{};
  for (;;) {
    sockaddr_in from{};
    socklen_t fromLength = sizeof from;
    const ssize_t n = recvfrom(m_fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
    if (n < 0) return std::nullopt;
    std::size_t offset = 0;
    if (m_raw) {
      if (n < 20) continue;
      offset = static_cast<std::size_t>(buffer[0] & 0x0F) * 4;
    }
    if (static_cast<std::size_t>(n) < offset + 8 || buffer[offset] != ICMP_ECHOREPLY) continue;
    // A raw socket sees every echo reply of the machine: keep only ours.
    const auto identifier = static_cast<std::uint16_t>(buffer[offset + 4] << 8 | buffer[offset + 5]);
    if (m_raw && identifier != m_identifier) continue;
    Reply reply;
    reply.address = ntohl(from.sin_addr.s_addr);
    reply.sequence = static_cast<std::uint16_t>(buffer[offset + 6] << 8 | buffer[offset + 7]);
    return reply;
  }
}

}  // namespace brelmx
