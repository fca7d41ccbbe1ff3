#include "tunnel/ossh_front.h"

#include "core/as_tuple.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include <array>
#include <iostream>
#include <optional>
#include <vector>

#include "ossh/ossh_keys.h"

namespace brelmvpn::devserver {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
constexpr auto kPreambleTimeout = std::chrono::seconds(30);

std::uint32_t bigEndian32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Copies one direction, XORing every byte with that direction's keystream.
asio::awaitable<void> pump(tcp::socket& from, tcp::socket& to, ossh::Keystream& keystream) {
  std::vector<std::uint8_t> buffer(65536);
  for (;;) {
    auto [ec, n] = co_await from.async_read_some(asio::buffer(buffer), kAsTuple);
    if (n > 0) {
      keystream.apply(buffer.data(), n);
      auto [wec, written] = co_await asio::async_write(to, asio::buffer(buffer.data(), n), kAsTuple);
      if (wec) co_return;
    }
    if (ec) co_return;
  }
}

struct Keystreams {
  std::optional<ossh::Keystream> fromClient;
  std::optional<ossh::Keystream> toClient;
};

}  // namespace

OsshFront::OsshFront(asio::io_context& io, std::string keyword, tcp::endpoint origin)
    : m_io(io),
      m_keyword(std::move(keyword)),
      m_origin(std::move(origin)),
      m_listener(io, [this](tcp::socket socket) { return serve(std::move(socket)); }) {}

OsshFront::~OsshFront() { m_derive.join(); }

std::uint16_t OsshFront::listen(const tcp::endpoint& at) { return m_listener.listen(at); }

asio::awaitable<void> OsshFront::serve(tcp::socket client) {
  using namespace asio::experimental::awaitable_operators;
  std::array<std::uint8_t, ossh::kPreambleHeadSize> head{};
  asio::steady_timer deadline(m_io, kPreambleTimeout);
  auto read = co_await (asio::async_read(client, asio::buffer(head), kAsTuple) ||
                        deadline.async_wait(asio::use_awaitable));
  if (read.index() == 1 || std::get<0>(std::get<0>(read))) co_return;

  Keystreams keys;
  const std::span<const std::uint8_t, ossh::kSeedSize> seed(head.data(), ossh::kSeedSize);
  co_await asio::co_spawn(
      m_derive,
      [&]() -> asio::awaitable<void> {
        auto c2s = ossh::deriveKey(seed, m_keyword, ossh::kClientToServer);
        auto s2c = ossh::deriveKey(seed, m_keyword, ossh::kServerToClient);
        if (c2s) keys.fromClient = ossh::Keystream::create(*c2s);
        if (s2c) keys.toClient = ossh::Keystream::create(*s2c);
        co_return;
      },
      asio::use_awaitable);
  if (!keys.fromClient || !keys.toClient) {
    std::cerr << "devserver: ossh: key derivation failed\n";
    co_return;
  }

  keys.fromClient->apply(head.data() + ossh::kSeedSize, 8);
  const std::uint32_t magic = bigEndian32(head.data() + ossh::kSeedSize);
  const std::uint32_t padding = bigEndian32(head.data() + ossh::kSeedSize + 4);
  if (magic != ossh::kMagic || padding > ossh::kMaxPadding) {
    std::cerr << "devserver: ossh: preamble does not match the keyword, closing\n";
    co_return;
  }
  std::vector<std::uint8_t> pad(padding);
  auto padded = co_await (asio::async_read(client, asio::buffer(pad), kAsTuple) ||
                          deadline.async_wait(asio::use_awaitable));
  if (padded.index() == 1 || std::get<0>(std::get<0>(padded))) co_return;
  keys.fromClient->apply(pad.data(), pad.size());
  deadline.cancel();

  tcp::socket origin(m_io);
  auto [ec] = co_await origin.async_connect(m_origin, kAsTuple);
  if (ec) {
    std::cerr << "devserver: ossh: origin " << m_origin << " unreachable: " << ec.message() << "\n";
    co_return;
  }
  // A relay sends what it has at once: a short write held back for Nagle's algorithm waits for the peer's
  // delayed acknowledgement, which stood in every round trip of the SSH session inside (about 3 ms a ping
  // in the lab) and stalled iperf3's control messages until its server reset them.
  boost::system::error_code ignored;
  client.set_option(tcp::no_delay(true), ignored);
  origin.set_option(tcp::no_delay(true), ignored);
  std::cerr << "devserver: ossh connection relayed to " << m_origin << "\n";
  co_await (pump(client, origin, *keys.fromClient) || pump(origin, client, *keys.toClient));
}

}  // namespace brelmvpn::devserver
