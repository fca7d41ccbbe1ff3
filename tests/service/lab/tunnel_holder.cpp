// Stands in for a service that dies with a tunnel up: sets the device, DNS, a host route, the
// split routes and the kill switch up in lab-cli with the state directory it is given, prints
// "ready" and waits to be killed.
#include <unistd.h>

#include <cstdio>

#include "internal/firewall/kill_switch.h"
#include "internal/netutil/link_prefixes.h"
#include "internal/tun/tun_adapter.h"
#include "lab_host.h"

int main(int argc, char** argv) {
  using namespace brelmvpn;
  brelm::lab::requireLabNamespace();
  if (argc != 2) return 2;
  core::CommandRunner runner;
  tun::TUNOptions options;
  options.stateDir = argv[1];
  auto device = tun::NewTUNAdapter("", runner, options);
  if (!device) return 3;
  tun::TUNAdapter& tun = **device;
  firewall::KillSwitchOptions killSwitchOptions;
  killSwitchOptions.stateDir = argv[1];
  killSwitchOptions.linkPrefixes = netutil::LinkPrefixes;
  firewall::KillSwitch killSwitch(runner, killSwitchOptions);
  for (const auto& step : {tun.StartSession(), tun.Up(), tun.SetIPAddress("10.99.0.2", 24), tun.SetMTU(1400),
                           tun.SetDNS({"10.99.0.1"}), tun.AddRoute("10.250.0.1/32", "10.250.0.1", 0),
                           tun.SetDefaultRoute(""), killSwitch.Enable(tun.Name(), "10.250.0.1")}) {
    if (!step) {
      std::fprintf(stderr, "%s\n", step.error().message().c_str());
      return 4;
    }
  }
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) ::pause();
}
