#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "brelmvless/packet.h"

namespace brelmvless {
namespace BRELM_TEST_FILE {

using Bytes = std::vector<std::uint8_t>;

IpEndpoint endpoint(const char* text, std::uint16_t port) {
  IpEndpoint e;
  e.port = port;
  if (::inet_pton(AF_INET, text, e.addr.data()) != 1) {
    e.version = 6;
    ::inet_pton(AF_INET6, text, e.addr.data());
  }
  return e;
}

std::uint32_t sum16(const std::uint8_t* p, std::size_t n, std::uint32_t sum = 0) {
  for (std::size_t i = 0; i + 1 < n; i += 2) sum += static_cast<std::uint32_t>(p[i] << 8 | p[i + 1]);
  if (n & 1) sum += static_cast<std::uint32_t>(p[n - 1] << 8);
  return sum;
}

std::uint16_t folded(std::uint32_t sum) {
  while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
  return static_cast<std::uint16_t>(sum);
}

// True when the transport checksum (with its pseudo header) of `segment` verifies.
bool transportChecksumHolds(const IpEndpoint& src, const IpEndpoint& dst, std::uint8_t protocol,
                            const std::uint8_t* segment, std::size_t size) {
  std::uint32_t sum = sum16(src.addr.data(), src.addrSize());
  sum = sum16(dst.addr.data(), dst.addrSize(), sum);
  sum += protocol + static_cast<std::uint32_t>(size);
  return folded(sum16(segment, size, sum)) == 0xffff;
}

PacketInfo parsed(const Bytes& p) {
  const auto info = parsePacket(p);
  EXPECT_TRUE(info.has_value());
  return info.value_or(PacketInfo{});
}

TEST(Packet, ARewrittenTcpPacketKeepsValidChecksums) {
  for (const auto& [from, to, newFrom, newTo] : {std::tuple{"192.0.2.10", "10.8.0.2", "10.8.0.1", "10.8.0.2"},
                                                 std::tuple{"2001:db8::10", "fd00:1::2", "fd00:1::1", "fd00:1::2"}}) {
    PacketInfo syn;
    syn.source = endpoint(to, 40000);
    syn.destination = endpoint(from, 443);
    syn.tcpFlags = tcpflag::syn;
    syn.tcpSeq = 0x01020304;
    Bytes p = buildTcpReset(syn);  // a well-formed TCP packet from `from` to `to`
    const PacketInfo info = parsed(p);
    EXPECT_EQ(info.source, syn.destination);
    EXPECT_EQ(info.tcpFlags, tcpflag::rst | tcpflag::ack);
    EXPECT_EQ(info.tcpAck, 0x01020305u);
    ASSERT_TRUE(transportChecksumHolds(info.source, info.destination, kProtocolTcp, p.data() + info.ipHeaderSize, 20));

    const IpEndpoint src = endpoint(newFrom, 1024);
    const IpEndpoint dst = endpoint(newTo, 37123);
    rewriteTcpEndpoints(p, info, src, dst);
    const PacketInfo after = parsed(p);
    EXPECT_EQ(after.source, src);
    EXPECT_EQ(after.destination, dst);
    EXPECT_TRUE(transportChecksumHolds(src, dst, kProtocolTcp, p.data() + after.ipHeaderSize, 20)) << from;
    if (src.version == 4) {
      EXPECT_EQ(folded(sum16(p.data(), 20)), 0xffff);
    }
  }
}

// A TCP packet with `payloadSize` bytes whose checksum field holds only the pseudo header's
// sum, as the kernel hands a segment to a device with checksum offload.
Bytes partialSegment(const IpEndpoint& from, const IpEndpoint& to, std::size_t payloadSize) {
  PacketInfo syn;
  syn.source = to;
  syn.destination = from;
  syn.tcpFlags = tcpflag::syn;
  Bytes p = buildTcpReset(syn);
  const std::size_t ipHeader = from.version == 4 ? 20 : 40;
  for (std::size_t i = 0; i < payloadSize; ++i) p.push_back(static_cast<std::uint8_t>(i * 7 + 3));
  const std::size_t length = from.version == 4 ? p.size() : p.size() - 40;
  p[from.version == 4 ? 2 : 4] = static_cast<std::uint8_t>(length >> 8);
  p[from.version == 4 ? 3 : 5] = static_cast<std::uint8_t>(length);
  if (from.version == 4) {
    p[10] = p[11] = 0;
    const std::uint16_t ipSum = static_cast<std::uint16_t>(~folded(sum16(p.data(), 20)));
    p[10] = static_cast<std::uint8_t>(ipSum >> 8);
    p[11] = static_cast<std::uint8_t>(ipSum);
  }
  const std::size_t tcpSize = p.size() - ipHeader;
  std::uint32_t pseudo = sum16(from.addr.data(), from.addrSize());
  pseudo = sum16(to.addr.data(), to.addrSize(), pseudo) + kProtocolTcp + static_cast<std::uint32_t>(tcpSize);
  const std::uint16_t partial = folded(pseudo);
  p[ipHeader + 16] = static_cast<std::uint8_t>(partial >> 8);
  p[ipHeader + 17] = static_cast<std::uint8_t>(partial);
  return p;
}

// The NAT rewrites segments of the device's offloads before their checksum exists: only the
// address change may go into the field, and the sum finished afterwards must verify.
TEST(Packet, ASegmentWithItsChecksumLeftToTheDeviceVerifiesOnceFinishedAfterTheRewrite) {
  for (const auto& [from, to, newFrom, newTo, payload] :
       {std::tuple{"192.0.2.10", "10.8.0.2", "10.8.0.1", "10.8.0.2", std::size_t{1}},
        std::tuple{"192.0.2.10", "10.8.0.2", "10.8.0.1", "10.8.0.2", std::size_t{60000}},
        std::tuple{"2001:db8::10", "fd00:1::2", "fd00:1::1", "fd00:1::2", std::size_t{4096}}}) {
    const IpEndpoint src = endpoint(newFrom, 1024);
    const IpEndpoint dst = endpoint(newTo, 37123);
    Bytes p = partialSegment(endpoint(from, 443), endpoint(to, 40000), payload);
    Bytes wrong = p;
    const PacketInfo info = parsed(p);
    EXPECT_EQ(info.size, p.size());

    rewriteTcpEndpoints(p, info, src, dst, true);
    EXPECT_EQ(parsed(p).source, src);
    ASSERT_TRUE(completeChecksum(p, info.ipHeaderSize, 16));
    EXPECT_TRUE(
        transportChecksumHolds(src, dst, kProtocolTcp, p.data() + info.ipHeaderSize, p.size() - info.ipHeaderSize))
        << from << " " << payload;
    if (src.version == 4) {
      EXPECT_EQ(folded(sum16(p.data(), 20)), 0xffff);
    }

    // The whole-packet rewrite on such a segment puts the port change in twice.
    rewriteTcpEndpoints(wrong, info, src, dst, false);
    ASSERT_TRUE(completeChecksum(wrong, info.ipHeaderSize, 16));
    EXPECT_FALSE(transportChecksumHolds(src, dst, kProtocolTcp, wrong.data() + info.ipHeaderSize,
                                        wrong.size() - info.ipHeaderSize));
  }
}

TEST(Packet, FinishingAChecksumOutsideThePacketIsRefused) {
  Bytes p(40, 0);
  EXPECT_FALSE(completeChecksum(p, 40, 0));
  EXPECT_FALSE(completeChecksum(p, 20, 19));
  EXPECT_TRUE(completeChecksum(p, 20, 18));
  EXPECT_EQ(p[38] << 8 | p[39], 0xffff);  // a sum of zero goes out as 0xffff
}

TEST(Packet, AnAckForAnUnknownConnectionIsResetWithItsOwnSequence) {
  PacketInfo ack;
  ack.source = endpoint("10.8.0.2", 40000);
  ack.destination = endpoint("192.0.2.10", 80);
  ack.tcpFlags = tcpflag::ack;
  ack.tcpAck = 777;
  const PacketInfo reset = parsed(buildTcpReset(ack));
  EXPECT_EQ(reset.tcpFlags, tcpflag::rst);
  EXPECT_EQ(reset.tcpSeq, 777u);
}

// Puts the fragments' transport bytes back together in offset order.
Bytes reassemble(const std::vector<Bytes>& packets, std::size_t mtu) {
  Bytes whole;
  std::size_t expectedOffset = 0;
  for (std::size_t i = 0; i < packets.size(); ++i) {
    const Bytes& p = packets[i];
    EXPECT_LE(p.size(), mtu);
    std::size_t offset = 0;
    bool more = false;
    std::size_t start = 0;
    if ((p[0] >> 4) == 4) {
      const std::uint16_t word = static_cast<std::uint16_t>(p[6] << 8 | p[7]);
      offset = (word & 0x1fff) * 8u;
      more = word & 0x2000;
      start = 20;
      EXPECT_EQ(folded(sum16(p.data(), 20)), 0xffff);
    } else {
      EXPECT_EQ(p[6], 44);  // a fragment header
      const std::uint16_t word = static_cast<std::uint16_t>(p[42] << 8 | p[43]);
      offset = word & 0xfff8;
      more = word & 1;
      start = 48;
    }
    EXPECT_EQ(offset, expectedOffset);
    EXPECT_EQ(more, i + 1 < packets.size());
    whole.insert(whole.end(), p.begin() + static_cast<std::ptrdiff_t>(start), p.end());
    expectedOffset += p.size() - start;
  }
  return whole;
}

TEST(Packet, UdpRepliesLargerThanTheMtuAreFragmented) {
  Bytes payload(3000);
  for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<std::uint8_t>(i * 7);
  for (const auto& [from, to] : {std::pair{"10.251.0.1", "10.8.0.2"}, std::pair{"2001:db8::1", "fd00:1::2"}}) {
    const IpEndpoint src = endpoint(from, 53);
    const IpEndpoint dst = endpoint(to, 5353);
    const auto packets = buildUdpPackets(src, dst, payload, 1420, 99);
    EXPECT_EQ(packets.size(), 3u) << from;
    const Bytes udp = reassemble(packets, 1420);
    ASSERT_EQ(udp.size(), 8 + payload.size());
    EXPECT_TRUE(transportChecksumHolds(src, dst, kProtocolUdp, udp.data(), udp.size())) << from;
    EXPECT_TRUE(std::equal(payload.begin(), payload.end(), udp.begin() + 8));

    const auto one = buildUdpPackets(src, dst, std::vector<std::uint8_t>(100, 1), 1420, 100);
    ASSERT_EQ(one.size(), 1u);
    const PacketInfo info = parsed(one[0]);
    EXPECT_EQ(info.source, src);
    EXPECT_EQ(info.destination, dst);
    EXPECT_EQ(info.size - info.payloadOffset, 100u);
  }
}

TEST(Packet, ParsingTakesOnlyWholeTcpAndUdpPackets) {
  IpEndpoint a = endpoint("10.8.0.2", 1000);
  IpEndpoint b = endpoint("10.251.0.1", 2000);
  Bytes udp = buildUdpPackets(a, b, Bytes(10, 0), 1500, 1)[0];
  EXPECT_TRUE(parsePacket(udp).has_value());
  Bytes fragment = udp;
  fragment[6] = 0x20;  // more fragments follow
  Bytes icmp = udp;
  icmp[9] = 1;
  Bytes otherVersion = udp;
  otherVersion[0] = 0x55;
  const Bytes cut(udp.begin(), udp.begin() + 25);
  for (const Bytes& p : {fragment, icmp, otherVersion, cut, Bytes{}}) EXPECT_FALSE(parsePacket(p).has_value());
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvless
