#include "internal/tunnel/cstp_frame_parser.h"

#include <cstring>
#include <string>

#include "internal/core/logger.h"

namespace brelmvpn::tunnel {
namespace {

const core::Error kServerDisconnected("server disconnected");

std::size_t be16(const std::uint8_t* p) { return (std::size_t{p[0]} << 8) | p[1]; }

}  // namespace

std::vector<std::uint8_t> encodeCSTPFrame(std::uint8_t type, const std::uint8_t* payload, std::size_t size) {
  std::vector<std::uint8_t> frame(kCSTPHeaderSize + size);
  frame[0] = 'S';
  frame[1] = 'T';
  frame[2] = 'F';
  frame[3] = 0x01;
  frame[4] = type;
  frame[5] = 0x00;
  frame[6] = static_cast<std::uint8_t>(size >> 8);
  frame[7] = static_cast<std::uint8_t>(size & 0xff);
  if (size > 0) std::memcpy(frame.data() + kCSTPHeaderSize, payload, size);
  return frame;
}

core::Result<void> CSTPFrameParser::feed(const std::uint8_t* data, std::size_t size, std::vector<CSTPItem>& items) {
  if (m_failed) return core::Error("CSTP stream already failed");
  m_pending.insert(m_pending.end(), data, data + size);
  std::size_t offset = 0;
  core::Result<void> outcome;
  while (offset < m_pending.size()) {
    CSTPItem item;
    auto taken = parseOne(m_pending.data() + offset, m_pending.size() - offset, item);
    if (!taken) {
      m_failed = true;
      outcome = taken.error();
      break;
    }
    if (*taken == 0) break;
    offset += *taken;
    items.push_back(std::move(item));
  }
  m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(offset));
  return outcome;
}

core::Result<std::size_t> CSTPFrameParser::parseOne(const std::uint8_t* p, std::size_t n, CSTPItem& item) {
  const std::uint8_t first = p[0];
  if (first == 'S') return parseFrame(p, n, item);
  if ((first >> 4) == 4 || (first >> 4) == 6) return parseRawPacket(p, n, item);
  if (first <= 0x0f) {
    if (auto handled = parseBareControl(first, item); !handled) return handled.error();
    return std::size_t{1};
  }
  return core::Error(core::strprintf("unknown packet type: first byte 0x%02x", first));
}

core::Result<std::size_t> CSTPFrameParser::parseFrame(const std::uint8_t* p, std::size_t n, CSTPItem& item) {
  if (n < kCSTPHeaderSize) return std::size_t{0};
  if (p[1] != 'T' || p[2] != 'F') {
    return core::Error(core::strprintf("invalid CSTP magic: [%u %u %u]", p[0], p[1], p[2]));
  }
  const std::uint8_t type = p[4];
  const std::size_t length = be16(p + 6);
  if (length > 0) {
    if (n < kCSTPHeaderSize + length) return std::size_t{0};
    // Nothing here inflates, and deflate is never offered: such a payload is no IP packet.
    if (type == kCSTPCompressed) {
      BRELM_LOG("CSTP: dropping compressed frame (%zu bytes): compression is not supported", length);
    } else {
      item.packet.assign(p + kCSTPHeaderSize, p + kCSTPHeaderSize + length);
    }
    return kCSTPHeaderSize + length;
  }
  switch (type) {
    case kCSTPBrelmDPDRequest:
      item.reply = kCSTPBrelmDPDResponse;
      break;
    case kCSTPDPDRequest:
      item.reply = kCSTPDPDResponse;
      break;
    case kCSTPDisconnect:
      BRELM_LOG("CSTP: Server sent DISCONNECT");
      return kServerDisconnected;
    case kCSTPData:
    case kCSTPBrelmDPDResponse:
    case kCSTPDPDResponse:
    case kCSTPKeepalive:
      break;
    default:
      BRELM_LOG("CSTP: Unknown control frame type=0x%02x", type);
  }
  return kCSTPHeaderSize;
}

core::Result<std::size_t> CSTPFrameParser::parseRawPacket(const std::uint8_t* p, std::size_t n, CSTPItem& item) {
  const bool v4 = (p[0] >> 4) == 4;
  std::size_t total = 0;
  if (v4) {
    if (n < 4) return std::size_t{0};
    total = be16(p + 2);
    if (total < 20) return core::Error(core::strprintf("invalid IPv4 total length: %zu", total));
  } else {
    if (n < 6) return std::size_t{0};
    total = 40 + be16(p + 4);
  }
  if (n < total) return std::size_t{0};
  if (!m_rawIPMode) {
    m_rawIPMode = true;
    BRELM_LOG(v4 ? "BrelmConnect: Server sending raw IP packets (first byte: 0x%02x)"
                 : "BrelmConnect: Server sending raw IPv6 packets (first byte: 0x%02x)",
              p[0]);
  }
  item.packet.assign(p, p + total);
  return total;
}

core::Result<void> CSTPFrameParser::parseBareControl(std::uint8_t byte, CSTPItem& item) {
  switch (byte) {
    case kCSTPBrelmDPDRequest:
      item.reply = kCSTPBrelmDPDResponse;
      return {};
    case kCSTPDPDRequest:
      item.reply = kCSTPDPDResponse;
      return {};
    case kCSTPDisconnect:
      BRELM_LOG("CSTP: Server sent bare DISCONNECT byte");
      return kServerDisconnected;
    case kCSTPData:
    case kCSTPBrelmDPDResponse:
    case kCSTPDPDResponse:
    case kCSTPKeepalive:
      return {};
    default:
      BRELM_LOG("CSTP: Unknown bare control byte: 0x%02x", byte);
      return {};
  }
}

}  // namespace brelmvpn::tunnel
