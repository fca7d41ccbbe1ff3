/*
 * Turns the command line into one of several runs: print the version, install, uninstall, remove
 * the kill switch's rules, or serve as the daemon until a termination signal. The daemon first
 * recovers what an earlier run left, then builds the kill switch, the engine factory, the VPN
 * manager and the IPC server in that order, because later ones are handed references to earlier
 * ones. A second thread runs the io_context while the main thread waits in sigwait and then
 * carries out the shutdown itself. Uninstall and switch-off share one helper that needs neither
 * manager nor server.
 */
#include <unistd.h>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "brelm_vless_engine.h"
#include "installer.h"
#include "internal/auth/token_manager.h"
#include "internal/core/logger.h"
#include "internal/core/text.h"
#include "internal/firewall/kill_switch.h"
#include "internal/ipc/server.h"
#include "internal/netutil/link_prefixes.h"
#include "internal/tun/tun_adapter.h"
#include "internal/tunnel/brelm_connect_handler.h"
#include "internal/tunnel/https_tunnel_handler.h"
#include "internal/tunnel/ssh_handler.h"
#include "internal/tunnel/vpn_manager.h"
#include "internal/tunnel/wireguard_handler.h"
#include "ipc_handler.h"
#include "pid_file.h"
#include "service_options.h"
#include "service_paths.h"

