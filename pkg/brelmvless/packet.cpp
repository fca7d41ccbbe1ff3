#include "brelmvless/packet.h"

#include <algorithm>
#include <cstring>

namespace brelmvless {

namespace {

std::uint16_t get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }
std::uint32_t get32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}
void put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v >> 8);
  p[1] = static_cast<std::uint8_t>(v);
}
void put32(std::uint8_t* p, std::uint32_t v) {
  put16(p, static_cast<std::uint16_t>(v >> 16));
  put16(p + 2, static_cast<std::uint16_t>(v));
}

std::uint32_t sumWords(const std::uint8_t* data, std::size_t len, std::uint32_t sum = 0) {
  for (std::size_t i = 0; i + 1 < len; i += 2) sum += get16(data + i);
  if (len & 1) sum += std::uint32_t{data[len - 1]} << 8;
  return sum;
}

std::uint16_t fold(std::uint32_t sum) {
  while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
  return static_cast<std::uint16_t>(sum);
}

// RFC 1624: the checksum at `field` after the even-sized words `before` became `after`.
void adjustChecksum(std::uint8_t* field, const std::uint8_t* before, const std::uint8_t* after, std::size_t len) {
  std::uint32_t sum = static_cast<std::uint16_t>(~get16(field));
  for (std::size_t i = 0; i < len; i += 2) {
    sum += static_cast<std::uint16_t>(~get16(before + i));
    sum += get16(after + i);
  }
  put16(field, static_cast<std::uint16_t>(~fold(sum)));
}

// The same for a field that holds a sum itself, not its complement (a partial checksum).
void adjustSum(std::uint8_t* field, const std::uint8_t* before, const std::uint8_t* after, std::size_t len) {
  std::uint32_t sum = get16(field);
  for (std::size_t i = 0; i < len; i += 2) {
    sum += static_cast<std::uint16_t>(~get16(before + i));
    sum += get16(after + i);
  }
  put16(field, fold(sum));
}

// Sum of the TCP/UDP pseudo header.
std::uint32_t pseudoHeaderSum(const IpEndpoint& src, const IpEndpoint& dst, std::uint8_t protocol, std::size_t length) {
  std::uint32_t sum = sumWords(src.addr.data(), src.addrSize());
  sum = sumWords(dst.addr.data(), dst.addrSize(), sum);
  sum += protocol;
  sum += static_cast<std::uint32_t>(length >> 16) + static_cast<std::uint32_t>(length & 0xffff);
  return sum;
}

// The IP header (without options or extensions) for `payloadSize` bytes of `protocol`.
std::vector<std::uint8_t> ipHeader(const IpEndpoint& src, const IpEndpoint& dst, std::uint8_t protocol,
                                   std::size_t payloadSize) {
  if (src.version == 4) {
    std::vector<std::uint8_t> h(20, 0);
    h[0] = 0x45;
    put16(&h[2], static_cast<std::uint16_t>(20 + payloadSize));
    h[8] = 64;
    h[9] = protocol;
    std::memcpy(&h[12], src.addr.data(), 4);
    std::memcpy(&h[16], dst.addr.data(), 4);
    put16(&h[10], static_cast<std::uint16_t>(~fold(sumWords(h.data(), 20))));
    return h;
  }
  std::vector<std::uint8_t> h(40, 0);
  h[0] = 0x60;
  put16(&h[4], static_cast<std::uint16_t>(payloadSize));
  h[6] = protocol;
  h[7] = 64;
  std::memcpy(&h[8], src.addr.data(), 16);
  std::memcpy(&h[24], dst.addr.data(), 16);
  return h;
}

void setIpv4Checksum(std::uint8_t* header) {
  put16(header + 10, 0);
  put16(header + 10, static_cast<std::uint16_t>(~fold(sumWords(header, 20))));
}

}  // namespace

