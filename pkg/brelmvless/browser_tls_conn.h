#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "browsertls/client_hello_template.h"
#include "browsertls/tls_stream.h"
#include "brelmvless/config.h"
#include "brelmvless/connection.h"
#include "brelmvless/result.h"
#include "brelmvless/tls_fragment_conn.h"

namespace brelmvless {

// A connection over browsertls: TLS 1.3 with a browser's ClientHello on a TCP socket whose first
// writes may be cut. Reads give 0 only at the end of the stream; closeWrite sends close_notify
// and reading goes on; close sends what it can without waiting.
class BrowserTlsConn final : public Connection {
 public:
  BrowserTlsConn(boost::asio::ip::tcp::socket socket, FragmentSettings fragment, browsertls::ClientConfig tls);

  // TCP to host:port within `limit`, then the handshake with the fingerprint of `fingerprintName`
  // (the transports' table), the ALPN list that browser offers for `alpn`, and the certificate
  // judged as `certificates` says, all within `limit`. A WebSocket on which the server took h2
  // (Firefox offers it) is dialled again offering http/1.1 alone, as Firefox retries it. The error
  // names the failed step.
  static boost::asio::awaitable<Result<std::unique_ptr<BrowserTlsConn>>> connect(
      const std::string& host, std::int64_t port, const std::string& serverName, browsertls::AlpnUse alpn,
      const std::string& fingerprintName, browsertls::CertificatePolicy certificates,
      std::chrono::steady_clock::duration limit);

  // Within `limit` (zero or less: 30 s); the error is the TLS layer's reason.
  boost::asio::awaitable<Status> handshake(std::chrono::steady_clock::duration limit);

  boost::asio::awaitable<Result<std::size_t>> readSome(boost::asio::mutable_buffer buffer) override;
  boost::asio::awaitable<Status> writeAll(boost::asio::const_buffer data) override;
  void close() override { closeWith({}); }
  // Sends `last` (when no write is under way) and close_notify as far as the socket takes them
  // at once, then closes the socket.
  void closeWith(std::span<const std::uint8_t> last);
  boost::asio::awaitable<Status> closeWrite() override;
  boost::asio::ip::tcp::socket* netSocket() override { return &m_tls.next_layer().socket(); }
  std::vector<std::uint8_t> xtlsDrainBuffered() override { return m_tls.engine().drainBuffered(); }
  // Bulk data goes out as several whole records in one socket write, not one write per record.
  std::size_t bulkWriteSize() const override { return kBulkWrite; }

  browsertls::ClientEngine& engine() { return m_tls.engine(); }
  const std::string& alpn() { return m_tls.engine().alpn(); }

 private:
  static constexpr std::size_t kBulkWrite = 4 * browsertls::kMaxPlaintext;

  std::string lastError(const boost::system::error_code& ec) const;

  browsertls::TlsStream<TlsFragmentConn> m_tls;
  bool m_closed = false;
  bool m_closeNotifySent = false;
  bool m_writing = false;
};

}  // namespace brelmvless
