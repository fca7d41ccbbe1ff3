// Feeds arbitrary bytes to what the flow forwarder does with a packet from the TUN: the
// parser, the NAT table (whose rewrite must keep the packet parseable with the new
// endpoints), the reset built for it, and the VLESS response header reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>

#include "brelmvless/packet.h"
#include "brelmvless/tcp_nat.h"
#include "brelmvless/vless_handler.h"
#include "memory_connection.h"

namespace {

brelmvless::IpEndpoint v4(std::uint8_t last, std::uint16_t port) {
  brelmvless::IpEndpoint e;
  e.addr[0] = 10;
  e.addr[1] = 8;
  e.addr[3] = last;
  e.port = port;
  return e;
}

void responseHeader(const std::uint8_t* data, std::size_t size) {
  boost::asio::io_context io;
  auto inner = std::make_unique<brelmvless::testing::MemoryConnection>();
  inner->reads.emplace_back(data, data + size);
  auto conn = brelmvless::WrapReadConn(std::move(inner));
  boost::asio::co_spawn(
      io,
      [&]() -> boost::asio::awaitable<void> {
        std::uint8_t buffer[64];
        auto n = co_await conn->readSome(boost::asio::buffer(buffer));
        if (n && n.value() > size) std::abort();
      },
      boost::asio::detached);
  io.run();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  brelmvless::TcpNat nat(std::chrono::seconds(0));
  nat.setSide(4, {v4(2, 0), v4(1, 0)});
  std::vector<std::uint8_t> packet(data, data + size);
  const auto info = brelmvless::parsePacket(packet);
  responseHeader(data, size);
  if (!info) return 0;
  if (info->size > packet.size() || info->payloadOffset > info->size) std::abort();
  if (info->protocol != brelmvless::kProtocolTcp) return 0;
  (void)brelmvless::parsePacket(brelmvless::buildTcpReset(*info)).value();
  const auto outcome = nat.translate(packet, *info);
  if (outcome.verdict == brelmvless::TcpNat::Verdict::forward && !brelmvless::parsePacket(packet)) std::abort();
  if (outcome.entry) {
    // The held SYN, turned toward the listener, must still parse, and the reply to it must
    // come back to the application as from its destination.
    auto syn = nat.markReady(outcome.entry, 40000);
    const auto toListener = brelmvless::parsePacket(syn);
    if (!toListener) std::abort();
    auto reply = brelmvless::buildTcpReset(*toListener);
    const auto replyInfo = brelmvless::parsePacket(reply).value();
    if (nat.translate(reply, replyInfo).verdict != brelmvless::TcpNat::Verdict::forward) std::abort();
    if (brelmvless::parsePacket(reply)->source != info->destination) std::abort();
  }
  return 0;
}
