#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace brelmx {

// ICMP echo requests and replies over an unprivileged datagram ICMP socket, or a raw one when
// the system allows no datagram ICMP to this user (root always gets one of the two).
class IcmpEchoSocket {
 public:
  struct Reply {
    std::uint32_t address = 0;  // host order
    std::uint16_t sequence = 0;
  };

  IcmpEchoSocket();
  ~IcmpEchoSocket();
  IcmpEchoSocket(const IcmpEchoSocket&) = delete;
  IcmpEchoSocket& operator=(const IcmpEchoSocket&) = delete;

  // Milliseconds until the echo reply of `address`, -1 when none came within `timeout`.
  static int ping(std::uint32_t address, std::chrono::milliseconds timeout);

  bool isOpen() const { return m_fd >= 0; }
  int fd() const { return m_fd; }
  bool send(std::uint32_t address, std::uint16_t sequence);
  // One waiting echo reply, nothing when none is queued (the socket does not block).
  std::optional<Reply> receive();

 private:
  int m_fd = -1;
  bool m_raw = false;
  std::uint16_t m_identifier = 0;
};

}  // namespace brelmx