namespace {

using namespace brelmvpn;

// Returns the process exit status: 1 when syslog or the IPC server cannot be started, 0 after a
// shutdown by signal. Locals are destroyed in reverse order, so the order of declarations matters:
// the manager goes before the kill switch and the command runner that it refers to.
int runService(const service::ServiceOptions& options, const service::ServicePaths& paths) {
  if (options.debug) {
    core::Logger::useStderr(true);
    BRELM_LOG("Running in debug mode");
  } else if (auto logged = core::Logger::useSyslog(service::kProgramName); !logged) {
    BRELM_LOG("Failed to connect to syslog: %s", logged.error().message().c_str());
    return 1;
  }
  BRELM_LOG("%s v%s starting", service::kProgramName, service::kVersion);

  // A run that was killed while a tunnel stood left the original resolver file saved and routes
  // through the old gateway. The kill switch's chains stay: the new run takes them over.
  core::CommandRunner commandRunner;
  // The lambdas below capture copies of these options, so recovery, the DNS check and each new
  // adapter work with the same state directory.
  tun::TUNOptions tunOptions;
  tunOptions.stateDir = paths.stateDir();
  tunOptions.keepHostRoutes = true;
  // Recovery comes before the IPC server exists, so no client can start a tunnel while the old
  // resolver file and routes are being dealt with.
  tun::TUNAdapter::RecoverDNS(tunOptions);
  tun::TUNAdapter::RecoverRoutes(commandRunner, tunOptions);

  // The service can run without a PID file, so a failure here is only logged.
  if (auto written = service::writePIDFile(paths); !written) {
    BRELM_LOG("Warning: failed to write PID file: %s", written.error().message().c_str());
  }

  // Block the termination signals before any thread starts, so only sigwait below sees them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  // SIGHUP ends the service like the other two; it does not reload anything.
  sigaddset(&signals, SIGHUP);
  // A new thread inherits the mask of the thread that creates it. A signal that arrives during the
  // setup below stays pending until sigwait takes it.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  auto tokenManager = auth::NewTokenManager();
  firewall::KillSwitchOptions killSwitchOptions;
  killSwitchOptions.stateDir = paths.stateDir();
  killSwitchOptions.linkPrefixes = netutil::LinkPrefixes;
  killSwitchOptions.filterTables = firewall::NewNetlinkFilterTables();
  auto killSwitchOwner = firewall::NewKillSwitch(commandRunner, std::move(killSwitchOptions));
  firewall::KillSwitch& killSwitch = *killSwitchOwner;
  // Passes the same name that the device lambda below gives to new adapters, so the adopted rules
  // and the next tunnel agree on the interface.
  killSwitch.AdoptLeftoverRules(tun::TUNAdapter::kDefaultName);
  // The engines this build has; the others answer "no <protocol> engine in this build".
  tunnel::EngineFactory engines;
  engines.NewClient = service::newBrelmVlessClient;
  engines.NewHttpsTunnelHandler = []() -> core::Result<std::shared_ptr<tunnel::HttpsTunnel>> {
    // Converts to the interface pointer before the Result wraps it, so two conversions are not
    // left to chain implicitly.
    return std::shared_ptr<tunnel::HttpsTunnel>(std::make_shared<tunnel::HttpsTunnelHandler>());
  };
  // The runner is captured by reference, which holds because it is declared before the manager
  // that will own this lambda.
  engines.NewWireGuardHandler =
      [&commandRunner](
          tun::NetworkDevice* adapter,
          std::shared_ptr<tunnel::HttpsTunnel> httpsTunnel) -> core::Result<std::shared_ptr<tunnel::WireGuardEngine>> {
    return std::shared_ptr<tunnel::WireGuardEngine>(
        std::make_shared<tunnel::WireGuardHandler>(adapter, std::move(httpsTunnel), commandRunner));
  };
  engines.NewBrelmConnectHandler = [](tun::NetworkDevice& adapter, std::shared_ptr<tunnel::HttpsTunnel> httpsTunnel)
      -> core::Result<std::shared_ptr<tunnel::BrelmConnectEngine>> {
    return std::shared_ptr<tunnel::BrelmConnectEngine>(
        std::make_shared<tunnel::BrelmConnectHandler>(adapter, std::move(httpsTunnel)));
  };
  engines.NewSSHHandler = [](tun::NetworkDevice& adapter) -> core::Result<std::shared_ptr<tunnel::SSHEngine>> {
    return std::shared_ptr<tunnel::SSHEngine>(std::make_shared<tunnel::SSHHandler>(adapter));
  };
  tunnel::VPNManagerOptions managerOptions;
  managerOptions.killSwitch = &killSwitch;
  managerOptions.checkDNS = [&commandRunner, tunOptions] {
    return tun::TUNAdapter::CheckDNSChangeable(commandRunner, tunOptions);
  };
  tunnel::VPNManager vpnManager(
      std::move(engines),
      [&commandRunner, tunOptions](tun::PacketFormat format) -> core::Result<std::unique_ptr<tun::NetworkDevice>> {
        // The packet format differs per device, so the shared options are copied and only the
        // format is changed; the captured copy is const inside the lambda.
        tun::TUNOptions deviceOptions = tunOptions;
        deviceOptions.format = format;
        auto adapter = tun::NewTUNAdapter(tun::TUNAdapter::kDefaultName, commandRunner, deviceOptions);
        if (!adapter) return adapter.error();
        return std::unique_ptr<tun::NetworkDevice>(std::move(*adapter));
      },
      std::move(managerOptions));

  boost::asio::io_context io;
  // Without this guard run() would return as soon as the context had nothing to do, and the I/O
  // thread could end before the server starts listening.
  auto work = boost::asio::make_work_guard(io);
  auto server =
      ipc::NewServerWithPath(io, options.socket, service::createIPCHandler(vpnManager, killSwitch, *tokenManager));
  if (options.debug) {
    // Under sudo this variable holds the uid of the invoking user, so 1000 makes the allowed list
    // {1000}. Text that does not parse leaves the server's own setting untouched.
    const char* sudoUID = std::getenv("SUDO_UID");
    if (auto uid = core::parseUint32(core::trimSpace(sudoUID ? sudoUID : ""))) server->SetAllowedUIDs({*uid});
  }
  // The callbacks get a plain pointer that does not keep the server alive, so no event may be sent
  // through it once the server is destroyed.
  ipc::Server* events = server.get();
  // Both callbacks are installed before the I/O thread starts, so no client request can change the
  // state while they are missing.
  vpnManager.SetStateChangeCallback([events](const std::string& state) {
    events->BroadcastEvent(std::string(brelmipc::kStateChanged.name), service::stateChangedPayload(state));
  });
  vpnManager.SetSmartConnectFallbackCallback(
      [events](const std::string& from, const std::string& to, const std::string& reason) {
        events->BroadcastEvent(std::string(brelmipc::kSmartConnectFallback.name),
                               service::smartConnectFallbackPayload(from, to, reason));
      });

  std::thread ioThread([&io] { io.run(); });
  if (auto started = server->Start(); !started) {
    BRELM_LOG("IPC server error: %s", started.error().message().c_str());
    // Releasing the guard and stopping the context lets run() return; join would otherwise wait
    // forever. Leaving without the join would end in std::terminate, as the thread is still
    // joinable.
    work.reset();
    io.stop();
    ioThread.join();
    service::removePIDFile(paths);
    return 1;
  }
  BRELM_LOG("Service started, listening on %s", options.socket.c_str());

  int received = 0;
  // sigwait returns an error number instead of setting errno, so the wait is repeated until it
  // gives 0 and received holds a signal.
  while (sigwait(&signals, &received) != 0) {
  }
  BRELM_LOG("Received signal %s, shutting down", strsignal(received));

  // The server is stopped before the tunnel is taken down. The I/O thread keeps running through
  // both steps, so work they post to it can still be handled.
  server->Stop();
  (void)vpnManager.Disconnect();
  // A stop with the switch on (a restart, an upgrade) keeps its rules, and the next start takes
  // them over as after a crash: only the user's "off" and the package's removal open the gate.
  if (killSwitch.IsEnabled()) {
    BRELM_LOG("[killswitch] the kill switch stays on while the service is stopped");
  } else {
    (void)killSwitch.Disable();
  }
  work.reset();
  io.stop();
  ioThread.join();
  BRELM_LOG("Service stopped");
  // The PID file goes last, so it stands for as long as the process still has something to undo.
  service::removePIDFile(paths);
  return 0;
}

// The rules a stop kept, removed while no service runs: for -kill-switch-off, which the
// package's removal runs, and -uninstall.
int switchKillSwitchOff(const service::ServicePaths& paths, const core::CommandRunner& runner) {
  // Uses the same state directory and filter tables as the service, so Disable works on what a
  // service run kept. The link prefixes stay unset, unlike in runService, because this switch is
  // never enabled.
  firewall::KillSwitchOptions killSwitchOptions;
  killSwitchOptions.stateDir = paths.stateDir();
  killSwitchOptions.filterTables = firewall::NewNetlinkFilterTables();
  firewall::KillSwitch killSwitch(runner, std::move(killSwitchOptions));
  if (auto off = killSwitch.Disable(); !off) {
    BRELM_LOG("Failed to switch the kill switch off: %s", off.error().message().c_str());
    return 1;
  }
  return 0;
}

}  // namespace

