#include "tunnel/server_tun.h"

#include <fcntl.h>
#include <linux/if.h>
#include <linux/if_tun.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <array>
#include <cstring>
#include <iostream>
#include <stdexcept>

namespace brelmvpn::devserver {
namespace {

namespace asio = boost::asio;

// Packets read one after the other without going back to the event loop.
constexpr int kDrainPackets = 63;

int openTun(const std::string& name) {
  const int fd = ::open("/dev/net/tun", O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open /dev/net/tun: " + std::string(std::strerror(errno)));
  ifreq ifr{};
  ifr.ifr_flags = IFF_TUN | IFF_NO_PI;
  std::strncpy(ifr.ifr_name, name.c_str(), IFNAMSIZ - 1);
  if (::ioctl(fd, TUNSETIFF, &ifr) < 0) {
    const std::string why = std::strerror(errno);
    ::close(fd);
    throw std::runtime_error("cannot attach to TUN device " + name + ": " + why);
  }
  return fd;
}

}  // namespace

ServerTun::ServerTun(asio::io_context& io, const std::string& name) : m_device(io, openTun(name)) {
  // The loop only ends with the io_context; a read error ends it with a line on stderr.
  asio::co_spawn(io, readLoop(), asio::detached);
}

std::uint64_t ServerTun::attach(Sink sink) {
  m_sink = std::move(sink);
  m_current = ++m_next;
  return m_current;
}

void ServerTun::detach(std::uint64_t id) {
  if (id != m_current) return;
  m_sink = nullptr;
  m_current = 0;
}

void ServerTun::write(const std::uint8_t* data, std::size_t size) {
  if (::write(m_device.native_handle(), data, size) < 0) {
    std::cerr << "devserver: TUN write dropped a packet: " << std::strerror(errno) << "\n";
  }
}

asio::awaitable<void> ServerTun::readLoop() {
  std::array<std::uint8_t, 65536> buffer{};
  for (;;) {
    auto [ec, n] = co_await m_device.async_read_some(asio::buffer(buffer), asio::as_tuple(asio::use_awaitable));
    if (ec) {
      if (ec != asio::error::operation_aborted) std::cerr << "devserver: TUN read failed: " << ec.message() << "\n";
      co_return;
    }
    const auto deliver = [&](std::size_t size) {
      if (m_sink) m_sink(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(size)));
    };
    deliver(n);
    // The packets already waiting go out before the session's writer runs, so it writes them together.
    for (int more = 0; more < kDrainPackets; ++more) {
      const ssize_t got = ::read(m_device.native_handle(), buffer.data(), buffer.size());
      if (got <= 0) break;
      deliver(static_cast<std::size_t>(got));
    }
  }
}

}  // namespace brelmvpn::devserver
