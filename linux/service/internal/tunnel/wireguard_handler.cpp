/*
 * Runs a WireGuard tunnel by starting the wireguard-go program on the TUN device and steering it
 * over its control socket. Start prepares the device, brings up the engine either directly over
 * UDP or through a local relay into an HTTPS tunnel, waits for the first handshake, adds the
 * routes and only then launches a monitor thread. That thread polls the handshake time and reports
 * a dead tunnel at most once through the loss callback. One mutex guards the handler's state, and
 * a second one with a condition variable guards the stop flag, so the monitor can sleep without
 * blocking others. Stop raises that flag before it ends the engine, which lets the monitor tell an
 * intended stop from a loss.
 */
#include "internal/tunnel/wireguard_handler.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <cstdlib>
#include <algorithm>
#include <ctime>
#include <sstream>

#include "internal/core/base64.h"
#include "internal/core/logger.h"
#include "internal/netutil/resolve_first.h"
#include "internal/tunnel/duration_text.h"
#include "internal/tunnel/udp_socket_buffers.h"
#include "internal/tunnel/wireguard_key_pair.h"

namespace brelmvpn::tunnel {
namespace {

// The control socket is tried every 20 ms for up to 5 s, which makes about 250 tries.
constexpr auto kControlSocketWait = std::chrono::seconds(5);
constexpr auto kControlSocketPoll = std::chrono::milliseconds(20);

// The buffer of 16 bytes holds either family, 4 bytes for IPv4 and 16 for IPv6. Only the return
// value is of interest.
bool isIPLiteral(const std::string& host) {
  unsigned char buf[16];
  return ::inet_pton(AF_INET, host.c_str(), buf) == 1 || ::inet_pton(AF_INET6, host.c_str(), buf) == 1;
}

// "host:port" split at the last colon, "[v6]:port" without the brackets; nothing without a port.
std::optional<std::pair<std::string, std::string>> splitHostPort(const std::string& endpoint) {
  if (!endpoint.empty() && endpoint.front() == '[') {
    // For "[::1]:51820" the match is at index 4, which gives "::1" and "51820".
    const auto close = endpoint.find("]:");
    if (close == std::string::npos) return std::nullopt;
    return std::make_pair(endpoint.substr(1, close - 1), endpoint.substr(close + 2));
  }
  const auto colon = endpoint.rfind(':');
  // More than one colon means a bare IPv6 address, where the last group could not be told from a
  // port, so it is rejected.
  if (colon == std::string::npos || endpoint.find(':') != colon) return std::nullopt;
  return std::make_pair(endpoint.substr(0, colon), endpoint.substr(colon + 1));
}

// Returns 0 for a missing value as well as for one with trailing characters, so callers see both
// as "no handshake", just like a 0 from the engine.
std::int64_t parseHandshakeTime(const std::string& text) {
  const std::string value = uapiValue(text, "last_handshake_time_sec");
  if (value.empty()) return 0;
  char* end = nullptr;
  const long long v = std::strtoll(value.c_str(), &end, 10);
  return end && *end == '\0' ? v : 0;
}

}  // namespace

// The engine's control protocol takes keys in hex while the config holds base64. Each byte becomes
// two digits, high half first, so 0xAF gives "af" and a 32-byte key gives 64 digits.
core::Result<std::string> base64ToHex(const std::string& s) {
  const auto bytes = core::base64StdDecode(s);
  if (!bytes) return core::Error("illegal base64 data");
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes->size() * 2);
  for (unsigned char c : *bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 0xf];
  }
  return out;
}

std::pair<std::string, int> parseIPAndMask(const std::string& s) {
  const auto slash = s.find('/');
  if (slash == std::string::npos) return {s, 32};
  int prefix = 32;
  const std::string rest = s.substr(slash + 1);
  if (rest.find('/') == std::string::npos) {
    char* end = nullptr;
    const long v = std::strtol(rest.c_str(), &end, 10);
    if (end != rest.c_str()) prefix = static_cast<int>(v);
  }
  return {s.substr(0, slash), prefix};
}

