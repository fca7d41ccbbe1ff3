#include "internal/tunnel/local_udp_proxy.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "internal/core/logger.h"
#include "internal/tunnel/udp_socket_buffers.h"

namespace brelmvpn::tunnel {

LocalUdpProxy::LocalUdpProxy(std::string listenAddr, int listenPort, std::shared_ptr<HttpsTunnel> tunnel)
    : m_listenAddr(std::move(listenAddr)), m_listenPort(listenPort), m_tunnel(std::move(tunnel)) {}

LocalUdpProxy::~LocalUdpProxy() {
  Stop();
  if (m_conn >= 0) ::close(m_conn);
  if (m_wake >= 0) ::close(m_wake);
}

std::string LocalUdpProxy::Endpoint() const { return m_listenAddr + ":" + std::to_string(m_listenPort); }

core::Result<void> LocalUdpProxy::Start() {
  auto failed = [this](const std::string& why) {
    return core::Error("failed to listen on " + Endpoint() + ": " + why);
  };
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(m_listenPort));
  if (::inet_pton(AF_INET, m_listenAddr.c_str(), &addr.sin_addr) != 1) return failed("not an IPv4 address");
  m_conn = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (m_conn < 0) return failed(std::strerror(errno));
  // wireguard-go sends a burst of datagrams at once.
  if (!SetUdpSocketBuffers(m_conn)) BRELM_LOG("LocalUdpProxy: socket buffers stay small: %s", std::strerror(errno));
  if (::bind(m_conn, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
    const int err = errno;
    ::close(m_conn);
    m_conn = -1;
    return failed(std::strerror(err));
  }
  m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (m_wake < 0) return failed(std::strerror(errno));
  m_running.store(true);
  BRELM_LOG("LocalUdpProxy: Listening on %s", Endpoint().c_str());
  m_udpPump = std::thread([this] { udpToTunnel(); });
  m_tunnelPump = std::thread([this] { tunnelToUdp(); });
  return {};
}

void LocalUdpProxy::udpToTunnel() {
  std::array<std::uint8_t, 2048> buffer{};
  while (m_running.load()) {
    // Woken by a datagram or by Stop: the pump sleeps while nothing moves.
    std::array<pollfd, 2> fds{{{m_conn, POLLIN, 0}, {m_wake, POLLIN, 0}}};
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      BRELM_LOG("LocalUdpProxy: UDP read error: %s", std::strerror(errno));
      return;
    }
    // A burst is taken whole before the next wait.
    for (int taken = 0; taken < kBurst && m_running.load(); ++taken) {
      sockaddr_in from{};
      socklen_t fromLen = sizeof from;
      const ssize_t n =
          ::recvfrom(m_conn, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &fromLen);
      if (n < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) break;
        if (!m_running.load()) return;
        BRELM_LOG("LocalUdpProxy: UDP read error: %s", std::strerror(errno));
        return;
      }
      if (n == 0) continue;
      {
        std::unique_lock lock(m_wgAddrMu);
        m_wgAddr = from;
      }
      HttpsTunnel::Packet packet(buffer.begin(), buffer.begin() + n);
      if (auto sent = m_tunnel->SendPacket(std::move(packet)); !sent) {
        if (m_stopChan.stop_requested()) return;
        BRELM_LOG("LocalUdpProxy: Tunnel send error: %s", sent.error().message().c_str());
        continue;
      }
      m_packetsSent.fetch_add(1);
    }
  }
}

void LocalUdpProxy::tunnelToUdp() {
  while (m_running.load()) {
    auto packet = m_tunnel->ReceivePacketCancellable(m_stopChan.get_token());
    if (!packet) {
      if (!m_stopChan.stop_requested()) {
        BRELM_LOG("LocalUdpProxy: Tunnel receive error: %s", packet.error().message().c_str());
      }
      return;
    }
    if (packet->empty()) continue;
    std::optional<sockaddr_in> to;
    {
      std::shared_lock lock(m_wgAddrMu);
      to = m_wgAddr;
    }
    // Nobody has spoken to the relay yet, so nobody to hand it to.
    if (!to) continue;
    if (::sendto(m_conn, packet->data(), packet->size(), 0, reinterpret_cast<const sockaddr*>(&*to), sizeof *to) < 0) {
      if (m_stopChan.stop_requested()) return;
      BRELM_LOG("LocalUdpProxy: UDP write error: %s", std::strerror(errno));
    }
    m_packetsReceived.fetch_add(1);
  }
}

void LocalUdpProxy::Stop() {
  bool expected = true;
  if (!m_running.compare_exchange_strong(expected, false)) return;
  m_stopChan.request_stop();
  const std::uint64_t one = 1;
  (void)!::write(m_wake, &one, sizeof one);
  if (m_udpPump.joinable()) m_udpPump.join();
  if (m_tunnelPump.joinable()) m_tunnelPump.join();
  ::close(m_conn);
  m_conn = -1;
  BRELM_LOG("LocalUdpProxy: Stopped (sent=%lld, received=%lld)", static_cast<long long>(m_packetsSent.load()),
            static_cast<long long>(m_packetsReceived.load()));
}

}  // namespace brelmvpn::tunnel