// The options are tried in a fixed order and the first match wins: version, install, uninstall,
// switch-off, then the service. With both -install and -uninstall given, only the install runs.
int main(int argc, char** argv) {
  const auto parsed = service::parseServiceOptions(argc, argv);
  if (parsed.exitStatus) return *parsed.exitStatus;
  const auto& options = parsed.options;
  const auto paths = service::ServicePaths::fromEnvironment();

  if (options.version) {
    std::printf("%s version %s\n", service::kProgramName, service::kVersion);
    return 0;
  }
  if (options.install || options.uninstall) {
    core::Logger::useStderr(false);
    core::CommandRunner runner;
    service::Installer installer(paths, runner);
    if (options.install) {
      if (auto installed = installer.installService(); !installed) {
        BRELM_LOG("Failed to install service: %s", installed.error().message().c_str());
        return 1;
      }
      std::printf("Service installed successfully\n");
      return 0;
    }
    // This call gives no result to test, so the exit status of an uninstall depends on removing
    // the kill switch's rules.
    installer.uninstallService();
    // The stop kept the switch's rules, as for a restart: nothing starts the service again.
    if (switchKillSwitchOff(paths, runner) != 0) return 1;
    std::printf("Service uninstalled successfully\n");
    return 0;
  }
  // Only the switch-off and the service itself come under this check; printing the version works
  // for any user.
  if (::geteuid() != 0) {
    core::Logger::useStderr(false);
    BRELM_LOG("brelmvpn-service must run as root (required for TUN device and firewall management)");
    return 1;
  }
  if (options.killSwitchOff) {
    core::Logger::useStderr(false);
    // The temporary runner lives until the whole return expression is evaluated, so the reference
    // stays valid during the call.
    return switchKillSwitchOff(paths, core::CommandRunner());
  }
  return runService(options, paths);
}
