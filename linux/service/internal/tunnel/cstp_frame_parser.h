#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "internal/core/result.h"

namespace brelmvpn::tunnel {

// Frame types of the CSTP stream; the header is "STF", version, type, 0, 2-byte length.
enum CSTPFrameType : std::uint8_t {
  kCSTPData = 0x00,
  kCSTPBrelmDPDRequest = 0x01,
  kCSTPBrelmDPDResponse = 0x02,
  kCSTPDPDRequest = 0x03,
  kCSTPDPDResponse = 0x04,
  kCSTPDisconnect = 0x05,
  kCSTPKeepalive = 0x07,
  kCSTPCompressed = 0x08,
};

inline constexpr std::size_t kCSTPHeaderSize = 8;

// One frame in one buffer: header and payload (empty for a control frame).
std::vector<std::uint8_t> encodeCSTPFrame(std::uint8_t type, const std::uint8_t* payload, std::size_t size);

// What the server sent, one item at a time: a packet for the TUN device, or a control item
// that may ask for a control frame in answer.
struct CSTPItem {
  std::vector<std::uint8_t> packet;  // empty for a control item
  std::uint8_t reply = 0;            // frame type to answer with; 0 for none
  bool operator==(const CSTPItem&) const = default;
};

// Reads the server's side of the stream: "STF" frames, unframed IPv4/IPv6 packets and bare
// control bytes, told apart by their first byte. Bytes may arrive in any split; at most one
// item (65,575 bytes) is ever held back. After an error the stream cannot be read on.
class CSTPFrameParser {
 public:
  // Appends `size` bytes and moves every complete item into `items`, in order.
  core::Result<void> feed(const std::uint8_t* data, std::size_t size, std::vector<CSTPItem>& items);
  // Set by the first unframed packet.
  bool rawIPMode() const { return m_rawIPMode; }

 private:
  // One item from the front of what is pending: the bytes it took, 0 while incomplete.
  core::Result<std::size_t> parseOne(const std::uint8_t* p, std::size_t n, CSTPItem& item);
  core::Result<std::size_t> parseFrame(const std::uint8_t* p, std::size_t n, CSTPItem& item);
  core::Result<std::size_t> parseRawPacket(const std::uint8_t* p, std::size_t n, CSTPItem& item);
  core::Result<void> parseBareControl(std::uint8_t byte, CSTPItem& item);

  std::vector<std::uint8_t> m_pending;
  bool m_rawIPMode = false;
  bool m_failed = false;
};

}  // namespace brelmvpn::tunnel