core::Result<std::string> buildIpcConfigWithEndpoint(const WireGuardConfig& config, const std::string& endpoint) {
  auto privateHex = base64ToHex(config.PrivateKey);
  if (!privateHex) return privateHex.error().wrap("invalid private key");
  auto serverHex = base64ToHex(config.ServerPublicKey);
  if (!serverHex) return serverHex.error().wrap("invalid server public key");
  // The order is part of the protocol: private_key and replace_peers apply to the device,
  // public_key opens a peer, and the lines after it belong to that peer. The single allowed_ip
  // lets all IPv4 traffic through to this peer, and the keepalive of 25 seconds keeps NAT mappings
  // open while the tunnel is idle.
  return "private_key=" + *privateHex + "\nreplace_peers=true\npublic_key=" + *serverHex + "\nendpoint=" + endpoint +
         "\nallowed_ip=0.0.0.0/0\npersistent_keepalive_interval=25\n";
}

core::Result<std::string> buildIpcConfig(const WireGuardConfig& config) {
  std::string endpoint = config.ServerEndpoint;
  // The engine is to get a numeric endpoint, so a name is replaced by its address, with brackets
  // if that is IPv6. If the endpoint cannot be split or the lookup fails, the text goes on
  // unchanged.
  if (auto parts = splitHostPort(config.ServerEndpoint); parts && !isIPLiteral(parts->first)) {
    if (auto address = netutil::ResolveFirst(parts->first, netutil::AddressChoice::ipv4First)) {
      const bool v6 = address->find(':') != std::string::npos;
      endpoint = (v6 ? "[" + *address + "]" : *address) + ":" + parts->second;
      BRELM_LOG("Resolved WireGuard endpoint: %s → %s", config.ServerEndpoint.c_str(), endpoint.c_str());
    }
  }
  return buildIpcConfigWithEndpoint(config, endpoint);
}

WireGuardHandler::WireGuardHandler(tun::NetworkDevice* adapter, std::shared_ptr<HttpsTunnel> httpsTunnel,
                                   const core::CommandRunner& runner, WireGuardTimings timings)
    : m_adapter(adapter), m_httpsTunnel(std::move(httpsTunnel)), m_runner(runner), m_timings(timings) {}

// Stop does nothing when the handler is not running, and after a run it leaves the process and
// relay objects in place, so closeEngine is needed to release them.
WireGuardHandler::~WireGuardHandler() {
  Stop();
  closeEngine();
}

void WireGuardHandler::SetOnDisconnect(LossCallback callback) {
  std::unique_lock lock(m_mu);
  m_onDisconnect = std::move(callback);
}

// Returns a copy that includes a key pair generated by Start.
WireGuardConfig WireGuardHandler::config() const {
  std::shared_lock lock(m_mu);
  return m_config;
}

// Holds the lock for its whole run, including the wait for the handshake, so Stop, config and
// SetOnDisconnect block until it returns. The helpers it calls therefore must not take the lock
// again.
core::Result<void> WireGuardHandler::Start(const WireGuardConfig& config) {
  std::unique_lock lock(m_mu);
  // The process object survives Stop, so a handler that has run refuses a second Start. This
  // matters because the stop flag and the once-only loss report are not reset either.
  if (m_running || m_wgDevice) return core::Error("WireGuard handler already started");
  m_config = config;
  BRELM_LOG("Starting WireGuard with server: %s", m_config.ServerEndpoint.c_str());
  if (m_config.PrivateKey.empty()) {
    auto pair = GenerateKeyPair();
    if (!pair) return pair.error().wrap("failed to generate key pair");
    m_config.PrivateKey = pair->PrivateKey;
    m_config.PublicKey = pair->PublicKey;
    BRELM_LOG("Generated WireGuard key pair");
  }
  if (m_adapter) {
    // Returns without undo because configureInterface ends the adapter session itself when a later
    // step fails.
    if (auto configured = configureInterface(); !configured) return configured;
  }
  // Ends the engine before it takes back routes, DNS and session, so nothing is still using the
  // device at that point. It runs with the lock held, which works because closeEngine takes none.
  auto undo = [this](core::Error error) -> core::Result<void> {
    closeEngine();
    if (m_adapter) {
      m_adapter->RestoreDefaultRoute();
      (void)m_adapter->RestoreDNS();
      m_adapter->EndSession();
    }
    return error;
  };
  if (auto started = m_httpsTunnel ? startHttpsTunnelMode() : startDirectUDPMode(); !started) {
    return undo(started.error());
  }
  if (m_adapter) {
    if (auto routed = configureRoutes(); !routed) return undo(routed.error());
  }
  // The monitor starts only once nothing can fail any more, so a failed Start leaves no task.
  m_running = true;
  m_monitor = std::thread([this] { monitorHandshake(); });
  return {};
}

