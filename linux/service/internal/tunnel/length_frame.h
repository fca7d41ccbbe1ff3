#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace brelmvpn::tunnel {

// The frames of the HTTPS upgrade tunnel and of the SSH ip-tunnel channel: a 2-byte big-endian
// length, then that many bytes of one IP packet. A frame of length 0 carries nothing.
constexpr std::size_t kMaxFramePayload = 65535;

// The length prefix of a payload of `size` bytes (at most kMaxFramePayload).
std::array<std::uint8_t, 2> framePrefix(std::size_t size);
// Appends the frame of one payload (prefix and bytes) to `out`, so several frames go in one write.
void appendFrame(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& payload);

// Cuts a received byte stream into frame payloads, whatever the pieces it arrives in.
class LengthFrameDecoder {
 public:
  void feed(const std::uint8_t* data, std::size_t size);
  // The next whole payload; frames of length 0 are passed over.
  std::optional<std::vector<std::uint8_t>> next();
  // Bytes taken in that are not yet a whole frame.
  std::size_t pending() const { return m_buffer.size() - m_begin; }

 private:
  std::vector<std::uint8_t> m_buffer;
  std::size_t m_begin = 0;
};

}  // namespace brelmvpn::tunnel
