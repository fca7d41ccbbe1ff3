#include "internal/tunnel/ssh_handler.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "internal/core/logger.h"
#include "internal/netutil/host_address.h"
#include "internal/netutil/resolve_server_ip.h"
#include "internal/tunnel/length_frame.h"
#include "internal/tunnel/server_route.h"

namespace brelmvpn::tunnel {
namespace {

constexpr int kTunWaitMs = 100;
// A write is sent once this much is gathered, so one burst does not hold back the first packets.
constexpr std::size_t kWriteBatchBytes = 32 * 1024;
// Packets read from the channel that the device writer has not taken yet; past this they are
// dropped, as a full link would (a TCP flow inside backs off).
constexpr std::size_t kReceivedPackets = 1000;

}  // namespace

std::int64_t sshPortFor(const SSHConfig& config) {
  if (config.OSSHEnabled && config.Transport != "ssh" && config.OSSHPort > 0) return config.OSSHPort;
  return config.Port == 0 ? 2222 : config.Port;
}

bool sshWrapsWithOSSH(const SSHConfig& config) {
  return config.OSSHEnabled && !config.OSSHKeyword.empty() &&
         (config.Transport == "ossh" || config.Transport == "ossh_ws" || config.Transport == "ossh_cdn");
}

std::pair<std::string, int> parseSSHIPAndMask(const std::string& text) {
  const auto slash = text.find('/');
  if (slash == std::string::npos) return {text, 32};
  const char* rest = text.c_str() + slash + 1;
  char* end = nullptr;
  const long prefix = std::strtol(rest, &end, 10);
  const bool read = end != rest && *rest >= '0' && *rest <= '9';
  return {text.substr(0, slash), read ? static_cast<int>(prefix) : 32};
}

std::string sshGatewayFor(const std::string& address) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    const auto dot = address.find('.', from);
    parts.push_back(address.substr(from, dot - from));
    if (dot == std::string::npos) break;
    from = dot + 1;
  }
  if (parts.size() != 4) return "10.12.0.1";
  return parts[0] + "." + parts[1] + "." + parts[2] + ".1";
}

SSHHandler::SSHHandler(tun::NetworkDevice& adapter, SSHTimings timings) : m_adapter(adapter), m_timings(timings) {}

SSHHandler::~SSHHandler() {
  Stop();
  closeConnection();
}

void SSHHandler::SetOnDisconnect(LossCallback callback) {
  std::unique_lock lock(m_mu);
  m_onDisconnect = std::move(callback);
}

TrafficCounts SSHHandler::GetStatistics() const { return {m_bytesSent.load(), m_bytesReceived.load()}; }

core::Result<void> SSHHandler::Start(const SSHConfig& config) {
  std::unique_lock lock(m_mu);
  if (m_running || m_transport) return core::Error("SSH handler already started");
  m_config = config;
  const std::int64_t port = sshPortFor(m_config);
  const bool ossh = sshWrapsWithOSSH(m_config);
  BRELM_LOG("╔════════════════════════════════════════╗");
  BRELM_LOG("║ Starting SSH VPN Connection");
  BRELM_LOG("║ Server: %s:%lld", m_config.ServerEndpoint.c_str(), static_cast<long long>(port));
  BRELM_LOG("║ Transport: %s", m_config.Transport.c_str());
  BRELM_LOG("║ OSSH: %s", m_config.OSSHEnabled ? "true" : "false");
  BRELM_LOG("║ Allocated IP: %s", m_config.AllocatedIP.c_str());
  BRELM_LOG("╚════════════════════════════════════════╝");

  SshTransportBridge::Options options;
  options.dialTimeout = m_timings.connectTimeout;
  auto transport = SshTransportBridge::dial(m_config, port, ossh ? m_config.OSSHKeyword : std::string(), options);
  if (!transport) return transport.error();
  m_transport = std::move(*transport);

  // One deadline from the SSH handshake until the exec request has its answer.
  m_transport->armDeadline(m_timings.connectTimeout);
  SshLogin login;
  login.host = m_config.ServerEndpoint;
  login.port = static_cast<int>(port);
  login.user = "tunnel";
  login.password = m_config.AuthToken;
  login.hostKeyFingerprint = m_config.HostKeyFingerprint;
  login.timeoutSeconds = static_cast<int>(m_timings.connectTimeout.count());
  auto channel = SshTunnelChannel::open(m_transport->releaseSshSocket(), login);
  if (!channel) {
    closeConnection();
    return channel.error();
  }
  m_transport->clearDeadline();
  m_channel = std::move(*channel);
  BRELM_LOG("IP tunnel channel opened");

  if (auto configured = configureAdapter(); !configured) {
    closeConnection();
    return configured.error().wrap("failed to configure adapter");
  }
  m_running = true;
  m_stopChan = false;
  m_received = std::make_unique<ReceiveQueue>(kReceivedPackets);
  m_deviceWriter = std::jthread([this](std::stop_token stop) { writeDevice(stop); });
  m_tunToSSH = std::thread([this] { tunToSSH(); });
  m_sshToTun = std::thread([this] { sshToTun(); });
  BRELM_LOG("SSH VPN handler started - raw IP packet forwarding active");
  return {};
}

