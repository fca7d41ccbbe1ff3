#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ip/udp.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>

#include "core/json_reply.h"
#include "tunnel/server_tun.h"
#include "tunnel/tls_listener.h"

namespace brelmvpn::devserver {

// The server side of the HTTPS upgrade tunnel, as a VPN server answers it: a TLS listener
// (ALPN http/1.1) that takes "POST /vpn/tunnel" or "/brelmconnect/tunnel" with a bearer token,
// answers 200 and then bridges each 2-byte length frame to one UDP datagram to the WireGuard
// port, and each datagram back into a frame. Any other request on the port (the server's
// control plane) is read whole and answered by `other`, one request per connection.
// With a server TUN device, "/brelmconnect/tunnel" carries raw IP packets to and from it instead.
class UpgradeTunnelServer {
 public:
  using Handler = std::function<boost::asio::awaitable<Response>(Request)>;

  UpgradeTunnelServer(boost::asio::io_context& io, const std::filesystem::path& certFile,
                      const std::filesystem::path& keyFile, boost::asio::ip::udp::endpoint wireGuard, Handler other,
                      ServerTun* tun = nullptr);

  std::uint16_t listen(const boost::asio::ip::tcp::endpoint& at);

 private:
  boost::asio::awaitable<void> serve(boost::asio::ip::tcp::socket socket);

  boost::asio::io_context& m_io;
  boost::asio::ip::udp::endpoint m_wireGuard;
  Handler m_other;
  ServerTun* m_tun;
  TlsListener m_listener;
};

}  // namespace brelmvpn::devserver
