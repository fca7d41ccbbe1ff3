#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/thread_pool.hpp>

#include <cstdint>
#include <string>

#include "tunnel/tcp_listener.h"

namespace brelmvpn::devserver {

// The server side of obfuscated SSH in front of an SSH server, as a VPN server runs it: reads
// the client's seed, derives both keystreams from the keyword (pkg/ossh), checks the magic value,
// drops the padding and relays to the origin with both directions XORed for the whole
// connection. A connection whose magic does not match is closed without a byte sent.
class OsshFront {
 public:
  OsshFront(boost::asio::io_context& io, std::string keyword, boost::asio::ip::tcp::endpoint origin);
  ~OsshFront();

  // Binds now and returns the port; connections are served once the io_context runs.
  std::uint16_t listen(const boost::asio::ip::tcp::endpoint& at);

 private:
  boost::asio::awaitable<void> serve(boost::asio::ip::tcp::socket client);

  boost::asio::io_context& m_io;
  std::string m_keyword;
  boost::asio::ip::tcp::endpoint m_origin;
  TcpListener m_listener;
  // The two Argon2id runs of 64 MiB each stay off the I/O thread.
  boost::asio::thread_pool m_derive{1};
};

}  // namespace brelmvpn::devserver