core::Result<void> SSHHandler::configureAdapter() {
  if (auto session = m_adapter.StartSession(); !session) return session.error().wrap("failed to start adapter session");
  // Our device comes up on its own call; without it no route can point at it.
  if (auto up = m_adapter.Up(); !up) BRELM_LOG("Warning: failed to bring up interface: %s", up.error().message().c_str());
  auto undo = [this](core::Error error) -> core::Result<void> {
    m_adapter.RestoreDefaultRoute();
    (void)m_adapter.RestoreDNS();
    m_adapter.EndSession();
    return error;
  };
  const auto [address, prefix] = parseSSHIPAndMask(m_config.AllocatedIP.empty() ? "10.12.0.2/32" : m_config.AllocatedIP);
  BRELM_LOG("Setting SSH adapter IP: %s/%d", address.c_str(), prefix);
  if (auto set = m_adapter.SetIPAddress(address, prefix); !set) return undo(set.error().wrap("failed to set IP"));
  const std::vector<std::string> dns = m_config.DNS.empty() ? std::vector<std::string>{"1.1.1.1", "8.8.8.8"} : m_config.DNS;
  if (auto set = m_adapter.SetDNS(dns); !set) BRELM_LOG("Warning: failed to set DNS: %s", set.error().message().c_str());
  if (auto set = m_adapter.SetMTU(m_config.MTU == 0 ? 1400 : static_cast<int>(m_config.MTU)); !set) {
    BRELM_LOG("Warning: failed to set MTU: %s", set.error().message().c_str());
  }
  // Without the host route the SSH connection itself would be carried into the tunnel.
  const std::string host = m_config.ServerEndpoint.substr(0, m_config.ServerEndpoint.find(':'));
  auto routed = addServerRoute(host);
  const std::string& dialled = m_transport->remoteAddress();
  if (routed && !dialled.empty() && dialled != netutil::ResolveServerIP(host)) routed = addServerRoute(dialled);
  if (!routed) return undo(routed.error().wrap("failed to add server route"));
  const std::string gateway = sshGatewayFor(address);
  BRELM_LOG("SSH: Setting default route via gateway %s", gateway.c_str());
  if (auto set = m_adapter.SetDefaultRoute(gateway); !set) {
    BRELM_LOG("Warning: failed to set default route: %s", set.error().message().c_str());
  }
  return {};
}

core::Result<void> SSHHandler::addServerRoute(const std::string& host) {
  const std::string address = netutil::ResolveServerIP(host);
  // The split routes cover IPv4 only; an IPv6 server would have no way around the tunnel.
  if (netutil::IsIP(address) && !netutil::IsIPv4(address)) return core::Error("server address " + address + " is not IPv4");
  return addVLESSServerRoute(m_adapter, address);
}

