#include "tunnel/cstp_frame.h"

#include <cstring>

namespace brelmvpn::devserver {

std::vector<std::uint8_t> cstpFrame(std::uint8_t type, const std::uint8_t* payload, std::size_t size) {
  std::vector<std::uint8_t> out(CstpFrameHeader::kSize + size);
  out[0] = 'S';
  out[1] = 'T';
  out[2] = 'F';
  out[3] = 1;
  out[4] = type;
  out[6] = static_cast<std::uint8_t>(size >> 8);
  out[7] = static_cast<std::uint8_t>(size);
  if (size > 0) std::memcpy(out.data() + CstpFrameHeader::kSize, payload, size);
  return out;
}

std::optional<CstpFrameHeader> readCstpHeader(const std::uint8_t* p) {
  if (p[0] != 'S' || p[1] != 'T' || p[2] != 'F') return std::nullopt;
  return CstpFrameHeader{p[4], (std::size_t{p[6]} << 8) | p[7]};
}

}  // namespace brelmvpn::devserver