// Only the session and the address are required. Failures to bring the device up or to set DNS or
// MTU are logged, and the start goes on.
core::Result<void> WireGuardHandler::configureInterface() {
  if (auto session = m_adapter->StartSession(); !session) return session.error().wrap("failed to start adapter session");
  if (auto up = m_adapter->Up(); !up) BRELM_LOG("Warning: failed to bring up interface: %s", up.error().message().c_str());
  const auto [address, prefix] = parseIPAndMask(m_config.AllocatedIP);
  if (auto set = m_adapter->SetIPAddress(address, prefix); !set) {
    m_adapter->EndSession();
    return set.error().wrap("failed to set IP");
  }
  if (!m_config.DNS.empty()) {
    if (auto dns = m_adapter->SetDNS(m_config.DNS); !dns) {
      BRELM_LOG("Warning: failed to set DNS: %s", dns.error().message().c_str());
    }
  }
  if (m_config.MTU > 0) {
    if (auto mtu = m_adapter->SetMTU(static_cast<int>(m_config.MTU)); !mtu) {
      BRELM_LOG("Warning: failed to set MTU: %s", mtu.error().message().c_str());
    }
  }
  return {};
}

core::Result<void> WireGuardHandler::startDirectUDPMode() {
  if (m_config.ServerPublicKey.empty()) {
    return core::Error("server public key is required for WireGuard direct UDP connection");
  }
  auto ipc = buildIpcConfig(m_config);
  if (!ipc) return ipc.error().wrap("failed to build WireGuard IPC config");
  BRELM_LOG("Configuring WireGuard device (private key + peer)...");
  BRELM_LOG("IPC Config (sanitized):\n  replace_peers=true\n  endpoint=%s\n  allowed_ip=0.0.0.0/0\n  persistent_keepalive=25",
            uapiValue(*ipc, "endpoint").c_str());
  return startEngine(*ipc, false);
}

core::Result<void> WireGuardHandler::startHttpsTunnelMode() {
  if (m_config.ServerPublicKey.empty()) return core::Error("server public key is required for WireGuard HTTPS tunnel mode");
  // The engine can only send UDP, so it is pointed at a relay on the loopback address that passes
  // its packets to the HTTPS tunnel. The relay must be listening before the engine learns its
  // endpoint. If a later step fails, the relay is stopped by closeEngine in Start's undo.
  m_udpProxy = std::make_unique<LocalUdpProxy>("127.0.0.1", m_timings.relayPort, m_httpsTunnel);
  if (auto listening = m_udpProxy->Start(); !listening) {
    m_udpProxy.reset();
    return listening.error().wrap("failed to start LocalUdpProxy");
  }
  auto ipc = buildIpcConfigWithEndpoint(m_config, m_udpProxy->Endpoint());
  if (!ipc) return ipc.error().wrap("failed to build WireGuard IPC config");
  BRELM_LOG("Configuring WireGuard device (endpoint=%s via LocalUdpProxy→HTTPS tunnel)...",
            m_udpProxy->Endpoint().c_str());
  return startEngine(*ipc, true);
}

