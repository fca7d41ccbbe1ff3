#include "core/http_server.h"

#include "core/as_tuple.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include <iostream>
#include <iterator>
#include <type_traits>

namespace brelmvpn::devserver {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::ip::tcp;

namespace {

void logFailure(std::exception_ptr e) {
  if (!e) return;
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    std::cerr << "devserver: connection failed: " << ex.what() << "\n";
  }
}

bool isParseError(const boost::system::error_code& ec) {
  return ec.category() == http::make_error_code(http::error::bad_target).category() &&
         ec != http::error::end_of_stream && ec != http::error::partial_message;
}

unsigned statusForParseError(const boost::system::error_code& ec) {
  if (ec == http::error::body_limit) return 413;
  if (ec == http::error::header_limit) return 431;
  return 400;
}
}  // namespace

HttpServer::HttpServer(asio::io_context& io, Handler handler) : m_io(io), m_handler(std::move(handler)) {}

std::uint16_t HttpServer::listenPlain(const tcp::endpoint& at) {
  auto listener = std::make_unique<Listener>(Listener{tcp::acceptor(m_io, at, true), nullptr});
  const auto port = listener->acceptor.local_endpoint().port();
  m_listeners.push_back(std::move(listener));
  return port;
}

std::uint16_t HttpServer::listenTls(const tcp::endpoint& at, const std::filesystem::path& certFile,
                                    const std::filesystem::path& keyFile) {
  auto tls = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_server);
  tls->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                   asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1);
  tls->use_certificate_chain_file(certFile.string());
  tls->use_private_key_file(keyFile.string(), asio::ssl::context::pem);
  auto listener = std::make_unique<Listener>(Listener{tcp::acceptor(m_io, at, true), std::move(tls)});
  const auto port = listener->acceptor.local_endpoint().port();
  m_listeners.push_back(std::move(listener));
  return port;
}

void HttpServer::setUpgradeHandler(std::string path, UpgradeHandler handler) {
  m_upgradeHandlers[std::move(path)] = std::move(handler);
}

void HttpServer::start() {
  for (auto& l : m_listeners) asio::co_spawn(m_io, acceptLoop(*l), logFailure);
}

void HttpServer::stop() {
  for (auto& l : m_listeners) {
    boost::system::error_code ignored;
    l->acceptor.close(ignored);
  }
}

asio::awaitable<void> HttpServer::acceptLoop(Listener& listener) {
  for (;;) {
    auto [ec, socket] = co_await listener.acceptor.async_accept(kAsTuple);
    if (ec == asio::error::operation_aborted || !listener.acceptor.is_open()) co_return;
    if (ec) continue;  // e.g. out of descriptors: keep accepting
    if (listener.tls) {
      asio::co_spawn(m_io, runTls(std::move(socket), listener.tls), logFailure);
    } else {
      asio::co_spawn(m_io, runPlain(std::move(socket)), logFailure);
    }
  }
}

asio::awaitable<void> HttpServer::runPlain(tcp::socket socket) {
  beast::tcp_stream stream(std::move(socket));
  const bool handedOver = co_await serve(stream, stream);
  if (handedOver) co_return;
  boost::system::error_code ignored;
  stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
}

asio::awaitable<void> HttpServer::runTls(tcp::socket socket, std::shared_ptr<asio::ssl::context> tls) {
  beast::ssl_stream<beast::tcp_stream> stream(beast::tcp_stream(std::move(socket)), *tls);
  auto& tcp = beast::get_lowest_layer(stream);
  tcp.expires_after(kIoTimeout);
  auto [ec] = co_await stream.async_handshake(asio::ssl::stream_base::server, kAsTuple);
  if (ec) co_return;
  co_await serve(stream, tcp);
  tcp.expires_after(std::chrono::seconds(5));
  co_await stream.async_shutdown(kAsTuple);
}

template <class Stream>
asio::awaitable<bool> HttpServer::serve(Stream& stream, beast::tcp_stream& tcp) {
  beast::flat_buffer buffer;
  for (;;) {
    http::request_parser<http::string_body> parser;
    parser.header_limit(kMaxHeaderBytes);
    parser.body_limit(kMaxBody);
    std::optional<unsigned> reject;

    tcp.expires_after(kIoTimeout);
    auto [headerEc, headerBytes] = co_await http::async_read_header(stream, buffer, parser, kAsTuple);
    if (headerEc) {
      if (!isParseError(headerEc)) co_return false;  // closed, reset or timed out
      reject = statusForParseError(headerEc);
    } else if (static_cast<std::size_t>(std::distance(parser.get().begin(), parser.get().end())) > kMaxHeaderCount) {
      reject = 431;
    } else {
      tcp.expires_after(kIoTimeout);
      if (beast::iequals(parser.get()[http::field::expect], "100-continue")) {
        http::response<http::empty_body> proceed{http::status::continue_, 11};
        auto [continueEc, continueBytes] = co_await http::async_write(stream, proceed, kAsTuple);
        if (continueEc) co_return false;
      }
      auto [bodyEc, bodyBytes] = co_await http::async_read(stream, buffer, parser, kAsTuple);
      if (bodyEc) {
        if (!isParseError(bodyEc)) co_return false;
        reject = statusForParseError(bodyEc);
      }
    }

    Response res;
    bool keepAlive = false;
    std::string method = "-";
    std::string path = "-";
    if (reject) {
      const char* detail = *reject == 413 ? "Request body too large"
                           : *reject == 431 ? "Request headers too large"
                                            : "Malformed request";
      res = errorResponse(*reject, detail, *reject == 400 ? "bad_request" : "too_large");
    } else {
      Request req = parser.release();
      keepAlive = req.keep_alive();
      method = std::string(req.method_string());
      const std::string_view target(req.target().data(), req.target().size());
      path = std::string(target.substr(0, target.find('?')));
      if constexpr (std::is_same_v<Stream, beast::tcp_stream>) {
        const auto upgrade = m_upgradeHandlers.find(path);
        if (upgrade != m_upgradeHandlers.end() && beast::websocket::is_upgrade(req)) {
          std::cerr << "devserver: " << method << " " << path << " upgrade\n";
          tcp.expires_never();
          co_await upgrade->second(std::move(stream), std::move(req));
          co_return true;
        }
      }
      try {
        res = co_await m_handler(std::move(req));
      } catch (const std::exception& e) {
        std::cerr << "devserver: " << method << " " << path << " failed: " << e.what() << "\n";
        res = errorResponse(500, "Internal server error", "internal_error");
      }
    }
    // One line per request; never headers, query or body, which may carry credentials.
    std::cerr << "devserver: " << method << " " << path << " " << res.result_int() << "\n";
    res.keep_alive(keepAlive);
    res.prepare_payload();
    if (res.find(kStreamWithoutLengthHeader) != res.end()) {
      res.erase(kStreamWithoutLengthHeader);
      res.chunked(true);
    }
    tcp.expires_after(kIoTimeout);
    auto [writeEc, written] = co_await http::async_write(stream, res, kAsTuple);
    if (writeEc || !keepAlive) co_return false;
  }
}

}  // namespace brelmvpn::devserver
