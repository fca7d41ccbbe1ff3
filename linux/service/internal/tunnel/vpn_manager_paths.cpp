// The per-protocol connect paths of VPNManager and their control-plane registration. Each runs
// without the manager's lock; every store into the manager takes it for that store.
#include "internal/core/logger.h"
#include "internal/core/text.h"
#include "internal/netutil/host_address.h"
#include "internal/netutil/resolve_server_ip.h"
#include "internal/tun/tun_adapter.h"
#include "internal/tunnel/vless_settings.h"
#include "internal/tunnel/vpn_manager.h"

namespace brelmvpn::tunnel {
namespace {

// Every WireGuard connect builds the engine's endpoint with this fixed port. HttpsPort from the
// config serves the peer registration and the HTTPS tunnel instead.
constexpr int kWireGuardPort = 51820;

// Fills the fields that the WireGuard and BrelmConnect paths share; each caller then adds its own,
// ClientPublicKey for one and TunnelEndpoint for the other. The values are copied at the time of
// the call, so connectWireGuard calls it only after a registration may have changed AllocatedIP.
HttpsTunnelConfig httpsTunnelConfig(const ConnectConfig& c, const std::string& host, const char* inner) {
  HttpsTunnelConfig t;
  t.ServerAddress = host;
  t.ServerPort = c.HttpsPort;
  t.AuthToken = c.AccessToken;
  t.RefreshToken = c.RefreshToken;
  t.MimicryProfile = c.MimicryProfile;
  t.InnerProtocol = inner;
  t.AllocatedIP = c.AllocatedIP;
  t.CdnFronting = c.CdnFronting;
  t.CdnHost = c.CdnHost;
  t.CdnPath = c.CdnPath;
  t.Fragment = c.GetFragmentConfig();
  t.CertSpkiSha256 = c.CertSpkiSha256;
  return t;
}

}  // namespace

// Hands the kill switch its exceptions first and enables it last, so that the rules are built with
// the addresses of this connect. With the switch off and not wanted by the config, the exceptions
// are still handed over but nothing is enabled.
void VPNManager::followDialedAddresses(const ConnectConfig& config) {
  firewall::KillSwitchController* killSwitch = m_options.killSwitch;
  if (!killSwitch) return;
  // The engines dial the server and, for the registration, the tunnel and the SSH transport,
  // the CDN front; both must pass a kill switch that is on.
  std::vector<std::string> extra;
  // Without a CDN host the list stays empty and is passed on all the same, so the call is made on
  // every connect and not only on fronted ones.
  if (!config.CdnHost.empty()) extra.push_back(netutil::ResolveServerIP(config.CdnHost));
  killSwitch->SetAllowedIPs(extra);
  // The tunnel's resolvers stay out of reach outside the tunnel, also once it is gone.
  killSwitch->SetTunnelResolvers(config.DNS);
  // A switch the user chose stands before the path dials anything, so nothing leaves the
  // link outside the tunnel while it is made; one already on takes the new server.
  if (!killSwitch->IsEnabled() && !config.KillSwitch) return;
  // Reached in two cases: the switch is off and the config asks for it, or it is already on,
  // whatever the config says. Both go through the same Enable call below.
  const std::string server = netutil::ResolveServerIP(config.ServerAddress);
  // Rebuilding the rules for a server without an address would leave the switch off.
  if (!netutil::IsIP(server)) {
    BRELM_LOG("Warning: kill switch exceptions not updated: server %s has no address", server.c_str());
    return;
  }
  if (auto enabled = killSwitch->Enable(tun::TUNAdapter::kDefaultName, server); !enabled) {
    BRELM_LOG("Warning: kill switch exceptions not updated for %s: %s", server.c_str(),
              enabled.error().message().c_str());
  }
}

// The key pair comes back through the callback, not through the result, which carries only what
// the server answered. `made` is captured by reference and read by connectWireGuard as soon as
// this returns, so the callback has to run before the registration call ends.
core::Result<WireGuardPeer> VPNManager::registerWireGuardPeer(const std::string& host, std::int64_t httpsPort,
                                                              const std::string& accessToken,
                                                              const std::string& cdnHost, const std::string& pin,
                                                              WireGuardKeyPair& made) {
  return m_options.registration.registerWireGuardPeer(host, httpsPort, accessToken, cdnHost, pin,
                                                      [this, &made](const WireGuardKeyPair& pair) {
                                                        made = pair;
                                                        // `made` belongs to the caller and needs no lock;
                                                        // the two manager fields do. Taking the lock only
                                                        // here keeps it free during the network request.
                                                        std::unique_lock lock(m_mu);
                                                        m_wgPrivateKey = pair.PrivateKey;
                                                        m_wgPublicKey = pair.PublicKey;
                                                      });
}

core::Result<SSHConfig> VPNManager::registerSSHSession(const std::string& address, std::int64_t httpsPort,
                                                       const std::string& accessToken, const ConnectConfig& config) {
  return m_options.registration.registerSSHSession(address, httpsPort, accessToken, config);
}

// The order matters: keys and address must be known before the HTTPS tunnel is configured, and
// that tunnel must be connected before the engine that sends through it is created. Each engine is
// stored in its slot before it is connected or started, so the manager already holds it while that
// blocking call runs.
core::Result<void> VPNManager::connectWireGuard(Attempt& attempt) {
  ConnectConfig& c = attempt.config;
  BRELM_LOG("Setting up WireGuard connection...");
  auto adapter = ensureAdapter(attempt, tun::PacketFormat::packetInformation);
  if (!adapter) return adapter.error().wrap("failed to create Linux TUN adapter");
  const std::string host = netutil::HostOf(c.ServerAddress);

  // One missing key is enough to register, and the registration replaces the whole set. For
  // example, a config with a PrivateKey but no ServerPublicKey ends up with a new PrivateKey too,
  // because the server knows the peer by the pair made here.
  if (c.PrivateKey.empty() || c.ServerPublicKey.empty()) {
    BRELM_LOG("No WireGuard keys provided, registering peer with server...");
    WireGuardKeyPair pair;
    auto peer = registerWireGuardPeer(host, c.HttpsPort, c.AccessToken, c.CdnHost, c.CertSpkiSha256, pair);
    if (!peer) return peer.error().wrap("WireGuard peer registration failed");
    c.PrivateKey = pair.PrivateKey;
    c.PublicKey = pair.PublicKey;
    c.ServerPublicKey = peer->ServerPublicKey;
    // A server that names no address leaves the configured one in force.
    if (!peer->AllocatedIP.empty()) c.AllocatedIP = peer->AllocatedIP;
    // `c` is the config of this attempt only. The kept config gets the same four values, so that
    // it holds a matching set: a private key without the server key it was registered with would
    // trigger the registration above again.
    updateKeptConfig(attempt, [&](ConnectConfig& kept) {
      kept.PrivateKey = c.PrivateKey;
      kept.PublicKey = c.PublicKey;
      kept.ServerPublicKey = c.ServerPublicKey;
      kept.AllocatedIP = c.AllocatedIP;
    });
    // Only the first 8 characters of the server key are logged; substr accepts a shorter key and
    // then gives all of it.
    BRELM_LOG("WireGuard peer registered: server key=%s..., allocated IP=%s", c.ServerPublicKey.substr(0, 8).c_str(),
              c.AllocatedIP.c_str());
  }

  // Stays null unless the HTTPS tunnel is wanted, and a null pointer is what makes
  // WireGuardHandler choose direct UDP.
  std::shared_ptr<HttpsTunnel> tunnel;
  if (c.UseHttpsTunnel) {
    BRELM_LOG("Setting up HTTPS tunnel for WireGuard...");
    auto made = m_factory.NewHttpsTunnelHandler();
    if (!made) return made.error().wrap("HTTPS tunnel failed");
    tunnel = *made;
    if (auto stored = storeEngine(attempt, EngineSlot::httpsTunnel, tunnel); !stored) return stored;
    HttpsTunnelConfig config = httpsTunnelConfig(c, host, "wireguard");
    config.ClientPublicKey = c.PublicKey;
    // A failed tunnel ends the connect here. There is no fallback to direct UDP, in contrast to
    // connectBrelmConnect, which goes on without its tunnel.
    if (auto connected = tunnel->Connect(config); !connected) return connected.error().wrap("HTTPS tunnel failed");
    BRELM_LOG("HTTPS tunnel established for WireGuard");
  }

  // The engine receives a bare pointer to the device, so the device has to outlive the engine.
  auto engine = m_factory.NewWireGuardHandler(adapter->get(), tunnel);
  if (!engine) return engine.error().wrap("WireGuard start failed");
  if (auto stored = storeEngine(attempt, EngineSlot::wireGuard, *engine); !stored) return stored;
  WireGuardConfig wg;
  wg.PrivateKey = c.PrivateKey;
  wg.PublicKey = c.PublicKey;
  wg.ServerPublicKey = c.ServerPublicKey;
  // The host may still be a name; the handler resolves it when it builds the engine's
  // configuration. The server is given here even when the HTTPS tunnel carries the packets,
  // because the handler also derives its bypass route from this endpoint.
  wg.ServerEndpoint = host + ":" + std::to_string(kWireGuardPort);
  wg.AllocatedIP = c.AllocatedIP;
  wg.DNS = c.DNS;
  wg.MTU = c.MTU;
  if (auto started = (*engine)->Start(wg); !started) return started.error().wrap("WireGuard start failed");
  return {};
}

// Unlike the other paths, this one sets the device's address, MTU, DNS and routes itself and gives
// the client a device that is ready. From the creation of the adapter on, every error return goes
// through rollBack, and a new step must do the same.
core::Result<void> VPNManager::connectVLESS(Attempt& attempt) {
  const ConnectConfig& c = attempt.config;
  auto settings = VlessSettingsOf(c);
  if (!settings) return settings.error();
  // A copy, so the resolved address and device values written below do not reach the attempt's
  // config, which keeps the server as it was given.
  BrelmVlessConfig vless = *settings;
  const std::string road = VlessRoadName(vless);
  BRELM_LOG("VLESS %s: connecting via BrelmVless", road.c_str());
  // Resolved before any route changes, while the lookup still uses the network as it was.
  const std::string resolved = netutil::ResolveServerIP(vless.ServerAddress);
  // With the virtio-net header the library turns the TCP offloads on: TCP crosses the device in
  // segments of up to 64 KiB instead of one system call per packet.
  auto made = ensureAdapter(attempt, tun::PacketFormat::virtioNetHeader);
  if (!made) return made.error().wrap("failed to create TUN adapter");
  const std::shared_ptr<tun::NetworkDevice> adapter = *made;

  // Drops the whole device instead of undoing single steps, so it fits at whatever point the
  // failure comes. The error passes through unchanged, and callers of the lambda wrap it first.
  const auto rollBack = [&](const core::Error& error) -> core::Result<void> {
    BRELM_LOG("VLESS %s: connect failed (%s) — rolling back TUN/routes to avoid blackholing the default route",
              road.c_str(), error.message().c_str());
    dropAdapter(adapter);
    return error;
  };
  if (auto r = adapter->SetIPAddress("10.8.0.2", 24); !r) return rollBack(r.error().wrap("failed to set TUN IP"));
  // A configured 1300 is used as it is, while 0 or a negative value becomes 1420. The client is
  // later told the same number as TunMTU, so device and client agree on the packet size.
  const std::int64_t mtu = c.MTU > 0 ? c.MTU : 1420;
  if (auto r = adapter->SetMTU(static_cast<int>(mtu)); !r) return rollBack(r.error().wrap("failed to set TUN MTU"));
  if (auto r = adapter->Up(); !r) return rollBack(r.error().wrap("failed to bring TUN up"));
  // The result is dropped on purpose: a failure to set DNS does not end the connect.
  if (!c.DNS.empty()) (void)adapter->SetDNS(c.DNS);

  // Without the bypass route the client's own connection to the server would enter the
  // tunnel, so a route that cannot be added ends the connect.
  if (!netutil::IsIPv4(resolved)) {
    return rollBack(
        core::Error("failed to add server bypass route: server address " + resolved + " is not an IPv4 address"));
  }
  auto gateway = adapter->DefaultGateway();
  if (!gateway || gateway->empty()) {
    BRELM_LOG("warning: could not determine default gateway for server bypass: %s",
              gateway ? "empty gateway" : gateway.error().message().c_str());
  } else if (auto r = adapter->AddRoute(resolved + "/32", *gateway, 1); !r) {
    return rollBack(r.error().wrap("failed to add server bypass route " + resolved + " via " + *gateway));
  }
  // Comes after the bypass route, so the server's /32 is in place before general traffic moves to
  // the tunnel. The /32 then wins over the default route because the longer prefix is preferred.
  if (auto r = adapter->SetDefaultRoute("10.8.0.1"); !r) return rollBack(r.error().wrap("failed to set default route"));

  // The library dials the address the bypass route covers; a name past this point would be
  // looked up through the tunnel it is building.
  vless.ServerAddress = resolved;
  // The client works on the descriptor of the adapter's device, so the adapter must stay open for
  // as long as the client runs.
  vless.TunFD = adapter->FD();
  vless.TunMTU = mtu;
  auto client = m_factory.NewClient(vless);
  if (!client) return rollBack(client.error().wrap("failed to create BrelmVless client"));
  if (auto stored = storeEngine(attempt, EngineSlot::brelmvless, *client); !stored) return rollBack(stored.error());
  if (auto started = (*client)->Start(); !started) return rollBack(started.error().wrap("failed to start BrelmVless"));
  BRELM_LOG("VLESS %s connected via BrelmVless to %s:%lld", road.c_str(), resolved.c_str(),
            static_cast<long long>(vless.ServerPort));
  return {};
}

// Prefers an HTTPS tunnel but does not depend on it: if the tunnel cannot be created or connected,
// the engine starts with a null tunnel and connects directly. A failure to store the tunnel in its
// slot is different and ends the connect.
core::Result<void> VPNManager::connectBrelmConnect(Attempt& attempt) {
  ConnectConfig& c = attempt.config;
  BRELM_LOG("Setting up BrelmConnect connection...");
  auto adapter = ensureAdapter(attempt, tun::PacketFormat::plain);
  if (!adapter) return adapter.error().wrap("failed to create Linux TUN adapter");
  const std::string host = netutil::HostOf(c.ServerAddress);

  BRELM_LOG("Setting up HTTPS tunnel for BrelmConnect (raw IP forwarding mode)...");
  std::shared_ptr<HttpsTunnel> tunnel;
  if (auto made = m_factory.NewHttpsTunnelHandler(); !made) {
    BRELM_LOG("HTTPS tunnel failed: %s — falling back to direct CSTP", made.error().message().c_str());
  } else {
    tunnel = *made;
    if (auto stored = storeEngine(attempt, EngineSlot::httpsTunnel, tunnel); !stored) return stored;
    HttpsTunnelConfig config = httpsTunnelConfig(c, host, "brelmconnect");
    config.TunnelEndpoint = "/brelmconnect/tunnel";
    if (auto connected = tunnel->Connect(config); !connected) {
      BRELM_LOG("HTTPS tunnel failed: %s — falling back to direct CSTP", connected.error().message().c_str());
      // Both references have to go. The slot would otherwise still hold a tunnel that never
      // connected, and the local pointer decides below what the engine receives and whether
      // UseTcpTunnel is set.
      clearSlot(attempt, EngineSlot::httpsTunnel);
      tunnel.reset();
    }
  }

  auto engine = m_factory.NewBrelmConnectHandler(**adapter, tunnel);
  if (!engine) return engine.error().wrap("BrelmConnect start failed");
  if (auto stored = storeEngine(attempt, EngineSlot::brelmConnect, *engine); !stored) return stored;
  // Only the length of the secret is logged. The choice is made again where bc.Password is set, so
  // the two conditions must stay the same.
  if (!c.Password.empty()) {
    BRELM_LOG("BrelmConnect: Using REST API session password (len=%zu)", c.Password.size());
  } else {
    BRELM_LOG("BrelmConnect: No REST API password provided, falling back to accessToken (len=%zu)",
              c.AccessToken.size());
  }
  BrelmConnectConfig bc;
  bc.ServerEndpoint = host;
  bc.CstpPort = c.CstpPort;
  bc.DtlsPort = c.DtlsPort;
  bc.Username = "jwt";
  bc.Password = c.Password.empty() ? c.AccessToken : c.Password;
  bc.UseDTLS = c.UseDTLS;
  bc.FIPSEnabled = c.FIPSEnabled;
  bc.IPv6Enabled = c.IPv6Enabled;
  bc.EnablePadding = c.EnablePadding;
  bc.UseTcpTunnel = tunnel != nullptr;
  bc.AuthToken = c.AccessToken;
  bc.RefreshToken = c.RefreshToken;
  bc.MimicryProfile = c.MimicryProfile;
  bc.AllocatedIP = c.AllocatedIP;
  bc.DNS = c.DNS;
  bc.CdnFronting = c.CdnFronting;
  bc.CdnHost = c.CdnHost;
  bc.CdnPath = c.CdnPath;
  bc.Fragment = c.GetFragmentConfig();
  bc.CertSpkiSha256 = c.CertSpkiSha256;
  if (auto started = (*engine)->Start(bc); !started) return started.error().wrap("BrelmConnect start failed");
  // The address is known only once the engine has started. An empty one leaves the earlier
  // AllocatedIP in both configs.
  if (const std::string ip = (*engine)->GetTunnelIP(); !ip.empty()) {
    c.AllocatedIP = ip;
    updateKeptConfig(attempt, [&](ConnectConfig& kept) { kept.AllocatedIP = ip; });
    BRELM_LOG("BrelmConnect assigned IP: %s", ip.c_str());
  }
  return {};
}

// The registration returns the complete SSHConfig that the engine starts with, so it must succeed
// before an engine is created.
core::Result<void> VPNManager::connectSSH(Attempt& attempt) {
  ConnectConfig& c = attempt.config;
  BRELM_LOG("Setting up SSH connection...");
  auto adapter = ensureAdapter(attempt, tun::PacketFormat::plain);
  if (!adapter) return adapter.error().wrap("failed to create Linux TUN adapter");
  const std::string host = netutil::HostOf(c.ServerAddress);
  // One lookup serves the registration, so the request goes to the address that is logged here.
  const std::string address = netutil::ResolveServerIP(host);
  if (address != host) BRELM_LOG("Resolved %s to %s for SSH endpoint", host.c_str(), address.c_str());

  auto ssh = registerSSHSession(address, c.HttpsPort, c.AccessToken, c);
  if (!ssh) return ssh.error().wrap("SSH session registration failed");
  auto engine = m_factory.NewSSHHandler(**adapter);
  if (!engine) return engine.error().wrap("SSH start failed");
  if (auto stored = storeEngine(attempt, EngineSlot::ssh, *engine); !stored) return stored;
  if (auto started = (*engine)->Start(*ssh); !started) return started.error().wrap("SSH start failed");
  // Recorded only after Start succeeded, so a failed attempt leaves AllocatedIP as it was in both
  // configs.
  if (!ssh->AllocatedIP.empty()) {
    c.AllocatedIP = ssh->AllocatedIP;
    updateKeptConfig(attempt, [&](ConnectConfig& kept) { kept.AllocatedIP = ssh->AllocatedIP; });
  }
  return {};
}

}  // namespace brelmvpn::tunnel
