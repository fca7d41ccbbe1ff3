#include "brelmvless/dns_round_trip.h"

#include <array>
#include <chrono>

#include "brelmvless/with_timeout.h"

namespace brelmvless {

namespace asio = boost::asio;

namespace {

constexpr auto kDialLimit = std::chrono::seconds(10);
constexpr auto kExchangeLimit = std::chrono::seconds(8);

asio::awaitable<Result<std::vector<std::uint8_t>>> exchange(Connection& c, std::span<const std::uint8_t> query) {
  const auto framed = lengthPrefixed(query);
  if (auto w = co_await c.writeAll(asio::buffer(framed)); !w) co_return w.error().wrapped("write");
  std::array<std::uint8_t, 2> len{};
  if (auto r = co_await readFull(c, asio::buffer(len)); !r.error.empty()) co_return Error("read len: " + r.error);
  const std::size_t n = std::size_t{len[0]} << 8 | len[1];
  if (n == 0) co_return Error("bad response length 0");
  std::vector<std::uint8_t> body(n);
  if (auto r = co_await readFull(c, asio::buffer(body)); !r.error.empty()) co_return Error("read body: " + r.error);
  co_return body;
}

}  // namespace

asio::awaitable<Result<std::vector<std::uint8_t>>> dnsTCPRoundTrip(const DialFunc& dial, const std::string& destination,
                                                                    std::span<const std::uint8_t> query) {
  auto dialed = co_await withTimeout(dial("tcp", destination, kDialLimit), kDialLimit);
  if (!dialed) co_return Error("dial: i/o timeout");
  if (!*dialed) co_return dialed->error().wrapped("dial");
  Connection& c = *dialed->value();
  auto reply = co_await withTimeout(exchange(c, query), kExchangeLimit);
  c.close();
  if (!reply) co_return Error("read len: i/o timeout");
  co_return std::move(*reply);
}

}  // namespace brelmvless
