#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <cstdint>
#include <filesystem>
#include <string>

#include "tunnel/server_tun.h"
#include "tunnel/tls_listener.h"

namespace brelmvpn::devserver {

// What the CSTP answer hands the client.
struct CstpServerSettings {
  std::string cookie;   // the webvpn cookie a client must send
  std::string address;  // X-CSTP-Address
  std::string dns;      // X-CSTP-DNS
  int mtu = 1400;
  int dpdSeconds = 30;
};

// A BrelmConnect VPN server's direct CSTP port: TLS with the test CA's certificate,
// "CONNECT /CSCOSSLC/tunnel" with the webvpn cookie, the X-CSTP answer, then STF frames
// bridged to the server TUN device (DPD requests answered, keepalives ignored).
class CstpServer {
 public:
  CstpServer(boost::asio::io_context& io, const std::filesystem::path& certFile, const std::filesystem::path& keyFile,
             ServerTun& tun, CstpServerSettings settings);

  std::uint16_t listen(const boost::asio::ip::tcp::endpoint& at);

 private:
  boost::asio::awaitable<void> serve(boost::asio::ip::tcp::socket socket);

  ServerTun& m_tun;
  CstpServerSettings m_settings;
  TlsListener m_listener;
};

}  // namespace brelmvpn::devserver
