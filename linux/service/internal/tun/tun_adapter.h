#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "internal/core/command_runner.h"
#include "internal/tun/network_device.h"
#include "internal/tun/route_watcher.h"

namespace brelmvpn::tun {

struct TUNOptions {
  // The device's own ReceivePacket and SendPacket carry the plain format only; the other two
  // are for an engine that reads the descriptor itself.
  PacketFormat format = PacketFormat::plain;
  std::string resolvConfPath = "/etc/resolv.conf";
  // Where the original resolver file is kept while ours is in place, so a restart after a
  // crash can put it back.
  std::string stateDir = "/var/lib/brelmvpn";
  // systemd-resolved's directory: a resolver file that links into it is that daemon's, and
  // a rewrite would land on its read-only copy or be undone by it.
  std::string resolvedDir = "/run/systemd/resolve";
  // Host routes to the server survive network changes: while the link is down an unreachable
  // route of their own stands in (the server's packets would otherwise enter the tunnel), and
  // they are added back once the link returns.
  bool keepHostRoutes = false;
};

// The service's one layer-3 tunnel device with its routes and DNS. Owns the descriptor; every
// system change runs through the command runner.
class TUNAdapter final : public NetworkDevice {
 public:
  static constexpr const char* kDefaultName = "brelmvpn0";
  static constexpr std::size_t kMaxPacket = 65535;

  // Takes over an open device descriptor (or -1).
  TUNAdapter(std::string name, int fd, const core::CommandRunner& runner, TUNOptions options = {});
  ~TUNAdapter() override;
  TUNAdapter(const TUNAdapter&) = delete;
  TUNAdapter& operator=(const TUNAdapter&) = delete;

  std::string Name() const override { return m_name; }
  int FD() override;
  core::Result<void> StartSession() override;
  void EndSession() override;
  core::Result<std::optional<std::vector<std::uint8_t>>> ReceivePacket() override;
  bool WaitReadable(int timeoutMs) override;
  core::Result<void> SendPacket(const std::vector<std::uint8_t>& packet) override;

  core::Result<void> Up() override;
  core::Result<void> SetIPAddress(const std::string& address, int prefix) override;
  core::Result<void> SetMTU(int mtu) override;
  core::Result<void> SetDNS(const std::vector<std::string>& servers) override;
  core::Result<void> RestoreDNS() override;
  core::Result<void> SetDefaultRoute(const std::string& gateway) override;
  void RestoreDefaultRoute() override;
  core::Result<void> AddRoute(const std::string& destination, const std::string& gateway, int metric) override;
  core::Result<std::string> DefaultGateway() override { return DefaultGateway(m_runner); }
  void Close() override;

  // The first gateway of the default routes.
  static core::Result<std::string> DefaultGateway(const core::CommandRunner& runner);
  // Puts back a resolver file saved by a run that ended without restoring it.
  static void RecoverDNS(const TUNOptions& options);
  // Whether SetDNS can put the tunnel's servers in place: with resolvconf it can; without it
  // the resolver file must not belong to systemd-resolved.
  static core::Result<void> CheckDNSChangeable(const core::CommandRunner& runner, const TUNOptions& options);
  // Removes the routes such a run left behind (host routes through the old gateway and the
  // IPv6 blackholes; the split routes went with its device).
  static void RecoverRoutes(const core::CommandRunner& runner, const TUNOptions& options);

 private:
  struct Ran {
    bool ok = false;
    std::string output;  // trimmed
    std::string cause;   // "exit status N" or the start failure
  };
  Ran execute(const std::vector<std::string>& argv, const std::string* input = nullptr) const;
  core::Result<void> restoreDNS();
  // Keeps the commands that undo our routes where a restart after a crash finds them.
  void persistRouteUndo();
  core::Result<void> rewriteResolvConf(const std::vector<std::string>& servers);
  // Adds back the host routes a network change took away (a link that went down drops the
  // routes through its gateway, and the server would then be routed into the tunnel).
  void restoreHostRoutes();

  std::string m_name;
  int m_fd;
  int m_wake;  // eventfd that ends a WaitReadable
  const core::CommandRunner& m_runner;
  TUNOptions m_options;
  std::mutex m_mu;
  bool m_running = false;
  std::string m_originalGateway;
  // Host routes added through AddRoute (as the commands that remove them), removed with the
  // split routes; guarded by m_routesMu against the route watcher's task.
  std::mutex m_routesMu;
  std::vector<std::vector<std::string>> m_hostRoutes;
  // The unreachable stand-ins of the host routes (as the commands that remove them).
  std::vector<std::vector<std::string>> m_standIns;
  // The host routes to put back after a network change, each as the command that adds it on
  // the device its gateway was reached through (so it never lands on the tunnel's).
  std::vector<std::vector<std::string>> m_keptRoutes;
  // The split routes and IPv6 blackholes of SetDefaultRoute stand.
  bool m_defaultRouteSet = false;
  // The saved resolver file: none when nothing is saved; an absent file is saved too.
  struct SavedResolvConf {
    bool existed = false;
    std::string content;
  };
  std::optional<SavedResolvConf> m_originalDNS;
  // Last, so it stops before anything its task touches goes away.
  std::unique_ptr<RouteWatcher> m_routeWatcher;
};

// Opens "/dev/net/tun" as `name` (empty: "brelmvpn0").
core::Result<std::unique_ptr<TUNAdapter>> NewTUNAdapter(const std::string& name, const core::CommandRunner& runner,
                                                        TUNOptions options = {});

}  // namespace brelmvpn::tun