// Starts the program, waits until its control socket answers, sends the configuration and then
// waits for a handshake. The process is stored in the member as soon as it runs, so that Start's
// undo can end it after any later failure.
core::Result<void> WireGuardHandler::startEngine(const std::string& ipcConfig, bool viaTunnel) {
  auto up = [](const core::Error& e) { return e.wrap("failed to bring up WireGuard device"); };
  if (!m_adapter) return up(core::Error("no TUN device to hand to the engine"));
  auto program = m_runner.lookPath("wireguard-go");
  if (!program) return up(program.error());
  auto process = WireGuardProcess::start(*program, m_adapter->Name(), m_adapter->FD());
  if (!process) return up(process.error());
  m_wgDevice = std::move(*process);
  m_uapi = std::make_unique<WireGuardUapi>(WireGuardUapi::socketPathFor(m_adapter->Name()), m_wgDevice->pid());
  // "Not yet answering" leads to another try, while an error from the check ends the start at
  // once. An exited process ends the wait early, since its socket would never answer. The counter
  // adds up only the pauses, not the time the checks take.
  for (auto waited = std::chrono::milliseconds(0);; waited += kControlSocketPoll) {
    const auto answered = m_uapi->answers();
    if (!answered) return up(answered.error());
    if (*answered) break;
    if (m_wgDevice->exited() || waited >= kControlSocketWait) {
      return up(core::Error("wireguard-go did not answer on " + m_uapi->socketPath() + " (" + m_wgDevice->exitText() + ")"));
    }
    std::this_thread::sleep_for(kControlSocketPoll);
  }
  if (auto set = m_uapi->Set(ipcConfig); !set) return set.error().wrap("failed to set WireGuard config");

  const std::string timeoutText = durationText(m_timings.handshakeTimeout);
  BRELM_LOG(viaTunnel ? "Waiting for WireGuard handshake via HTTPS tunnel (timeout: %s)..."
                      : "Waiting for WireGuard handshake (timeout: %s)...",
            timeoutText.c_str());
  const auto started = std::chrono::steady_clock::now();
  // A running process proves nothing about the server, whereas a completed handshake shows that
  // the keys match and packets pass both ways. A failed read is simply tried again until the
  // timeout.
  while (std::chrono::steady_clock::now() - started < m_timings.handshakeTimeout) {
    if (auto text = m_uapi->Get(); text) {
      const std::string value = uapiValue(*text, "last_handshake_time_sec");
      // The engine reports "0" until the first handshake has taken place.
      if (!value.empty() && value != "0") {
        // Stored here so that LatestHandshakeAge has a value before the monitor's first round.
        m_latestHandshake = parseHandshakeTime(*text);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        BRELM_LOG(viaTunnel ? "WireGuard handshake completed via HTTPS tunnel in %s" : "WireGuard handshake completed in %s",
                  durationText(took).c_str());
        // After the handshake its sockets are bound for good; a failure costs speed, not the tunnel.
        if (auto enlarged = EnlargeUdpSocketBuffers(m_wgDevice->pid()); !enlarged) {
          BRELM_LOG("Warning: %s", enlarged.error().message().c_str());
        }
        return {};
      }
    }
    std::this_thread::sleep_for(m_timings.handshakePoll);
  }
  if (viaTunnel) {
    BRELM_LOG("WireGuard handshake FAILED via HTTPS tunnel after %s", timeoutText.c_str());
    return core::Error("WireGuard handshake did not complete via HTTPS tunnel within " + timeoutText);
  }
  BRELM_LOG("WireGuard handshake FAILED - no response from server after %s", timeoutText.c_str());
  return core::Error("WireGuard handshake did not complete within " + timeoutText + " - server " +
                     m_config.ServerEndpoint + " may not be responding on UDP 51820");
}

// The server's own route has to exist before the default route changes. Otherwise the engine's
// encrypted packets would be sent back into the tunnel they carry.
core::Result<void> WireGuardHandler::configureRoutes() {
  const std::string host = m_config.ServerEndpoint.substr(0, m_config.ServerEndpoint.find(':'));
  auto routed = addServerRoute(host);
  // The tunnel's own TCP goes to the CDN front in CDN mode: it must stay outside the tunnel too.
  if (routed && m_httpsTunnel) {
    const std::string front = m_httpsTunnel->RemoteAddress();
    // The front is skipped if it is the server itself, whose route was just added.
    if (!front.empty() && front != host) routed = addServerRoute(front);
  }
  if (!routed) {
    BRELM_LOG("ERROR: failed to add server route for %s: %s", host.c_str(), routed.error().message().c_str());
    return core::Error("failed to add server route: " + routed.error().message() +
                       " (internet would be broken without it)");
  }
  // A failure here is logged and does not fail the start, in contrast to the server route above.
  if (auto split = m_adapter->SetDefaultRoute(""); !split) {
    BRELM_LOG("Warning: failed to set default route: %s", split.error().message().c_str());
  }
  return {};
}

// Pins one address to the present default gateway. The /32 is more specific than a default route,
// so it keeps winning once traffic is moved to the tunnel.
core::Result<void> WireGuardHandler::addServerRoute(const std::string& host) {
  std::string address = host;
  if (!isIPLiteral(host)) {
    auto resolved = netutil::ResolveFirst(host, netutil::AddressChoice::ipv4Only);
    if (!resolved) {
      return core::Error("failed to resolve server hostname " + host + ": " + resolved.error().message());
    }
    address = *resolved;
    BRELM_LOG("Resolved server hostname to IP: %s", address.c_str());
  }
  auto gateway = m_adapter->DefaultGateway();
  if (!gateway) return gateway.error();
  BRELM_LOG("Adding server route: %s/32 via %s metric 1", address.c_str(), gateway->c_str());
  return m_adapter->AddRoute(address + "/32", *gateway, 1);
}

// Takes no lock, because Start calls it with the lock held. Each member is checked first, so it
// also fits a start that failed halfway, and it may be called more than once.
void WireGuardHandler::closeEngine() {
  if (m_udpProxy) {
    m_udpProxy->Stop();
    m_udpProxy.reset();
  }
  if (m_wgDevice) {
    m_wgDevice->Stop(m_timings.stopWait);
    m_wgDevice.reset();
  }
  m_uapi.reset();
}

