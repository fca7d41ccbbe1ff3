#include "internal/tunnel/control_client.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <openssl/ssl.h>

#include "internal/mimicry/tls_config.h"

namespace brelmvpn::tunnel {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Stream = asio::ssl::stream<beast::tcp_stream>;
constexpr auto kTuple = asio::as_tuple(asio::use_awaitable);

struct Url {
  std::string host;
  std::string port;
  std::string authority;  // as written, for the Host header
  std::string target;
};

core::Result<Url> parseUrl(const std::string& url) {
  constexpr std::string_view scheme = "https://";
  const core::Error invalid("invalid URL \"" + url + "\"");
  if (url.rfind(scheme, 0) != 0) return invalid;
  const std::string rest = url.substr(scheme.size());
  const auto slash = rest.find('/');
  Url out;
  out.authority = rest.substr(0, slash);
  out.target = slash == std::string::npos ? "/" : rest.substr(slash);
  std::string_view hostPort = out.authority;
  out.port = "443";
  if (!hostPort.empty() && hostPort.front() == '[') {
    const auto close = hostPort.find(']');
    if (close == std::string_view::npos) return invalid;
    out.host = std::string(hostPort.substr(1, close - 1));
    if (close + 1 < hostPort.size()) {
      if (hostPort[close + 1] != ':') return invalid;
      out.port = std::string(hostPort.substr(close + 2));
    }
  } else {
    const auto colon = hostPort.find(':');
    if (colon != std::string_view::npos && hostPort.find(':', colon + 1) != std::string_view::npos) return invalid;
    out.host = std::string(hostPort.substr(0, colon));
    if (colon != std::string_view::npos) out.port = std::string(hostPort.substr(colon + 1));
  }
  if (out.host.empty() || out.port.empty() || out.port.find_first_not_of("0123456789") != std::string::npos) {
    return invalid;
  }
  return out;
}

std::string durationText(std::chrono::milliseconds d) {
  if (d.count() % 1000 == 0) return std::to_string(d.count() / 1000) + "s";
  return std::to_string(d.count()) + "ms";
}

struct Exchange {
  const Url& url;
  const std::string& method;
  const std::optional<std::string>& jsonBody;
  const std::optional<std::string>& bearer;
  Stream& stream;
  tcp::resolver& resolver;

  asio::awaitable<core::Result<ControlAnswer>> run() {
    auto [resolveError, endpoints] = co_await resolver.async_resolve(url.host, url.port, kTuple);
    if (resolveError) co_return core::Error("lookup " + url.host + ": " + resolveError.message());
    auto [connectError, endpoint] = co_await beast::get_lowest_layer(stream).async_connect(endpoints, kTuple);
    if (connectError) co_return core::Error("dial tcp " + url.authority + ": " + connectError.message());
    auto [handshakeError] = co_await stream.async_handshake(asio::ssl::stream_base::client, kTuple);
    if (handshakeError) {
      const std::string why = mimicry::TLSConfig::verifyFailure(stream.native_handle());
      co_return core::Error("tls handshake: " + (why.empty() ? handshakeError.message() : why));
    }

    http::request<http::string_body> req{method == "POST" ? http::verb::post : http::verb::get, url.target, 11};
    req.set(http::field::host, url.authority);
    if (bearer) req.set(http::field::authorization, "Bearer " + *bearer);
    if (jsonBody) {
      req.set(http::field::content_type, "application/json");
      req.body() = *jsonBody;
    }
    req.prepare_payload();
    auto [writeError, written] = co_await http::async_write(stream, req, kTuple);
    if (writeError) co_return core::Error("write request: " + writeError.message());

    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    parser.body_limit(ControlClient::kMaxBody);
    auto [readError, read] = co_await http::async_read(stream, buffer, parser, kTuple);
    if (readError) co_return core::Error("read answer: " + readError.message());
    co_return ControlAnswer{parser.get().result_int(), std::move(parser.get().body())};
  }
};

}  // namespace

core::Result<ControlAnswer> ControlClient::request(const std::string& method, const std::string& url,
                                                   const std::string& pin, const std::optional<std::string>& jsonBody,
                                                   const std::optional<std::string>& bearer) const {
  auto parsed = parseUrl(url);
  if (!parsed) return parsed.error();
  auto tls = mimicry::TLSConfig::create(parsed->host, parsed->host, pin, TLS1_2_VERSION, TLS1_3_VERSION, {},
                                        {"http/1.1"});
  if (!tls) return tls.error();
  auto ssl = tls->newConnection();
  if (!ssl) return ssl.error();

  asio::io_context io;
  Stream stream(io, *ssl);  // owns the SSL from here on
  tcp::resolver resolver(io);
  bool timedOut = false;
  asio::steady_timer deadline(io, m_timeout);
  deadline.async_wait([&](const boost::system::error_code& ec) {
    if (ec) return;
    timedOut = true;
    resolver.cancel();
    beast::get_lowest_layer(stream).socket().close();
  });

  std::optional<core::Result<ControlAnswer>> outcome;
  Exchange exchange{*parsed, method, jsonBody, bearer, stream, resolver};
  asio::co_spawn(
      io, [&]() -> asio::awaitable<void> { outcome = co_await exchange.run(); },
      [&](std::exception_ptr failure) {
        deadline.cancel();
        if (failure) outcome = core::Error("request failed unexpectedly");
      });
  io.run();
  if (timedOut && !outcome->ok()) return core::Error("request timed out after " + durationText(m_timeout));
  return std::move(*outcome);
}

}  // namespace brelmvpn::tunnel
