// The service's SSH ip-tunnel over the ssh, ossh and ossh_ws transports against the plain lab
// link and against OpenSSH's own point-to-point tunnel (`ssh -w`) to the same sshd, in the same
// run: iperf3 throughput with 1 and 4 streams and ping latency, each as a ratio to the plain link,
// and the service's as a ratio to `ssh -w`'s; the time from the IPC `connect` to its reply
// (registration at the control plane, the SSH login and, for the obfuscated transports, the two
// Argon2id runs); and OpenSSH's client over the same forced-command peer as the service, the
// bound of the service's round trip on this server, measured again right before each transport's
// rows so that a change of load between them hits both alike; for ossh and ossh_ws also OpenSSH's
// client over that transport's own road (the obfuscation front, for ossh_ws websockify and TLS
// too), which the service's figures there are held to. The server is Debian's sshd in lab-srv
// with the tunnel peer as its forced command, behind the development backend's control plane and
// obfuscation front and websockify.
// Needs the lab: run as (no transport named runs all three)
//   scripts/lab/setup && scripts/lab/in-ns lab-cli build/dev/bench/bench_ssh [ssh|ossh|ossh_ws]...; scripts/lab/cleanup
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench_outcome.h"
#include "service_tunnel_measure.h"
#include "ssh_fronts.h"
#include "ssh_server.h"

namespace {

using brelm::lab::Host;
using brelmvpn::testing::LabService;
using brelmvpn::testing::SshFronts;
using brelmvpn::testing::SshServer;
constexpr const char* kToken = "lab-access-token";
constexpr const char* kServerTunnelAddress = "10.12.0.1";  // the peer's TUN in lab-srv

// A client key for OpenSSH's own tunnel, made for the run.
class ClientKey {
 public:
  ClientKey() {
    char tmpl[] = "/tmp/brelm-ssh-bench-XXXXXX";
    m_dir = ::mkdtemp(tmpl);
    const auto made = brelm::lab::run(Host::cli, {"ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", path()});
    if (made.exitCode != 0) throw std::runtime_error("ssh-keygen failed: " + made.output);
    std::ifstream in(path() + ".pub");
    std::getline(in, m_public);
  }
  ~ClientKey() { std::filesystem::remove_all(m_dir); }
  ClientKey(const ClientKey&) = delete;
  ClientKey& operator=(const ClientKey&) = delete;
  std::string path() const { return m_dir + "/id_ed25519"; }
  const std::string& publicLine() const { return m_public; }

