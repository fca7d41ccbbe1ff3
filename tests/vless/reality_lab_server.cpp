#include "reality_lab_server.h"

#include <openssl/rand.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "lab_peers.h"

namespace brelmvless::testing {

using brelm::lab::Host;

RealityLabServer::RealityLabServer(const std::string& address) {
  const std::string dir = coverDir();
  const auto made = brelm::lab::run(Host::srv, {"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                                                "ec_paramgen_curve:P-256", "-nodes", "-keyout", dir + "/cover.key",
                                                "-out", dir + "/cover.pem", "-subj", "/CN=cover.lab.test", "-days", "2"});
  if (made.exitCode != 0) throw std::runtime_error("cover certificate: " + made.output);
  m_cover = std::make_unique<brelm::lab::BackgroundProcess>(
      Host::srv, std::vector<std::string>{"openssl", "s_server", "-accept",
                                          address + ":" + std::to_string(kCoverPort), "-www",
                                          "-cert", dir + "/cover.pem", "-key", dir + "/cover.key", "-quiet"});
  RealityTestServer::Settings settings;
  settings.listenAddress = address;
  settings.listenPort = kPort;
  RAND_bytes(settings.privateKey.data(), 32);
  settings.shortIds = {{0x0b, 0xad, 0xc0, 0xde, 0, 0, 0, 0}};
  settings.coverAddress = address;
  settings.coverPort = kCoverPort;
  settings.vlessAddress = LabPeers::kServer;
  settings.vlessPort = LabPeers::kServerPort;
  settings.networkNamespace = "lab-srv";
  m_server = std::make_unique<RealityTestServer>(settings);
  for (int i = 0; i < 100 && !brelm::lab::acceptsTcp(Host::cli, address, kCoverPort); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

RealityLabServer::~RealityLabServer() {
  m_server.reset();
  m_cover.reset();
}

void RealityLabServer::configure(Config& config) const {
  config.ServerPort = kPort;
  config.RealityEnabled = true;
  config.RealityPubKey = m_server->publicKeyText();
  config.RealityShortID = "badc0de";
  config.RealitySNI = "cover.lab.test";
}

}  // namespace brelmvless::testing
