#pragma once

#include <boost/asio/awaitable.hpp>

#include <memory>
#include <vector>

#include "brelmvless/browser_tls_conn.h"
#include "brelmvless/config.h"
#include "brelmvless/connection.h"
#include "brelmvless/reality_session.h"
#include "brelmvless/result.h"
#include "brelmvless/tls_fragment_conn.h"

namespace brelmvless {

// The client side of REALITY: TLS 1.3 with a browser's ClientHello whose session id carries the
// sealed authentication block, accepted only when the server's certificate carries the keyed
// proof. Every other certificate check is off; the proof is the only one.
class RealityConn final : public Connection {
 public:
  // Runs the handshake over the TCP socket, its first writes cut as `fragment` says. On failure
  // the error is the handshake's and the socket is closed with the attempt.
  static boost::asio::awaitable<Result<std::unique_ptr<RealityConn>>> NewRealityConn(
      boost::asio::ip::tcp::socket socket, FragmentSettings fragment, const Config& config);

  boost::asio::awaitable<Result<std::size_t>> readSome(boost::asio::mutable_buffer buffer) override {
    return m_tls.readSome(buffer);
  }
  boost::asio::awaitable<Status> writeAll(boost::asio::const_buffer data) override { return m_tls.writeAll(data); }
  // Queues the closing alert, sends it if the socket takes it at once, and closes the socket.
  void close() override { m_tls.close(); }
  // Sends close_notify: the TLS way to end one direction; reading goes on.
  boost::asio::awaitable<Status> closeWrite() override { return m_tls.closeWrite(); }
  boost::asio::ip::tcp::socket* netSocket() override { return m_tls.netSocket(); }
  std::vector<std::uint8_t> xtlsDrainBuffered() override { return m_tls.xtlsDrainBuffered(); }
  std::size_t bulkWriteSize() const override { return m_tls.bulkWriteSize(); }

  bool verified() const { return m_reality.verified(); }

 private:
  RealityConn(boost::asio::ip::tcp::socket socket, FragmentSettings fragment, browsertls::ClientConfig tls,
              RealitySession reality);
  boost::asio::awaitable<Status> handshake(const Config& config);

  BrowserTlsConn m_tls;
  RealitySession m_reality;  // the engine's certificate check points here
};

}  // namespace brelmvless
