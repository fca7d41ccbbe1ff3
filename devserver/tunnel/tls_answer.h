#pragma once

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>

#include <string>

namespace brelmvpn::devserver {

// A refusal with a JSON body on a tunnel port, after which the session closes.
inline boost::asio::awaitable<void> answerJson(boost::asio::ssl::stream<boost::asio::ip::tcp::socket>& stream,
                                               const std::string& status, const std::string& body) {
  const std::string text = "HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: " +
                           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
  co_await boost::asio::async_write(stream, boost::asio::buffer(text),
                                    boost::asio::as_tuple(boost::asio::use_awaitable));
}

// The server's TLS handshake and the request's header (at most 16 KiB) into `parser`; false when
// either fails and the session is over.
inline boost::asio::awaitable<bool> openTunnelSession(
    boost::asio::ssl::stream<boost::asio::ip::tcp::socket>& stream, boost::beast::flat_buffer& buffer,
    boost::beast::http::request_parser<boost::beast::http::empty_body>& parser) {
  constexpr auto kAsTuple = boost::asio::as_tuple(boost::asio::use_awaitable);
  if (auto [ec] = co_await stream.async_handshake(boost::asio::ssl::stream_base::server, kAsTuple); ec) co_return false;
  parser.header_limit(16 * 1024);
  auto [ec, n] = co_await boost::beast::http::async_read_header(stream, buffer, parser, kAsTuple);
  (void)n;
  co_return !ec;
}

}  // namespace brelmvpn::devserver
