#include "brelmvless/tcp_dial.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "brelmvless/with_timeout.h"

namespace brelmvless {

namespace asio = boost::asio;
using asio::ip::tcp;

std::string joinHostPort(const std::string& host, std::int64_t port) {
  const bool v6 = host.find(':') != std::string::npos;
  return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

asio::awaitable<Result<tcp::socket>> dialTcp(const std::string& host, std::int64_t port,
                                             std::chrono::steady_clock::duration limit) {
  auto executor = co_await asio::this_coro::executor;
  const std::string endpoint = joinHostPort(host, port);
  auto attempt = [&]() -> asio::awaitable<Result<tcp::socket>> {
    tcp::resolver resolver(executor);
    auto [rec, results] =
        co_await resolver.async_resolve(host, std::to_string(port), asio::as_tuple(asio::use_awaitable));
    if (rec) co_return Error("dial tcp " + endpoint + ": lookup: " + rec.message());
    tcp::socket socket(executor);
    auto [cec, ep] = co_await asio::async_connect(socket, results, asio::as_tuple(asio::use_awaitable));
    if (cec) co_return Error("dial tcp " + endpoint + ": connect: " + cec.message());
    co_return std::move(socket);
  };
  auto socket = co_await withTimeout(attempt(), limit);
  if (!socket) co_return Error("dial tcp " + endpoint + ": i/o timeout");
  if (!*socket) co_return socket->error();
  socket->value().set_option(tcp::no_delay(true));
  co_return std::move(socket->value());
}

}  // namespace brelmvless
