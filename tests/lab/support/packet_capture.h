#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace brelm::lab {

// One TCP segment with payload that left through the captured interface.
struct CapturedSegment {
  std::chrono::nanoseconds time{0};  // kernel time stamp of the transmit
  std::uint32_t sequence = 0;
  std::size_t length = 0;  // payload bytes
  std::vector<std::uint8_t> head;  // the first payload bytes, up to kHeadBytes
};

inline constexpr std::size_t kHeadBytes = 64;

// Outgoing IPv4 TCP segments of one interface, seen through an AF_PACKET socket of the calling
// process's namespace. The socket is open from construction on, so nothing sent afterwards is
// missed, and the kernel keeps the packets (with their time stamps) until `take` reads them.
class PacketCapture {
 public:
  explicit PacketCapture(const std::string& interfaceName);
  ~PacketCapture();
  PacketCapture(const PacketCapture&) = delete;
  PacketCapture& operator=(const PacketCapture&) = delete;

  // The segments to `port` captured so far, in order, each sequence number once (no
  // retransmissions); waits up to `cap` until they carry `bytes` in all.
  std::vector<CapturedSegment> take(std::uint16_t port, std::size_t bytes, std::chrono::milliseconds cap);

 private:
  void drain(std::uint16_t port);

  int m_fd = -1;
  std::vector<CapturedSegment> m_segments;
};

}  // namespace brelm::lab
