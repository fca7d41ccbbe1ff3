#include <arpa/inet.h>
#include <gtest/gtest.h>

#include "brelmvless/tcp_nat.h"

namespace brelmvless {
namespace BRELM_TEST_FILE {

using Bytes = std::vector<std::uint8_t>;

IpEndpoint v4(const char* text, std::uint16_t port) {
  IpEndpoint e;
  ::inet_pton(AF_INET, text, e.addr.data());
  e.port = port;
  return e;
}

// A TCP packet with the given flags from `from` to `to` (built by turning a reset around).
Bytes tcpPacket(const IpEndpoint& from, const IpEndpoint& to, std::uint8_t flags) {
  PacketInfo reverse;
  reverse.source = to;
  reverse.destination = from;
  reverse.tcpFlags = tcpflag::syn;
  Bytes p = buildTcpReset(reverse);
  const auto info = parsePacket(p);
  p[info->ipHeaderSize + 13] = flags;  // the checksum does not matter to the table
  return p;
}

struct Translated {
  TcpNat::Outcome outcome;
  Bytes packet;
  PacketInfo info;
};

Translated translate(TcpNat& nat, Bytes p) {
  const auto info = parsePacket(p);
  Translated t{nat.translate(p, *info), p, {}};
  t.info = *parsePacket(t.packet = p);
  return t;
}

class TcpNatTest : public ::testing::Test {
 protected:
  TcpNatTest() { nat.setSide(4, {v4("10.8.0.2", 0), v4("10.8.0.1", 0)}); }
  TcpNat nat{std::chrono::seconds(0)};
  const IpEndpoint local = v4("10.8.0.2", 40001);  // the listener
  const IpEndpoint otherListener = v4("10.8.0.2", 40002);
  const IpEndpoint app = v4("10.8.0.2", 51000);
  const IpEndpoint server = v4("192.0.2.10", 443);
};

TEST_F(TcpNatTest, AConnectionIsHeldUntilItsDialThenCarriedBothWays) {
  auto first = translate(nat, tcpPacket(app, server, tcpflag::syn));
  ASSERT_EQ(first.outcome.verdict, TcpNat::Verdict::newFlow);
  const auto entry = first.outcome.entry;
  EXPECT_EQ(entry->key.destination, server);
  // A retransmitted SYN while the dial runs is held, not passed.
  EXPECT_EQ(translate(nat, tcpPacket(app, server, tcpflag::syn)).outcome.verdict, TcpNat::Verdict::drop);
  EXPECT_EQ(nat.readyBySource(v4("10.8.0.1", entry->syntheticPort)), nullptr);

  const Bytes syn = nat.markReady(entry, local.port);
  const auto toListener = parsePacket(syn);
  ASSERT_TRUE(toListener);
  EXPECT_EQ(toListener->source, v4("10.8.0.1", entry->syntheticPort));
  EXPECT_EQ(toListener->destination, local);
  EXPECT_EQ(nat.readyBySource(toListener->source), entry);
  // Only the flow's own listener speaks for it.
  EXPECT_EQ(translate(nat, tcpPacket(otherListener, toListener->source, tcpflag::syn | tcpflag::ack)).outcome.verdict,
            TcpNat::Verdict::drop);

  // The kernel's SYN-ACK goes back to the application as from the server.
  auto back = translate(nat, tcpPacket(local, toListener->source, tcpflag::syn | tcpflag::ack));
  EXPECT_EQ(back.outcome.verdict, TcpNat::Verdict::forward);
  EXPECT_EQ(back.info.source, server);
  EXPECT_EQ(back.info.destination, app);
  auto ack = translate(nat, tcpPacket(app, server, tcpflag::ack));
  EXPECT_EQ(ack.outcome.verdict, TcpNat::Verdict::forward);
  EXPECT_EQ(ack.info.source, toListener->source);
}

TEST_F(TcpNatTest, EachFlowReachesTheListenerThatItsDialNamed) {
  const IpEndpoint server2 = v4("192.0.2.11", 443);
  const auto first = translate(nat, tcpPacket(app, server, tcpflag::syn)).outcome.entry;
  const auto second = translate(nat, tcpPacket(app, server2, tcpflag::syn)).outcome.entry;
  EXPECT_EQ(parsePacket(nat.markReady(first, local.port))->destination, local);
  EXPECT_EQ(parsePacket(nat.markReady(second, otherListener.port))->destination, otherListener);
  EXPECT_EQ(translate(nat, tcpPacket(app, server, tcpflag::ack)).info.destination, local);
  EXPECT_EQ(translate(nat, tcpPacket(app, server2, tcpflag::ack)).info.destination, otherListener);
  const auto back = translate(nat, tcpPacket(otherListener, v4("10.8.0.1", second->syntheticPort), tcpflag::ack));
  EXPECT_EQ(back.outcome.verdict, TcpNat::Verdict::forward);
  EXPECT_EQ(back.info.source, server2);
}

TEST_F(TcpNatTest, PacketsOfUnknownConnectionsAreResetAndResetsDropped) {
  EXPECT_EQ(translate(nat, tcpPacket(app, server, tcpflag::ack)).outcome.verdict, TcpNat::Verdict::reset);
  EXPECT_EQ(translate(nat, tcpPacket(app, server, tcpflag::rst)).outcome.verdict, TcpNat::Verdict::drop);
  // The listener writing to a synthetic port nobody holds goes nowhere.
  EXPECT_EQ(translate(nat, tcpPacket(local, v4("10.8.0.1", 9999), tcpflag::ack)).outcome.verdict,
            TcpNat::Verdict::drop);
  IpEndpoint v6 = app;
  v6.version = 6;
  IpEndpoint v6server = server;
  v6server.version = 6;
  EXPECT_EQ(translate(nat, tcpPacket(v6, v6server, tcpflag::syn)).outcome.verdict, TcpNat::Verdict::reset)
      << "no IPv6 side: refused";
}

TEST_F(TcpNatTest, AFailedDialGivesBackTheSynAndForgetsTheConnection) {
  const auto entry = translate(nat, tcpPacket(app, server, tcpflag::syn)).outcome.entry;
  const Bytes syn = nat.remove(entry);
  EXPECT_EQ(parsePacket(syn)->destination, server);
  EXPECT_EQ(nat.size(), 0u);
}

TEST_F(TcpNatTest, ANewConnectionOnTheSamePortsAfterTheEndGetsItsOwnMapping) {
  const auto first = translate(nat, tcpPacket(app, server, tcpflag::syn)).outcome.entry;
  (void)nat.markReady(first, local.port);
  nat.markClosed(first);
  // While it lingers, its last packets still pass.
  EXPECT_EQ(translate(nat, tcpPacket(app, server, tcpflag::ack | tcpflag::fin)).outcome.verdict,
            TcpNat::Verdict::forward);
  const auto second = translate(nat, tcpPacket(app, server, tcpflag::syn)).outcome;
  ASSERT_EQ(second.verdict, TcpNat::Verdict::newFlow);
  EXPECT_NE(second.entry->syntheticPort, first->syntheticPort);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvless
