#include "brelmvless/browser_tls_conn.h"

#include <sys/socket.h>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include "browsertls/client_hello_template.h"
#include "browsertls/fingerprint.h"
#include "brelmvless/tcp_dial.h"
#include "brelmvless/with_timeout.h"

namespace brelmvless {

namespace asio = boost::asio;

BrowserTlsConn::BrowserTlsConn(asio::ip::tcp::socket socket, FragmentSettings fragment, browsertls::ClientConfig tls)
    : m_tls(std::move(tls), std::move(socket), std::move(fragment)) {}

asio::awaitable<Result<std::unique_ptr<BrowserTlsConn>>> BrowserTlsConn::connect(
    const std::string& host, std::int64_t port, const std::string& serverName, browsertls::AlpnUse alpn,
    const std::string& fingerprintName, browsertls::CertificatePolicy certificates,
    std::chrono::steady_clock::duration limit) {
  const auto fingerprint = browsertls::pickTLSFingerprint(fingerprintName);
  browsertls::ClientConfig tls;
  tls.serverName = serverName;
  tls.certificates = certificates;
  tls.sessions = &browsertls::SessionCache::process();
  try {
    tls.helloTemplate = browsertls::ClientHelloTemplate::forFingerprint(fingerprint);
    tls.helloTemplate.setAlpnFor(alpn);
  } catch (const std::exception& e) {
    co_return Error("ClientHello of " + browsertls::fingerprintName(fingerprint) + ": " + e.what());
  }
  const auto began = std::chrono::steady_clock::now();
  auto socket = co_await dialTcp(host, port, limit);
  if (!socket) co_return socket.error().wrapped("tcp dial " + joinHostPort(host, port));
  std::unique_ptr<BrowserTlsConn> conn;
  try {
    conn = std::make_unique<BrowserTlsConn>(std::move(socket.value()), FragmentSettings::none(), std::move(tls));
  } catch (const std::exception& e) {
    co_return Error("TLS client of " + browsertls::fingerprintName(fingerprint) + ": " + e.what());
  }
  // One limit for the dial and the handshake together.
  const auto left = limit - (std::chrono::steady_clock::now() - began);
  auto done = co_await conn->handshake(left > std::chrono::steady_clock::duration::zero() ? left
                                                                                          : std::chrono::milliseconds(1));
  if (!done) {
    conn->close();
    co_return done.error().wrapped("TLS handshake with " + serverName);
  }
  if (alpn == browsertls::AlpnUse::WebSocket && conn->alpn() == "h2") {
    conn->close();
    const auto rest = limit - (std::chrono::steady_clock::now() - began);
    co_return co_await connect(host, port, serverName, browsertls::AlpnUse::Http11Only, fingerprintName,
                               std::move(certificates), rest);
  }
  co_return std::move(conn);
}

asio::awaitable<Status> BrowserTlsConn::handshake(std::chrono::steady_clock::duration limit) {
  if (limit <= std::chrono::steady_clock::duration::zero()) limit = std::chrono::seconds(30);
  auto r = co_await withTimeout(m_tls.async_handshake(asio::as_tuple(asio::use_awaitable)), limit);
  if (!r) co_return Error("i/o timeout");
  if (const auto ec = std::get<0>(*r)) co_return Error(lastError(ec));
  co_return success();
}

std::string BrowserTlsConn::lastError(const boost::system::error_code& ec) const {
  return m_tls.lastError().empty() ? ec.message() : m_tls.lastError();
}

asio::awaitable<Result<std::size_t>> BrowserTlsConn::readSome(asio::mutable_buffer buffer) {
  auto [ec, n] = co_await m_tls.async_read_some(buffer, asio::as_tuple(asio::use_awaitable));
  if (ec == asio::error::eof) co_return std::size_t{0};
  if (ec) co_return Error(lastError(ec));
  co_return n;
}

asio::awaitable<Status> BrowserTlsConn::writeAll(asio::const_buffer data) {
  m_writing = true;
  auto [ec, n] = co_await asio::async_write(m_tls, data, asio::as_tuple(asio::use_awaitable));
  m_writing = false;
  if (ec) co_return Error(lastError(ec));
  co_return success();
}

asio::awaitable<Status> BrowserTlsConn::closeWrite() {
  if (m_closeNotifySent) co_return success();
  m_closeNotifySent = true;
  auto [ec] = co_await m_tls.async_shutdown(asio::as_tuple(asio::use_awaitable));
  if (ec) co_return Error(ec.message());
  co_return success();
}

void BrowserTlsConn::closeWith(std::span<const std::uint8_t> last) {
  if (m_closed) return;
  m_closed = true;
  auto& socket = m_tls.next_layer().socket();
  // A write under way owns the record stream: nothing may go between its records.
  if (m_tls.engine().handshakeComplete() && socket.is_open() && !m_closeNotifySent && !m_writing) {
    if (!last.empty()) (void)m_tls.engine().write(browsertls::ByteView(last.data(), last.size()));
    m_tls.engine().close();
    const auto out = m_tls.engine().takeOutput();
    // Best effort: never wait here; a full socket loses these bytes, not the close.
    [[maybe_unused]] const auto sent = ::send(socket.native_handle(), out.data(), out.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
  }
  m_tls.next_layer().close();
}

}  // namespace brelmvless