 private:
  std::string m_dir;
  std::string m_public;
};

// Waits up to 10 s for the tunnel device that `client` makes in lab-cli; says why when it does not come.
bool deviceCameUp(const brelm::lab::BackgroundProcess& client, const std::string& device, const SshServer& sshd,
                  const char* name) {
  const auto began = std::chrono::steady_clock::now();
  while (brelm::lab::run(Host::cli, {"ip", "link", "show", device}).exitCode != 0) {
    if (!client.running() || std::chrono::steady_clock::now() - began > std::chrono::seconds(10)) {
      std::fprintf(stderr, "%s: no %s in lab-cli; sshd says:\n%s\n", name, device.c_str(), sshd.log().c_str());
      brelm::bench::fail(std::string(name) + ": no " + device + " in lab-cli");
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// OpenSSH's client in lab-cli with `-w 5:5` to the same sshd, its tun5 given the peer address.
brelm::bench::LinkFigures openSshTunnel(const SshServer& sshd, const ClientKey& key,
                                        const brelm::bench::PlainLinkRun& run) {
  const char* name = "OpenSSH ssh -w tunnel";
  const std::string device = SshServer::kOpenSshTunnelDevice;
  std::vector<std::string> argv{"ssh", "-F",  "/dev/null", "-i", key.path(), "-p", std::to_string(sshd.port()),
                                "-w",  "5:5", "-N"};
  for (const char* option : {"BatchMode=yes", "LogLevel=ERROR", "StrictHostKeyChecking=no",
                             "UserKnownHostsFile=/dev/null", "ExitOnForwardFailure=yes", "Tunnel=point-to-point"}) {
    argv.insert(argv.end(), {"-o", option});
  }
  argv.push_back(std::string("tunnel@") + brelm::lab::addressV4(Host::srv));
  brelm::lab::BackgroundProcess client(Host::cli, argv);
  const auto began = std::chrono::steady_clock::now();
  if (!deviceCameUp(client, device, sshd, name)) return {};
  (void)brelm::lab::run(Host::cli, {"ip", "addr", "add", SshServer::kOpenSshTunnelPeer, "peer",
                                    SshServer::kOpenSshTunnelAddress, "dev", device});
  (void)brelm::lab::run(Host::cli, {"ip", "link", "set", device, "up"});
  const double upMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  std::printf("%s: device up %.0f ms after the client started\n", name, upMs);
  const auto figures =
      brelm::bench::measureLink(SshServer::kOpenSshTunnelAddress, brelm::bench::PlainLinkRun::kIperfPort);
  brelm::bench::printAgainst(name, figures, run.plain);
  return figures;
}

// OpenSSH's own client over the server road the service takes (sshd, its forced command's pipes,
// the tunnel peer and its TUN): in lab-cli a second tunnel peer on a TUN of its own speaks the
// same frames through `ssh` to it, socat joining the two without a relay of its own (nofork).
// The service's round trip cannot be shorter than this road's; `ssh -w` skips the peer. With
// `fronts`, ssh reaches sshd through them over the transport's own road (the obfuscation front,
// for ossh_ws also websockify and the WebSocket's TLS), its ProxyCommand dialling as the
// service's engine does and handing ssh the descriptor libssh would get.
brelm::bench::LinkFigures openSshOverPeer(const SshServer& sshd, const ClientKey& key,
                                          const brelm::bench::PlainLinkRun& run, const char* name,
                                          const SshFronts* fronts = nullptr, const std::string& transport = {}) {
  const std::string device = "sshcli0";
  // The ProxyCommand goes in a config file: ssh runs its line through the shell, quotes and all.
  std::string config = "/dev/null";
  if (fronts) {
    config = key.path() + "." + transport + ".config";
    std::ofstream(config) << "ProxyUseFdpass yes\nProxyCommand " << SSH_TRANSPORT_DIALER << " " << transport << " "
                          << brelm::lab::addressV4(Host::srv) << " " << SshFronts::kOsshPort << " \""
                          << SshFronts::kKeyword << "\"\n";
  }
  std::string ssh = "ssh -F " + config + " -T -i " + key.path() + " -p " + std::to_string(sshd.port());
  for (const char* option : {"BatchMode=yes", "LogLevel=ERROR", "StrictHostKeyChecking=no",
                             "UserKnownHostsFile=/dev/null"}) {
    ssh += std::string(" -o ") + option;
  }
  ssh += std::string(" tunnel@") + brelm::lab::addressV4(Host::srv) + " ip-tunnel";
  std::vector<std::string> argv{"env", "SSH_ORIGINAL_COMMAND=ip-tunnel"};
  if (fronts) argv.push_back("SSL_CERT_FILE=" + fronts->caFile());
  argv.insert(argv.end(), {"socat", "EXEC:" + ssh, std::string("EXEC:") + SSH_TUNNEL_PEER + " " + device + ",nofork"});
  brelm::lab::BackgroundProcess client(Host::cli, argv);
  if (!deviceCameUp(client, device, sshd, name)) return {};
  (void)brelm::lab::run(Host::cli, {"ip", "addr", "add", "10.12.0.2/24", "dev", device});
  (void)brelm::lab::run(Host::cli, {"ip", "link", "set", device, "up"});
  const auto figures = brelm::bench::measureLink(kServerTunnelAddress, brelm::bench::PlainLinkRun::kIperfPort);
  brelm::bench::printAgainst(name, figures, run.plain);
  return figures;
}

brelm::bench::LinkFigures service(const std::string& transport, const SshFronts& fronts,
                                  const brelm::bench::PlainLinkRun& run) {
  const std::string name = "service SSH over " + transport;
  LabService svc(SERVICE_BINARY, {{"SSL_CERT_FILE", fronts.caFile()}});
  const nlohmann::json payload = {{"protocol", "ssh"},
                                  {"serverAddress", brelm::lab::addressV4(Host::srv)},
                                  {"httpsPort", 8443},
                                  {"accessToken", kToken},
                                  {"certSpkiSha256", fronts.pin()},
                                  {"sshTransport", transport}};
  return brelm::bench::measureServiceTunnel(svc, name, payload, kServerTunnelAddress, run);
}

}  // namespace

// Runs the transports named on the command line ("ssh", "ossh", "ossh_ws"), or all three.
int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::vector<std::string> transports(argv + 1, argv + argc);
  if (transports.empty()) transports = {"ssh", "ossh", "ossh_ws"};
  const brelm::bench::PlainLinkRun run;
  const ClientKey key;
  const SshServer sshd(SSH_TUNNEL_PEER, kToken, 2222, key.publicLine());
  brelm::bench::LinkFigures reference;
  brelm::bench::measured("OpenSSH ssh -w tunnel", [&] { reference = openSshTunnel(sshd, key, run); });
  for (const std::string& transport : transports) {
    const std::string name = "service SSH over " + transport;
    const SshFronts fronts(DEVSERVER_BINARY, sshd, transport);
    if (!fronts.ready()) {
      brelm::bench::fail(name + ": the control plane or the fronts did not come up in lab-srv");
      continue;
    }
    const char* peerName = "OpenSSH client over the tunnel peer";
    brelm::bench::LinkFigures overPeer;
    brelm::bench::measured(peerName, [&] { overPeer = openSshOverPeer(sshd, key, run, peerName); });
    // The obfuscated transports' road has the fronts in it, which the plain road has not.
    const bool fronted = transport != "ssh";
    const std::string roadName = "OpenSSH client over the peer through " + transport + "'s fronts";
    brelm::bench::LinkFigures overRoad;
    if (fronted) {
      brelm::bench::measured(roadName, [&] {
        overRoad = openSshOverPeer(sshd, key, run, roadName.c_str(), &fronts, transport);
      });
    }
    brelm::bench::measured(name, [&] {
      const auto figures = service(transport, fronts, run);
      if (figures.gbps1 > 0 || figures.gbps4 > 0) {
        brelm::bench::printAgainst((name + " against ssh -w").c_str(), figures, reference);
        brelm::bench::printAgainst((name + " against OpenSSH over the peer").c_str(), figures, overPeer);
        if (fronted) {
          brelm::bench::printAgainst((name + " against OpenSSH over the same road").c_str(), figures, overRoad);
        }
      }
    });
  }
  return brelm::bench::exitStatus();
}
