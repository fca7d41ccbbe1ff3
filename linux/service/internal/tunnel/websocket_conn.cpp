/*
 * Opens a TLS-protected WebSocket and wraps it as the byte stream that the header's read and write
 * templates run on. The dialing coroutine splits the URL, then resolves, connects, performs the
 * TLS handshake and finally the WebSocket upgrade; each step needs the one before it, and the
 * first failure ends the dial with an error. Only a fully opened stream is moved into a
 * WebSocketConn, together with the TLS context it was made from. Closing acts on the TCP socket
 * directly, below both protocol layers.
 */
#include "internal/tunnel/websocket_conn.h"

#include <openssl/x509v3.h>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <chrono>

#include "internal/core/logger.h"

namespace brelmvpn::tunnel {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using asio::ip::tcp;

// Applied twice: as one deadline over connect and TLS handshake, and again for the WebSocket
// upgrade.
constexpr auto kHandshakeTimeout = std::chrono::seconds(30);
constexpr std::size_t kBufferSize = 65536;

struct WssUrl {
  std::string host;
  std::string port = "443";
  std::string target = "/";
};

core::Result<WssUrl> parseWssUrl(const std::string& url) {
  constexpr std::string_view scheme = "wss://";
  if (url.compare(0, scheme.size(), scheme) != 0) return core::Error("malformed websocket URL " + url + ": want wss://");
  std::string rest = url.substr(scheme.size());
  WssUrl out;
  if (const auto slash = rest.find('/'); slash != std::string::npos) {
    out.target = rest.substr(slash);
    rest.resize(slash);
  }
  // An IPv6 host has colons of its own, so its brackets mark where it ends: "[::1]:8443" gives
  // "::1" and "8443". Anything but a colon after the closing bracket is an error.
  if (!rest.empty() && rest.front() == '[') {
    const auto close = rest.find(']');
    if (close == std::string::npos) return core::Error("malformed websocket URL " + url + ": unclosed [");
    out.host = rest.substr(1, close - 1);
    if (close + 1 < rest.size()) {
      if (rest[close + 1] != ':') return core::Error("malformed websocket URL " + url);
      out.port = rest.substr(close + 2);
    }
  } else if (const auto colon = rest.rfind(':'); colon != std::string::npos) {
    out.host = rest.substr(0, colon);
    out.port = rest.substr(colon + 1);
  } else {
    out.host = rest;
  }
  if (out.host.empty() || out.port.empty()) return core::Error("malformed websocket URL " + url + ": no host");
  return out;
}

bool isIPLiteral(const std::string& host) {
  boost::system::error_code ec;
  asio::ip::make_address(host, ec);
  return !ec;
}

}  // namespace

// The connection shares ownership of the TLS context. It is declared before the stream in the
// class, so it is destroyed after it.
WebSocketConn::WebSocketConn(std::shared_ptr<asio::ssl::context> tls, Socket socket)
    : m_tls(std::move(tls)), m_ws(std::move(socket)) {}

// May be called repeatedly, as a closed socket returns at once. Operations still pending on the
// socket finish with an error. The socket has no lock of its own, so this must not run at the same
// time as other work on the stream.
void WebSocketConn::Close() {
  auto& socket = beast::get_lowest_layer(m_ws).socket();
  if (!socket.is_open()) return;
  BRELM_LOG("[WebSocketConn] Closing");
  boost::system::error_code ignored;
  socket.close(ignored);
}

// With the error code overload, an unconnected socket gives a default endpoint instead of an
// exception.
tcp::endpoint WebSocketConn::RemoteAddr() const {
  boost::system::error_code ec;
  return beast::get_lowest_layer(m_ws).socket().remote_endpoint(ec);
}

void WebSocketConn::logSkipped() const {
  BRELM_LOG("[WebSocketConn] Skipping non-binary frame type %d", 1);
}

