#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace brelmvless {

// The header in front of every packet on a TUN opened with IFF_VNET_HDR (struct
// virtio_net_hdr, little endian). With the device's offloads on, the kernel hands over TCP
// segments of up to 64 KiB whose checksum it left to "the device", and takes such segments
// back the same way: one read and one write for what would be some forty packets.
struct VirtioNetHeader {
  static constexpr std::size_t kSize = 10;
  static constexpr std::uint8_t kNeedsChecksum = 1;
  static constexpr std::uint8_t kGsoNone = 0;
  static constexpr std::uint8_t kGsoTcpV4 = 1;
  static constexpr std::uint8_t kGsoTcpV6 = 4;
  static constexpr std::uint8_t kGsoEcn = 0x80;

  std::uint8_t flags = 0;
  std::uint8_t gsoType = kGsoNone;
  std::uint16_t headerLength = 0;
  std::uint16_t gsoSize = 0;
  std::uint16_t checksumStart = 0;
  std::uint16_t checksumOffset = 0;

  bool segmented() const { return (gsoType & ~kGsoEcn) != kGsoNone; }
  bool partialChecksum() const { return (flags & kNeedsChecksum) != 0; }

  // `bytes` holds at least kSize bytes.
  static VirtioNetHeader read(std::span<const std::uint8_t> bytes);
  void write(std::span<std::uint8_t> bytes) const;
};

}  // namespace brelmvless
