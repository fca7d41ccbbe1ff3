#include "internal/tunnel/brelm_connect_handler.h"

#include <utility>

#include "internal/core/logger.h"
#include "internal/tunnel/send_queue.h"
#include "internal/tunnel/server_route.h"
#include "internal/tunnel/wireguard_handler.h"

namespace brelmvpn::tunnel {
namespace {

constexpr const char* kFallbackIP = "10.10.0.2/32";
constexpr int kAdapterDefaultMTU = 1420;
// How long a send task waits for the device before it looks at the stop signal again.
constexpr int kTunWaitMs = 20;

const char* text(const core::Error& e) { return e.message().c_str(); }

}  // namespace

BrelmConnectHandler::BrelmConnectHandler(tun::NetworkDevice& adapter, std::shared_ptr<HttpsTunnel> httpsTunnel)
    : BrelmConnectHandler(adapter, std::move(httpsTunnel), Timings{}) {}

BrelmConnectHandler::BrelmConnectHandler(tun::NetworkDevice& adapter, std::shared_ptr<HttpsTunnel> httpsTunnel,
                                         Timings timings)
    : m_adapter(adapter), m_httpsTunnel(std::move(httpsTunnel)), m_timings(timings) {}

BrelmConnectHandler::~BrelmConnectHandler() {
  Stop();
  m_cstp.reset();
}

void BrelmConnectHandler::SetOnDisconnect(LossCallback callback) {
  std::unique_lock lock(m_mu);
  m_onDisconnect = std::move(callback);
}

std::string BrelmConnectHandler::GetTunnelIP() const {
  std::shared_lock lock(m_mu);
  return m_tunnelIP;
}

std::vector<std::string> BrelmConnectHandler::tunnelDNS() const {
  std::shared_lock lock(m_mu);
  return m_tunnelDNS;
}

std::int64_t BrelmConnectHandler::tunnelMTU() const {
  std::shared_lock lock(m_mu);
  return m_tunnelMTU;
}

TrafficCounts BrelmConnectHandler::GetStatistics() const { return {m_bytesSent.load(), m_bytesReceived.load()}; }

std::vector<std::uint8_t> BrelmConnectHandler::keepalivePacket() {
  std::vector<std::uint8_t> packet(20, 0);
  packet[0] = 0x45;
  packet[3] = 0x14;
  packet[8] = 0x40;
  return packet;
}

core::Result<void> BrelmConnectHandler::Start(const BrelmConnectConfig& config) {
  std::unique_lock lock(m_mu);
  if (m_started) return core::Error("BrelmConnect handler already started");
  m_started = true;
  m_config = config;
  return m_httpsTunnel ? startHttpsTunnelMode() : startCSTPMode();
}

core::Result<void> BrelmConnectHandler::startHttpsTunnelMode() {
  BRELM_LOG("Starting BrelmConnect with server: %s (via HTTPS tunnel, raw IP forwarding)",
            m_config.ServerEndpoint.c_str());
  if (!m_config.AllocatedIP.empty()) {
    m_tunnelIP = m_config.AllocatedIP;
    BRELM_LOG("Using server-allocated IP: %s", m_tunnelIP.c_str());
  } else {
    m_tunnelIP = kFallbackIP;
    BRELM_LOG("WARNING: No allocated IP from server, using fallback %s", m_tunnelIP.c_str());
  }
  m_tunnelGateway = m_config.GatewayIPv4;
  m_tunnelDNS = m_config.DNS.empty() ? std::vector<std::string>{"8.8.8.8", "8.8.4.4"} : m_config.DNS;
  if (auto configured = configureInterface(); !configured) return configured;
  startTasks({[this] { tunToHttps(); }, [this] { httpsToTun(); }, [this] { httpsTunnelKeepalive(); }});
  if (auto routed = configureRoutes(); !routed) return routed;
  BRELM_LOG("BrelmConnect handler started (HTTPS tunnel, raw IP forwarding)");
  return {};
}

core::Result<void> BrelmConnectHandler::startCSTPMode() {
  BRELM_LOG("Starting BrelmConnect with server: %s:%lld (direct CSTP mode)", m_config.ServerEndpoint.c_str(),
            static_cast<long long>(m_config.CstpPort));
  m_cstp = std::make_unique<CSTPSession>(m_timings.cstp);
  auto params = m_cstp->Open(m_config);
  auto fail = [this](const core::Error& error) -> core::Result<void> {
    m_cstp->Close();
    return error;
  };
  if (!params) return fail(params.error());
  m_tunnelIP = params->tunnelIP.empty() ? m_config.AllocatedIP : params->tunnelIP;
  m_tunnelMTU = params->tunnelMTU;
  m_tunnelDNS = params->tunnelDNS.empty() ? m_config.DNS : params->tunnelDNS;
  if (m_tunnelDNS.empty()) m_tunnelDNS = {"8.8.8.8", "8.8.4.4"};
  m_tunnelGateway = m_config.GatewayIPv4;
  m_sessionID = params->sessionID;
  m_keepaliveInterval = params->keepaliveInterval;
  m_dpdInterval = params->dpdInterval;
  // A tunnel without an address would carry the default route into a device that has none.
  if (m_tunnelIP.empty()) return fail(core::Error("no tunnel address from server"));
  if (auto configured = configureInterface(); !configured) return fail(configured.error());

  const auto keepalive = cstpKeepaliveInterval(m_dpdInterval);
  BRELM_LOG("BrelmConnect DPD keepalive interval: %llds", static_cast<long long>(keepalive.count()));
  m_cstp->Run(
      // The device is written on a thread of its own: the kernel's receive path for these
      // packets then runs beside the decryption of the next ones, as in the HTTPS mode.
      [this, saidFull = false](std::vector<std::uint8_t> packet) mutable {
        if (!m_fromServer.tryPush(std::move(packet)) && !std::exchange(saidFull, true)) {
          BRELM_LOG("Receive queue full, dropping packets");
        }
      },
      [this](const core::Error& cause) {
        if (stopped()) return;
        BRELM_LOG("Receive error: %s", text(cause));
        notifyDisconnect(cause.wrap("CSTP receive error"));
      },
      keepalive);
  startTasks({[this] { tunToCSTP(); }, [this] { cstpToTun(); }});
  if (auto routed = configureRoutes(); !routed) return routed;
  BRELM_LOG("BrelmConnect handler started (direct CSTP mode)");
  return {};
}

core::Result<void> BrelmConnectHandler::configureInterface() {
  if (auto session = m_adapter.StartSession(); !session) return session.error().wrap("failed to start adapter session");
  if (auto up = m_adapter.Up(); !up) BRELM_LOG("Warning: failed to bring up interface: %s", text(up.error()));
  const auto [address, prefix] = parseIPAndMask(m_tunnelIP);
  BRELM_LOG("Setting BrelmConnect adapter IP: %s/%d", address.c_str(), prefix);
  if (auto set = m_adapter.SetIPAddress(address, prefix); !set) return set.error().wrap("failed to set IP");
  if (!m_tunnelDNS.empty()) {
    if (auto dns = m_adapter.SetDNS(m_tunnelDNS); !dns) BRELM_LOG("Warning: failed to set DNS: %s", text(dns.error()));
  }
  const int mtu = m_tunnelMTU > 0 ? static_cast<int>(m_tunnelMTU) : kAdapterDefaultMTU;
  if (auto set = m_adapter.SetMTU(mtu); !set) BRELM_LOG("Warning: failed to set MTU: %s", text(set.error()));
  return {};
}

core::Result<void> BrelmConnectHandler::configureRoutes() {
  if (auto routed = addBrelmConnectServerRoute(m_adapter, m_config.ServerEndpoint); !routed) {
    BRELM_LOG("ERROR: failed to add server route for %s: %s", m_config.ServerEndpoint.c_str(), text(routed.error()));
    return core::Error("failed to add server route: " + routed.error().message() +
                       " (internet would be broken without it)");
  }
  if (auto set = m_adapter.SetDefaultRoute(""); !set) {
    BRELM_LOG("Warning: failed to set default route: %s", text(set.error()));
  }
  return {};
}

void BrelmConnectHandler::startTasks(std::vector<std::function<void()>> tasks) {
  m_running = true;
  for (auto& task : tasks) m_tasks.emplace_back(std::move(task));
}

core::Result<std::optional<std::vector<std::uint8_t>>> BrelmConnectHandler::nextTunPacket() {
  auto packet = m_adapter.ReceivePacket();
  if (packet && !*packet) {
    m_adapter.WaitReadable(kTunWaitMs);
  }
  return packet;
}

void BrelmConnectHandler::tunToHttps() {
  BRELM_LOG("BrelmConnect tunToHttps: Starting raw IP packet forwarding");
  forwardDevicePackets({
      .send = [this](Packet packet) { return m_httpsTunnel->SendPacket(std::move(packet)); },
      .readFailed =
          [this](const core::Error& e) {
            BRELM_LOG("BrelmConnect tunToHttps: TUN read error: %s", text(e));
            notifyDisconnect(e.wrap("TUN read error"));
          },
      .sendFailed =
          [this](const core::Error& e) {
            BRELM_LOG("BrelmConnect tunToHttps: HTTPS tunnel send error: %s", text(e));
            notifyDisconnect(e.wrap("HTTPS tunnel send error"));
            return true;
          },
      .sayFullOnce = false,
  });
}

void BrelmConnectHandler::httpsToTun() {
  BRELM_LOG("BrelmConnect httpsToTun: Starting raw IP packet forwarding");
  writeServerPackets([this]() -> std::optional<Packet> {
    auto packet = m_httpsTunnel->ReceivePacketCancellable(m_stop.get_token());
    if (packet) return std::move(*packet);
    if (stopped()) return std::nullopt;
    BRELM_LOG("BrelmConnect httpsToTun: HTTPS tunnel receive error: %s", text(packet.error()));
    notifyDisconnect(packet.error().wrap("HTTPS tunnel receive error"));
    return std::nullopt;
  });
}

void BrelmConnectHandler::cstpToTun() {
  // The session reports its own loss; the queue ends with Stop.
  writeServerPackets([this] { return m_fromServer.pop(m_stop.get_token()); });
}

void BrelmConnectHandler::writeServerPackets(const std::function<std::optional<Packet>()>& next) {
  while (!stopped()) {
    auto packet = next();
    if (!packet) return;
    if (packet->empty()) continue;
    m_bytesReceived.fetch_add(static_cast<std::int64_t>(packet->size()));
    if (auto written = m_adapter.SendPacket(*packet); !written) {
      BRELM_LOG("BrelmConnect: TUN write error: %s", text(written.error()));
    }
  }
}

void BrelmConnectHandler::httpsTunnelKeepalive() {
  BRELM_LOG("BrelmConnect HTTPS tunnel keepalive started (interval: %llds)",
            static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(m_timings.httpsKeepalive).count()));
  for (;;) {
    {
      std::unique_lock lock(m_stopMu);
      if (m_stopCv.wait_for(lock, m_timings.httpsKeepalive, [this] { return stopped(); })) return;
    }
    if (auto sent = m_httpsTunnel->SendPacket(keepalivePacket()); !sent) {
      if (stopped()) return;
      BRELM_LOG("BrelmConnect HTTPS keepalive send error: %s", text(sent.error()));
      notifyDisconnect(sent.error().wrap("HTTPS keepalive send error"));
      return;
    }
  }
}

