#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace brelmvpn::devserver {

// The BrelmConnect CSTP frame as the VPN server speaks it: "STF", version 1, the type at
// offset 4, a zero byte, the payload length big-endian at offsets 6-7, then the payload.
struct CstpFrameHeader {
  static constexpr std::size_t kSize = 8;
  std::uint8_t type = 0;
  std::size_t length = 0;
};

std::vector<std::uint8_t> cstpFrame(std::uint8_t type, const std::uint8_t* payload, std::size_t size);
// The header at `p` (8 bytes), nothing when the magic is wrong.
std::optional<CstpFrameHeader> readCstpHeader(const std::uint8_t* p);

}  // namespace brelmvpn::devserver
