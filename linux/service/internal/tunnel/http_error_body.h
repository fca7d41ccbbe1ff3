#pragma once

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/http/buffer_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>

#include <array>
#include <cstddef>
#include <string>

namespace brelmvpn::tunnel {

// At most `Limit` bytes of the body of a refusal whose header `parser` has read, for the error
// text; a broken or endless body ends the read early.
template <std::size_t Limit, class Stream, class Buffer>
boost::asio::awaitable<std::string> readErrorBody(
    Stream& stream, Buffer& buffer, boost::beast::http::response_parser<boost::beast::http::buffer_body>& parser) {
  std::string body;
  std::array<char, Limit> chunk{};
  while (!parser.is_done() && body.size() < Limit) {
    parser.get().body().data = chunk.data();
    parser.get().body().size = Limit - body.size();
    auto [ec, n] = co_await boost::beast::http::async_read(stream, buffer, parser,
                                                           boost::asio::as_tuple(boost::asio::use_awaitable));
    (void)n;
    body.append(chunk.data(), Limit - body.size() - parser.get().body().size);
    if (ec && ec != boost::beast::http::error::need_buffer) break;
  }
  co_return body;
}

}  // namespace brelmvpn::tunnel