// Gives nothing before the first handshake. The difference uses the wall clock, which can be set
// back, so it is held at 0: a handshake at 1000 gives 60 s at time 1060 and 0 s at time 990. It
// does not take the handler's lock, so a running Start does not delay it.
std::optional<std::chrono::seconds> WireGuardHandler::LatestHandshakeAge() const {
  const std::int64_t handshake = m_latestHandshake;
  if (handshake <= 0) return std::nullopt;
  return std::chrono::seconds(std::max<std::int64_t>(0, static_cast<std::int64_t>(std::time(nullptr)) - handshake));
}

void WireGuardHandler::monitorHandshake() {
  bool seen = false;
  for (;;) {
    {
      std::unique_lock lock(m_stopMu);
      // Doubles as the pause between rounds and the way out: it returns true as soon as the stop
      // flag is set, and a spurious wake-up does not shorten the interval.
      if (m_stopCv.wait_for(lock, m_timings.monitorInterval, [this] { return m_stopChan; })) return;
    }
    core::Result<std::string> text = core::Error("no engine");
    {
      std::shared_lock lock(m_mu);
      if (!m_uapi) continue;
      text = m_uapi->Get();
    }
    if (!text) {
      {
        // Stop ends the engine while a read may be waiting, which makes that read fail. The flag
        // is set before that, so checking it here keeps an intended stop from being reported as a
        // loss.
        std::lock_guard lock(m_stopMu);
        if (m_stopChan) return;
      }
      BRELM_LOG("WireGuard monitor: IpcGet failed (device dead): %s", text.error().message().c_str());
      notifyDisconnect(text.error().wrap("wireguard device unreadable"));
      return;
    }
    const std::int64_t handshake = parseHandshakeTime(*text);
    m_latestHandshake = handshake;
    if (handshake > 0) {
      const auto age = std::chrono::seconds(static_cast<std::int64_t>(std::time(nullptr)) - handshake);
      // An age equal to the limit still passes; only a greater one counts as dead.
      if (age > m_timings.staleAfter) {
        const std::string ageText = durationText(age);
        BRELM_LOG("WireGuard monitor: handshake stale (%s old) — tunnel dead, failing closed", ageText.c_str());
        notifyDisconnect(core::Error("wireguard handshake stale after " + ageText));
        return;
      }
      seen = true;
    } else if (seen) {
      BRELM_LOG("WireGuard monitor: handshake reset after being established — tunnel dead, failing closed");
      notifyDisconnect(core::Error("wireguard handshake reset"));
      return;
    }
  }
}

// Reports at most one loss in the handler's lifetime. The callback is copied under the lock but
// called without it, so it can use methods that take the lock. It runs on the monitor thread, so
// it must not call Stop directly: Stop joins that thread, and a thread cannot join itself.
void WireGuardHandler::notifyDisconnect(const core::Error& cause) {
  std::call_once(m_disconnectOnce, [&] {
    LossCallback callback;
    {
      std::shared_lock lock(m_mu);
      callback = m_onDisconnect;
    }
    if (callback) callback(cause);
  });
}

// The first caller clears m_running and does the work; a later one returns at once, possibly
// before that work is finished. The lock is released before the slow steps because the monitor
// needs it to complete its round, and joining while holding it would deadlock. The adapter's
// address, DNS and routes are not touched here.
void WireGuardHandler::Stop() {
  {
    std::unique_lock lock(m_mu);
    if (!m_running) return;
    m_running = false;
  }
  {
    // Setting the flag under its mutex keeps the wake-up from being lost between the monitor's
    // check and its wait.
    std::lock_guard lock(m_stopMu);
    m_stopChan = true;
  }
  m_stopCv.notify_all();
  if (m_udpProxy) m_udpProxy->Stop();
  if (m_httpsTunnel) m_httpsTunnel->Stop();
  // Killing the engine also ends a monitor read that is waiting on its socket.
  if (m_wgDevice) m_wgDevice->Stop(m_timings.stopWait);
  if (m_monitor.joinable()) m_monitor.join();
  {
    // The control client is released only after the join, since the monitor was the thread reading
    // through it.
    std::unique_lock lock(m_mu);
    m_uapi.reset();
  }
  BRELM_LOG("WireGuard handler stopped cleanly");
}

}  // namespace brelmvpn::tunnel
