#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brelmvpn::devserver {

// The VPN server's end of the IP tunnels: an existing TUN device (made and addressed by whoever
// runs the devserver) whose packets go to the one client session attached last, and into which
// every session writes what its client sent. One client at a time, as a development peer needs.
class ServerTun {
 public:
  using Sink = std::function<void(std::vector<std::uint8_t> packet)>;

  // Attaches to the device `name` (no packet-information header); throws when it cannot.
  ServerTun(boost::asio::io_context& io, const std::string& name);

  // Packets read from the device go to `sink` until the returned id is detached.
  std::uint64_t attach(Sink sink);
  void detach(std::uint64_t id);
  // One packet into the device; a packet the device refuses is dropped.
  void write(const std::uint8_t* data, std::size_t size);

 private:
  boost::asio::awaitable<void> readLoop();

  boost::asio::posix::stream_descriptor m_device;
  Sink m_sink;
  std::uint64_t m_current = 0;
  std::uint64_t m_next = 0;
};

}  // namespace brelmvpn::devserver