void BrelmConnectHandler::tunToCSTP() {
  forwardDevicePackets({
      .send = [this](Packet packet) { return m_cstp->SendPacket(packet); },
      .readFailed = [](const core::Error& e) { BRELM_LOG("TUN read error: %s", text(e)); },
      .sendFailed =
          [](const core::Error& e) {
            BRELM_LOG("Send error: %s", text(e));
            return false;
          },
      // A bulk flow meets a full queue thousands of times a second.
      .sayFullOnce = true,
  });
}

void BrelmConnectHandler::forwardDevicePackets(const SendRoad& road) {
  bool saidFull = false;
  while (!stopped()) {
    auto packet = nextTunPacket();
    if (!packet) {
      if (!stopped()) road.readFailed(packet.error());
      return;
    }
    if (!*packet) continue;
    const auto size = static_cast<std::int64_t>((*packet)->size());
    auto sent = road.send(std::move(**packet));
    if (sent) {
      m_bytesSent.fetch_add(size);
      continue;
    }
    if (SendQueue::isFull(sent.error())) {
      // Dropped: waiting would stall the device read behind a slow peer.
      if (road.sayFullOnce && !std::exchange(saidFull, true)) road.sendFailed(sent.error());
      continue;
    }
    if (stopped() || road.sendFailed(sent.error())) return;
  }
}

void BrelmConnectHandler::notifyDisconnect(const core::Error& cause) {
  // The callback is set before Start, so before any task that reads it exists.
  std::call_once(m_disconnectOnce, [&] {
    if (m_onDisconnect) m_onDisconnect(cause);
  });
}

void BrelmConnectHandler::Stop() {
  {
    std::unique_lock lock(m_mu);
    if (!m_running) return;
    m_running = false;
  }
  {
    std::lock_guard lock(m_stopMu);
    m_stop.request_stop();
  }
  m_stopCv.notify_all();
  if (m_cstp) m_cstp->Close();
  m_fromServer.close();
  for (auto& task : m_tasks) task.join();
  m_tasks.clear();
  BRELM_LOG("BrelmConnect handler stopped");
}

}  // namespace brelmvpn::tunnel