std::optional<PacketInfo> parsePacket(std::span<const std::uint8_t> p) {
  if (p.empty()) return std::nullopt;
  PacketInfo info;
  const std::uint8_t version = p[0] >> 4;
  if (version == 4) {
    if (p.size() < 20) return std::nullopt;
    info.ipHeaderSize = static_cast<std::size_t>(p[0] & 0x0f) * 4;
    info.size = get16(&p[2]);
    if (info.ipHeaderSize < 20 || info.size < info.ipHeaderSize || info.size > p.size()) return std::nullopt;
    if ((get16(&p[6]) & 0x3fff) != 0) return std::nullopt;  // a fragment
    info.protocol = p[9];
    info.source.version = info.destination.version = 4;
    std::memcpy(info.source.addr.data(), &p[12], 4);
    std::memcpy(info.destination.addr.data(), &p[16], 4);
  } else if (version == 6) {
    if (p.size() < 40) return std::nullopt;
    info.ipHeaderSize = 40;
    info.size = 40 + std::size_t{get16(&p[4])};
    if (info.size > p.size()) return std::nullopt;
    info.protocol = p[6];
    info.source.version = info.destination.version = 6;
    std::memcpy(info.source.addr.data(), &p[8], 16);
    std::memcpy(info.destination.addr.data(), &p[24], 16);
  } else {
    return std::nullopt;
  }
  const std::uint8_t* t = p.data() + info.ipHeaderSize;
  const std::size_t transportSize = info.size - info.ipHeaderSize;
  if (info.protocol == kProtocolTcp) {
    if (transportSize < 20) return std::nullopt;
    const std::size_t tcpHeader = static_cast<std::size_t>(t[12] >> 4) * 4;
    if (tcpHeader < 20 || tcpHeader > transportSize) return std::nullopt;
    info.tcpSeq = get32(t + 4);
    info.tcpAck = get32(t + 8);
    info.tcpFlags = t[13];
    info.payloadOffset = info.ipHeaderSize + tcpHeader;
  } else if (info.protocol == kProtocolUdp) {
    if (transportSize < 8 || get16(t + 4) < 8 || get16(t + 4) > transportSize) return std::nullopt;
    info.payloadOffset = info.ipHeaderSize + 8;
    info.size = info.ipHeaderSize + get16(t + 4);
  } else {
    return std::nullopt;
  }
  info.source.port = get16(t);
  info.destination.port = get16(t + 2);
  return info;
}

void rewriteTcpEndpoints(std::span<std::uint8_t> p, const PacketInfo& info, const IpEndpoint& source,
                         const IpEndpoint& destination, bool partialChecksum) {
  std::uint8_t* t = p.data() + info.ipHeaderSize;
  std::uint8_t* tcpSum = t + 16;
  const std::size_t addrSize = info.source.addrSize();
  std::uint8_t* srcAddr = p.data() + (info.source.version == 4 ? 12 : 8);
  std::uint8_t* dstAddr = srcAddr + addrSize;
  const auto adjustTcp = partialChecksum ? adjustSum : adjustChecksum;
  adjustTcp(tcpSum, srcAddr, source.addr.data(), addrSize);
  adjustTcp(tcpSum, dstAddr, destination.addr.data(), addrSize);
  if (info.source.version == 4) {
    adjustChecksum(p.data() + 10, srcAddr, source.addr.data(), 4);
    adjustChecksum(p.data() + 10, dstAddr, destination.addr.data(), 4);
  }
  std::memcpy(srcAddr, source.addr.data(), addrSize);
  std::memcpy(dstAddr, destination.addr.data(), addrSize);
  std::uint8_t ports[4];
  put16(ports, source.port);
  put16(ports + 2, destination.port);
  if (!partialChecksum) adjustChecksum(tcpSum, t, ports, 4);
  std::memcpy(t, ports, 4);
}

bool completeChecksum(std::span<std::uint8_t> packet, std::size_t start, std::size_t offset) {
  if (start >= packet.size() || offset + 2 > packet.size() - start) return false;
  // As the kernel does: a sum of zero goes out as 0xffff, which UDP reads as "a checksum".
  const auto check = static_cast<std::uint16_t>(~fold(sumWords(packet.data() + start, packet.size() - start)));
  put16(packet.data() + start + offset, check == 0 ? 0xffff : check);
  return true;
}

