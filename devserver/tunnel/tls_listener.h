#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>

#include "tunnel/tcp_listener.h"

namespace brelmvpn::devserver {

// A TCP listener with the test CA's server certificate whose connections each run `serve` as a
// coroutine of their own; the TLS handshake is the session's.
class TlsListener {
 public:
  using Serve = TcpListener::Serve;

  TlsListener(boost::asio::io_context& io, const std::filesystem::path& certFile, const std::filesystem::path& keyFile,
              Serve serve);

  // Binds now and returns the port; connections are served once the io_context runs.
  std::uint16_t listen(const boost::asio::ip::tcp::endpoint& at);
  boost::asio::ssl::context& tls() { return m_tls; }

 private:
  boost::asio::ssl::context m_tls{boost::asio::ssl::context::tls_server};
  TcpListener m_listener;
};

}  // namespace brelmvpn::devserver
