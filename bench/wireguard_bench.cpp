// The service's WireGuard tunnel, direct and through the HTTPS upgrade tunnel, against a bare
// wireguard-go pair on the same lab link in the same run: iperf3 throughput with 1 and 4
// streams and ping latency, each as a ratio to the bare pair; the time from the IPC `connect`
// to its reply (registration included); the wake-ups per second of the service and of its
// wireguard-go child while connected and idle. Needs the lab: run as
//   scripts/lab/setup && scripts/lab/in-ns lab-cli build/dev/bench/bench_wireguard; scripts/lab/cleanup
// With the argument "https-tunnel" only the bare pair and the HTTPS tunnel rows run.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_outcome.h"
#include "internal/tunnel/wireguard_key_pair.h"
#include "lab_host.h"
#include "lab_measure.h"
#include "lab_service.h"
#include "lab_vpn_server.h"
#include "service_tunnel_measure.h"
#include "wireguard_server.h"

namespace {

using brelm::lab::Host;
using brelmvpn::testing::LabService;
using brelmvpn::testing::LabVpnServer;
using brelmvpn::testing::WireGuardServer;
using Clock = std::chrono::steady_clock;

using Figures = brelm::bench::LinkFigures;

Figures measure() { return brelm::bench::measureLink(brelm::bench::kWireGuardServerTunnelAddress, 5201); }

// Context switches of every thread of `pid` so far.
long long switches(pid_t pid) {
  long long total = 0;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator(tasks, ec)) {
    std::ifstream status(task.path() / "status");
    std::string key;
    long long value = 0;
    while (status >> key) {
      if (key == "voluntary_ctxt_switches:" || key == "nonvoluntary_ctxt_switches:") {
        status >> value;
        total += value;
      }
    }
  }
  return total;
}

// The processes whose parent is `pid` (the service's wireguard-go).
std::vector<pid_t> children(pid_t pid) {
  std::vector<pid_t> found;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream status(entry.path() / "status");
    std::string key;
    pid_t parent = 0;
    while (status >> key) {
      if (key == "PPid:") {
        status >> parent;
        break;
      }
    }
    if (parent == pid) found.push_back(static_cast<pid_t>(std::stol(name)));
  }
  return found;
}

// Context switches of the service's threads and of its children's, so far.
struct WakeUps {
  long long service = 0;
  long long children = 0;
};

WakeUps wakeUps(pid_t pid) {
  WakeUps w{switches(pid), 0};
  for (pid_t child : children(pid)) w.children += switches(child);
  return w;
}

// wireguard-go on wgcli0 in lab-cli with 10.8.0.2/24, the lab-srv peer as its only peer.
Figures barePair() {
  const auto keys = *brelmvpn::tunnel::GenerateKeyPair();
  WireGuardServer server(keys.PublicKey);
  brelm::lab::BackgroundProcess client(Host::cli, {"wireguard-go", "-f", "wgcli0"});
  for (int i = 0; i < 250 && brelm::lab::run(Host::cli, {"wg", "show", "wgcli0"}).exitCode != 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const std::string keyFile = "/tmp/brelm-bench-wg-" + std::to_string(::getpid());
  std::ofstream(keyFile) << keys.PrivateKey << "\n";
  brelm::lab::run(Host::cli, {"wg", "set", "wgcli0", "private-key", keyFile, "peer", server.publicKey(), "endpoint",
                              std::string(brelm::lab::addressV4(Host::srv)) + ":51820", "allowed-ips", "10.8.0.0/24"});
  std::filesystem::remove(keyFile);
  brelm::lab::run(Host::cli, {"ip", "addr", "add", "10.8.0.2/24", "dev", "wgcli0"});
  brelm::lab::run(Host::cli, {"ip", "link", "set", "wgcli0", "mtu", "1380", "up"});
  Figures f = measure();
  client.stop();
  return f;
}

Figures service(bool httpsTunnel, const Figures& bare) {
  WireGuardServer server;
  LabVpnServer vpnServer;
  LabService svc(SERVICE_BINARY);
  const nlohmann::json payload = brelm::bench::wireGuardConnectPayload(vpnServer, httpsTunnel);
  const auto began = Clock::now();
  const auto reply = svc.request("connect", payload);
  const double connectMs = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
  if (reply.is_null() || reply["payload"].value("state", "") != "connected") {
    std::fprintf(stderr, "connect failed: %s\n%s\n", reply.dump().c_str(), svc.output().c_str());
    brelm::bench::fail(std::string(httpsTunnel ? "WireGuard through the HTTPS tunnel" : "WireGuard direct") +
                       ": connect failed");
    return {};
  }
  const char* name = httpsTunnel ? "service WireGuard through the HTTPS tunnel" : "service WireGuard direct";
  std::printf("%s: connect to reply %.0f ms (registration, handshake and routes)\n", name, connectMs);
  const WakeUps idleBefore = wakeUps(svc.pid());
  std::this_thread::sleep_for(std::chrono::seconds(5));
  const WakeUps idleAfter = wakeUps(svc.pid());
  const double serviceRate = static_cast<double>(idleAfter.service - idleBefore.service) / 5.0;
  const double childRate = static_cast<double>(idleAfter.children - idleBefore.children) / 5.0;
  std::printf("%s: idle wake-ups %.1f/s (service %.1f, wireguard-go %.1f)\n", name, serviceRate + childRate,
              serviceRate, childRate);
  const Figures f = measure();
  brelm::bench::printAgainst(name, f, bare);
  svc.request("disconnect");
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  const bool httpsOnly = argc > 1 && std::string(argv[1]) == "https-tunnel";
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  brelm::lab::requireLabNamespace();
  const brelm::bench::IperfServer iperf(5201);
  const Figures bare = barePair();
  brelm::bench::printAgainst("bare wireguard-go pair", bare, bare);
  if (!httpsOnly) service(false, bare);
  service(true, bare);
  return brelm::bench::exitStatus();
}
