#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "brelmvless/ip_endpoint.h"

namespace brelmvless {

inline constexpr std::uint8_t kProtocolTcp = 6;
inline constexpr std::uint8_t kProtocolUdp = 17;

namespace tcpflag {
inline constexpr std::uint8_t fin = 0x01;
inline constexpr std::uint8_t syn = 0x02;
inline constexpr std::uint8_t rst = 0x04;
inline constexpr std::uint8_t ack = 0x10;
}  // namespace tcpflag

// What the flow forwarder reads of an IPv4 or IPv6 packet carrying TCP or UDP.
struct PacketInfo {
  std::uint8_t protocol = 0;
  std::size_t ipHeaderSize = 0;
  std::size_t size = 0;  // the IP packet's own length (a read may be longer)
  IpEndpoint source;     // with the transport's ports
  IpEndpoint destination;
  std::size_t payloadOffset = 0;  // the transport's data
  std::uint8_t tcpFlags = 0;
  std::uint32_t tcpSeq = 0;
  std::uint32_t tcpAck = 0;
};

// None for anything else: other protocols, fragments, IPv6 extension headers, packets cut short.
std::optional<PacketInfo> parsePacket(std::span<const std::uint8_t> packet);

// Replaces a TCP packet's source and destination (address and port) in place and fixes the
// IPv4 header and TCP checksums incrementally. Both endpoints have the packet's IP version.
// With `partialChecksum` the TCP checksum field holds only the pseudo header's sum (the rest
// is left to the device), so only the address change goes into it.
void rewriteTcpEndpoints(std::span<std::uint8_t> packet, const PacketInfo& info, const IpEndpoint& source,
                         const IpEndpoint& destination, bool partialChecksum = false);

// Does what the device would for a packet whose checksum was left to it: the one's
// complement sum from `start` to the end, stored at `start + offset`. False when the two lie
// outside the packet.
bool completeChecksum(std::span<std::uint8_t> packet, std::size_t start, std::size_t offset);

// The RST+ACK that refuses the connection attempt `syn`, as from its destination.
std::vector<std::uint8_t> buildTcpReset(const PacketInfo& syn);

// One UDP datagram from `source` to `destination` as IP packets of at most `mtu` bytes:
// one packet when it fits, IPv4 fragments or IPv6 fragment headers when it does not.
std::vector<std::vector<std::uint8_t>> buildUdpPackets(const IpEndpoint& source, const IpEndpoint& destination,
                                                       std::span<const std::uint8_t> payload, std::size_t mtu,
                                                       std::uint32_t identification);

}  // namespace brelmvless
