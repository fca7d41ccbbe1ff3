#include "lab_peers.h"

#include <fstream>
#include <stdexcept>

namespace brelmx::testing::e2e {
namespace {

std::vector<std::string> vlessBackendFlags(const QString& directory, const std::string& hints) {
  const std::string file = directory.toStdString() + "/smart-connect-hints.json";
  std::ofstream(file) << hints;
  // No region, so no DNS names: the lab cannot resolve public ones, and the dial goes to the address.
  return {"--smart-connect-hints", file, "--vless-uuid", brelmvless::testing::LabPeers::kUuid, "--vpn-server-region", ""};
}

void onLabSrvLoopback(const char* op) {
  const auto r = brelm::lab::run(brelm::lab::Host::srv,
                                 {"ip", "addr", op, std::string(VlessPeers::kWebAddress) + "/32", "dev", "lo"});
  if (r.exitCode != 0) throw std::runtime_error(std::string("ip addr ") + op + " failed: " + r.output);
}

}  // namespace

VlessPeers::VlessPeers(const QString& directory, const std::string& hints)
    : vpnServer("", vlessBackendFlags(directory, hints)) {
  onLabSrvLoopback("add");
}

VlessPeers::~VlessPeers() {
  try {
    onLabSrvLoopback("del");
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
  }
}

}  // namespace brelmx::testing::e2e
