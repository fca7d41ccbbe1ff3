// The service's SSH ip-tunnel over the ssh, ossh and ossh_ws transports against the plain lab
// link in the same run: iperf3 throughput with 1 and 4 streams and ping latency, each as a ratio
// to the plain link; the time from the IPC `connect` to its reply (registration at the control
// plane, the SSH login and, for the obfuscated transports, the two Argon2id runs). The server is
// Debian's sshd in lab-srv with the tunnel peer as its forced command, behind the development
// backend's control plane and obfuscation front and websockify. Needs the lab: run as
//   scripts/lab/setup && scripts/lab/in-ns lab-cli build/dev/bench/bench_ssh; scripts/lab/cleanup
#include <cstdio>
#include <string>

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

void service(const std::string& transport, const SshServer& sshd, const brelm::bench::PlainLinkRun& run) {
  const std::string name = "service SSH over " + transport;
  const SshFronts fronts(DEVSERVER_BINARY, sshd, transport);
  if (!fronts.ready()) {
    std::fprintf(stderr, "%s: the control plane or the fronts did not come up in lab-srv\n", name.c_str());
    return;
  }
  LabService svc(SERVICE_BINARY, {{"SSL_CERT_FILE", fronts.caFile()}});
  const nlohmann::json payload = {{"protocol", "ssh"},
                                  {"serverAddress", brelm::lab::addressV4(Host::srv)},
                                  {"httpsPort", 8443},
                                  {"accessToken", kToken},
                                  {"certSpkiSha256", fronts.pin()},
                                  {"sshTransport", transport}};
  brelm::bench::measureServiceTunnel(svc, name, payload, kServerTunnelAddress, run);
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const brelm::bench::PlainLinkRun run;
  const SshServer sshd(SSH_TUNNEL_PEER, kToken, 2222);
  for (const std::string transport : {"ssh", "ossh", "ossh_ws"}) {
    brelm::bench::measured("service SSH over " + transport, [&] { service(transport, sshd, run); });
  }
  return 0;
}