// Takes the URL by value because the coroutine may be suspended long after the caller's string is
// gone.
asio::awaitable<core::Result<std::unique_ptr<WebSocketConn>>> NewWebSocketConn(asio::any_io_executor ex,
                                                                                std::string url) {
  BRELM_LOG("[WebSocketConn] Dialing %s", url.c_str());
  auto failed = [](const std::string& why) -> core::Result<std::unique_ptr<WebSocketConn>> {
    BRELM_LOG("[WebSocketConn] Dial failed: %s", why.c_str());
    return core::Error(why);
  };
  auto parsed = parseWssUrl(url);
  if (!parsed) co_return failed(parsed.error().message());
  const WssUrl where = *parsed;

  auto tls = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_client);
  tls->set_default_verify_paths();
  tls->set_verify_mode(asio::ssl::verify_peer);

  WebSocketConn::Socket ws(ex, *tls);
  auto& tcpStream = beast::get_lowest_layer(ws);
  // The deadline counts from here and is not renewed per step: if the lookup takes 10 s, connect
  // and TLS share the remaining 20 s.
  tcpStream.expires_after(kHandshakeTimeout);

  tcp::resolver resolver(ex);
  auto [resolveError, endpoints] =
      co_await resolver.async_resolve(where.host, where.port, asio::as_tuple(asio::use_awaitable));
  if (resolveError) co_return failed("lookup " + where.host + ": " + resolveError.message());
  auto [connectError, peer] = co_await tcpStream.async_connect(endpoints, asio::as_tuple(asio::use_awaitable));
  if (connectError) co_return failed("dial tcp " + where.host + ":" + where.port + ": " + connectError.message());
  (void)peer;
  tcpStream.socket().set_option(tcp::no_delay(true));

  SSL* ssl = ws.next_layer().native_handle();
  X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
  // Verifying the peer checks only the certificate chain, so the expected identity must be set as
  // well, and before the handshake that uses it. An IP literal is matched against the
  // certificate's address entries and sends no SNI, which carries host names only.
  if (isIPLiteral(where.host)) {
    X509_VERIFY_PARAM_set1_ip_asc(param, where.host.c_str());
  } else {
    SSL_set_tlsext_host_name(ssl, where.host.c_str());
    X509_VERIFY_PARAM_set1_host(param, where.host.c_str(), 0);
  }
  auto [tlsError] =
      co_await ws.next_layer().async_handshake(asio::ssl::stream_base::client, asio::as_tuple(asio::use_awaitable));
  if (tlsError) co_return failed("tls handshake with " + where.host + ": " + tlsError.message());

  // The WebSocket layer runs its own timers from here on. Left active, the TCP deadline would
  // later cut off a connection that works.
  tcpStream.expires_never();
  websocket::stream_base::timeout timeouts = websocket::stream_base::timeout::suggested(beast::role_type::client);
  timeouts.handshake_timeout = kHandshakeTimeout;
  ws.set_option(timeouts);
  ws.set_option(websocket::stream_base::decorator([](websocket::request_type& req) {
    req.set(beast::http::field::user_agent, "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36");
  }));
  // Together these keep one write as one unfragmented binary message. The read limit of 0 means no
  // limit on message size; reads take a message in pieces, so a large one need not fit in memory.
  ws.binary(true);
  ws.auto_fragment(false);
  ws.write_buffer_bytes(kBufferSize);
  ws.read_message_max(0);

  websocket::response_type answer;
  // The default port is left out of the Host header, so port 443 gives "host" and 8443 gives
  // "host:8443".
  const std::string hostHeader = where.port == "443" ? where.host : where.host + ":" + where.port;
  auto [wsError] = co_await ws.async_handshake(answer, hostHeader, where.target, asio::as_tuple(asio::use_awaitable));
  if (wsError) {
    if (answer.result_int() != 0) {
      BRELM_LOG("[WebSocketConn] Dial failed (HTTP %u): %s", answer.result_int(), wsError.message().c_str());
      co_return core::Error("websocket: bad handshake (HTTP " + std::to_string(answer.result_int()) + ")");
    }
    co_return failed("websocket handshake: " + wsError.message());
  }
  BRELM_LOG("[WebSocketConn] Connected to CDN via WebSocket");
  co_return std::make_unique<WebSocketConn>(std::move(tls), std::move(ws));
}

}  // namespace brelmvpn::tunnel
