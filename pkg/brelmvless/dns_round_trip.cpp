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
  auto written = co_await c.writeAll(asio::buffer(framed));
  if (!written) co_return written.error().wrapped("write");
  std::array<std::uint8_t, 2> len{};
  auto lengthRead = co_await readFull(c, asio::buffer(len));
  if (!lengthRead.error.empty()) co_return Error("read len: " + lengthRead.error);
  const std::size_t n = std::size_t{len[0]} << 8 | len[1];
  if (n == 0) co_return Error("bad response length 0");
  std::vector<std::uint8_t> body(n);
  auto bodyRead = co_await readFull(c, asio::buffer(body));
  if (!bodyRead.error.empty()) co_return Error("read body: " + bodyRead.error);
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
