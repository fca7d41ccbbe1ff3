#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <cstdint>
#include <filesystem>

#include "tunnel/tls_listener.h"

namespace brelmvpn::devserver {

// A CDN front as the tunnel's CDN mode sees it: a "wss" listener whose binary messages are the
// bytes of a TCP connection to the upgrade tunnel's port (the client's TLS runs inside them).
class WssFront {
 public:
  WssFront(boost::asio::io_context& io, const std::filesystem::path& certFile, const std::filesystem::path& keyFile,
           boost::asio::ip::tcp::endpoint origin);

  std::uint16_t listen(const boost::asio::ip::tcp::endpoint& at);

 private:
  boost::asio::awaitable<void> serve(boost::asio::ip::tcp::socket socket);

  boost::asio::io_context& m_io;
  boost::asio::ip::tcp::endpoint m_origin;
  TlsListener m_listener;
};

}  // namespace brelmvpn::devserver