void SSHHandler::tunToSSH() {
  BRELM_LOG("SSH tunToSSH: Starting raw IP packet forwarding");
  // Packets already queued on the device go out together in one channel write: each write takes
  // the channel's lock and wakes its reader, which costs more than the copy.
  std::vector<std::uint8_t> frames;
  frames.reserve(kWriteBatchBytes + 2 + kMaxFramePayload);
  while (!stopping()) {
    // A session that has ended shows up as the read's error below.
    (void)m_adapter.WaitReadable(kTunWaitMs);
    frames.clear();
    std::int64_t payload = 0;
    while (frames.size() < kWriteBatchBytes) {
      auto packet = m_adapter.ReceivePacket();
      if (!packet) {
        if (stopping()) return;
        BRELM_LOG("SSH tunToSSH: TUN read error: %s", packet.error().message().c_str());
        notifyDisconnect(packet.error().wrap("TUN read error"));
        return;
      }
      if (!*packet) break;
      appendFrame(frames, **packet);
      payload += static_cast<std::int64_t>((*packet)->size());
    }
    if (frames.empty()) continue;
    const auto sent = m_channel->write(frames.data(), frames.size());
    if (!sent) {
      if (stopping()) return;
      BRELM_LOG("SSH tunToSSH: channel write error: %s", sent.error().message().c_str());
      notifyDisconnect(sent.error().wrap("SSH channel write error"));
      return;
    }
    m_bytesSent += payload;
  }
}

void SSHHandler::sshToTun() {
  BRELM_LOG("SSH sshToTun: Starting raw IP packet forwarding");
  std::vector<std::uint8_t> reader(SshTunnelChannel::kReceiveWindow);
  LengthFrameDecoder frames;
  bool saidFull = false;
  while (!stopping()) {
    while (auto packet = frames.next()) {
      if (!m_received->tryPush(std::move(*packet)) && !std::exchange(saidFull, true)) {
        BRELM_LOG("SSH sshToTun: receive queue full, dropping packets");
      }
    }
    auto got = m_channel->readSome(reader.data(), reader.size());
    if (!got) {
      if (stopping()) return;
      const char* what = frames.pending() >= 2 ? "packet" : "length";
      if (got.error().message() != "EOF") {
        BRELM_LOG("SSH sshToTun: channel read %s error: %s", what, got.error().message().c_str());
      }
      notifyDisconnect(got.error().wrap("SSH channel read error"));
      return;
    }
    frames.feed(reader.data(), *got);
  }
}

void SSHHandler::writeDevice(std::stop_token stop) {
  while (auto packet = m_received->pop(stop)) {
    if (auto written = m_adapter.SendPacket(*packet); !written) {
      BRELM_LOG("SSH sshToTun: TUN write error: %s", written.error().message().c_str());
    }
    m_bytesReceived += static_cast<std::int64_t>(packet->size());
  }
}

void SSHHandler::notifyDisconnect(const core::Error& cause) {
  std::call_once(m_disconnectOnce, [&] {
    LossCallback callback;
    {
      std::shared_lock lock(m_mu);
      callback = m_onDisconnect;
    }
    // The manager's callback starts a task of its own, so the packet task ends at once.
    if (callback) callback(cause);
  });
}

void SSHHandler::closeConnection() {
  if (m_channel) m_channel->close();
  if (m_transport) m_transport->close();
  m_channel.reset();
  m_transport.reset();
}

void SSHHandler::Stop() {
  {
    std::unique_lock lock(m_mu);
    if (!m_running) return;
    m_running = false;
  }
  m_stopChan = true;
  // The reader wakes from its wait; a writer blocked in libssh fails once the transport closes.
  m_channel->interrupt();
  m_transport->close();
  if (m_tunToSSH.joinable()) m_tunToSSH.join();
  if (m_sshToTun.joinable()) m_sshToTun.join();
  m_received->close();
  m_deviceWriter.request_stop();
  if (m_deviceWriter.joinable()) m_deviceWriter.join();
  closeConnection();
  BRELM_LOG("SSH handler stopped");
}

}  // namespace brelmvpn::tunnel
