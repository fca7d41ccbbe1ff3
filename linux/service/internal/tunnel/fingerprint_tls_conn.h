#pragma once

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <chrono>
#include <memory>
#include <string>

#include "browsertls/tls_stream.h"
#include "internal/core/result.h"

namespace brelmvpn::tunnel {

struct FingerprintTLSOptions {
  std::string sni;          // the name sent; never the one checked
  std::string profileName;  // picks the browser whose ClientHello is sent
  std::string verifyHost;   // the server actually dialled: names are checked against it
  std::string spkiPin;      // standard base64; when set only the leaf key counts
  std::chrono::milliseconds timeout{0};  // 0: no deadline on the handshake
};

// The client settings of a fingerprinted connection: the profile's browser ClientHello as it
// is (versions, suites, extensions, ALPN), the SNI and the certificate check.
browsertls::ClientConfig fingerprintClientConfig(const FingerprintTLSOptions& options);
// "TLS handshake (profile P, fingerprint Chrome 120): cause".
core::Error fingerprintHandshakeError(const FingerprintTLSOptions& options, const std::string& cause);

// Runs the TLS client handshake over `conn` with the profile's browser ClientHello and returns
// the connection. On failure the connection is closed (dropped with the stream).
template <class NextLayer>
boost::asio::awaitable<core::Result<std::unique_ptr<browsertls::TlsStream<NextLayer>>>> NewFingerprintTLSConn(
    NextLayer conn, FingerprintTLSOptions options) {
  using namespace boost::asio::experimental::awaitable_operators;
  auto stream = std::make_unique<browsertls::TlsStream<NextLayer>>(fingerprintClientConfig(options), std::move(conn));
  boost::system::error_code ec;
  bool timedOut = false;
  if (options.timeout.count() > 0) {
    boost::asio::steady_timer deadline(co_await boost::asio::this_coro::executor, options.timeout);
    auto raced = co_await (stream->async_handshake(boost::asio::as_tuple(boost::asio::use_awaitable)) ||
                           deadline.async_wait(boost::asio::as_tuple(boost::asio::use_awaitable)));
    if (raced.index() == 0) {
      ec = std::get<0>(std::get<0>(raced));
    } else {
      timedOut = true;
    }
  } else {
    std::tie(ec) = co_await stream->async_handshake(boost::asio::as_tuple(boost::asio::use_awaitable));
  }
  if (timedOut) {
    co_return fingerprintHandshakeError(options, "timed out after " + std::to_string(options.timeout.count()) + "ms");
  }
  if (ec) {
    const std::string cause = stream->lastError().empty() ? ec.message() : stream->lastError();
    co_return fingerprintHandshakeError(options, cause);
  }
  co_return std::move(stream);
}

}  // namespace brelmvpn::tunnel
