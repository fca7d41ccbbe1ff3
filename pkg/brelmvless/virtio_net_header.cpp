#include "brelmvless/virtio_net_header.h"

namespace brelmvless {

namespace {

std::uint16_t getLe16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
void putLe16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

}  // namespace

VirtioNetHeader VirtioNetHeader::read(std::span<const std::uint8_t> b) {
  VirtioNetHeader h;
  h.flags = b[0];
  h.gsoType = b[1];
  h.headerLength = getLe16(&b[2]);
  h.gsoSize = getLe16(&b[4]);
  h.checksumStart = getLe16(&b[6]);
  h.checksumOffset = getLe16(&b[8]);
  return h;
}

void VirtioNetHeader::write(std::span<std::uint8_t> b) const {
  b[0] = flags;
  b[1] = gsoType;
  putLe16(&b[2], headerLength);
  putLe16(&b[4], gsoSize);
  putLe16(&b[6], checksumStart);
  putLe16(&b[8], checksumOffset);
}

}  // namespace brelmvless