std::vector<std::uint8_t> buildTcpReset(const PacketInfo& syn) {
  std::uint8_t tcp[20] = {};
  put16(tcp, syn.destination.port);
  put16(tcp + 2, syn.source.port);
  const std::uint32_t consumed = (syn.tcpFlags & tcpflag::syn) ? 1 : 0;
  if (syn.tcpFlags & tcpflag::ack) {
    put32(tcp + 4, syn.tcpAck);  // RFC 793: take the sequence number the peer expects
    tcp[13] = tcpflag::rst;
  } else {
    put32(tcp + 8, syn.tcpSeq + consumed);
    tcp[13] = tcpflag::rst | tcpflag::ack;
  }
  tcp[12] = 5 << 4;
  const std::uint32_t sum = sumWords(tcp, 20, pseudoHeaderSum(syn.destination, syn.source, kProtocolTcp, 20));
  put16(tcp + 16, static_cast<std::uint16_t>(~fold(sum)));
  auto packet = ipHeader(syn.destination, syn.source, kProtocolTcp, 20);
  packet.insert(packet.end(), tcp, tcp + 20);
  return packet;
}

std::vector<std::vector<std::uint8_t>> buildUdpPackets(const IpEndpoint& source, const IpEndpoint& destination,
                                                       std::span<const std::uint8_t> payload, std::size_t mtu,
                                                       std::uint32_t identification) {
  const std::size_t udpSize = 8 + payload.size();
  std::vector<std::uint8_t> udp(udpSize);
  put16(&udp[0], source.port);
  put16(&udp[2], destination.port);
  put16(&udp[4], static_cast<std::uint16_t>(udpSize));
  std::copy(payload.begin(), payload.end(), udp.begin() + 8);
  std::uint16_t sum = static_cast<std::uint16_t>(
      ~fold(sumWords(udp.data(), udpSize, pseudoHeaderSum(source, destination, kProtocolUdp, udpSize))));
  put16(&udp[6], sum == 0 ? 0xffff : sum);

  const std::size_t headerSize = source.version == 4 ? 20 : 40;
  std::vector<std::vector<std::uint8_t>> packets;
  if (headerSize + udpSize <= mtu) {
    auto packet = ipHeader(source, destination, kProtocolUdp, udpSize);
    packet.insert(packet.end(), udp.begin(), udp.end());
    packets.push_back(std::move(packet));
    return packets;
  }
  // Fragment payloads are multiples of 8 bytes except the last.
  const std::size_t fragmentHeader = source.version == 4 ? 0 : 8;
  const std::size_t piece = (mtu - headerSize - fragmentHeader) & ~std::size_t{7};
  for (std::size_t offset = 0; offset < udpSize; offset += piece) {
    const std::size_t n = std::min(piece, udpSize - offset);
    const bool more = offset + n < udpSize;
    std::vector<std::uint8_t> packet;
    if (source.version == 4) {
      packet = ipHeader(source, destination, kProtocolUdp, n);
      put16(&packet[4], static_cast<std::uint16_t>(identification));
      put16(&packet[6], static_cast<std::uint16_t>((more ? 0x2000 : 0) | (offset / 8)));
      setIpv4Checksum(packet.data());
    } else {
      packet = ipHeader(source, destination, 44, 8 + n);
      std::uint8_t frag[8] = {kProtocolUdp, 0};
      put16(frag + 2, static_cast<std::uint16_t>(offset | (more ? 1 : 0)));
      put32(frag + 4, identification);
      packet.insert(packet.end(), frag, frag + 8);
    }
    packet.insert(packet.end(), udp.begin() + static_cast<std::ptrdiff_t>(offset),
                  udp.begin() + static_cast<std::ptrdiff_t>(offset + n));
    packets.push_back(std::move(packet));
  }
  return packets;
}

}  // namespace brelmvless
