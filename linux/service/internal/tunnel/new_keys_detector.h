#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace brelmvpn::tunnel {

// Parses one direction of an SSH stream as binary packets (RFC 4253 section 6) from its first
// byte and finds the point after which the obfuscation may stop: a packet whose message number
// is SSH_MSG_NEWKEYS, or a header that no longer parses.
class NewKeysDetector {
 public:
  // True once the switch point has been seen, in this buffer or before.
  bool feed(const std::uint8_t* data, std::size_t size);
  bool detected() const { return m_detected; }

 private:
  std::array<std::uint8_t, 5> m_headerBuf{};
  std::size_t m_headerLen = 0;
  std::uint32_t m_remaining = 0;
  bool m_detected = false;
  bool m_pendingPayloadCheck = false;
};

}  // namespace brelmvpn::tunnel
