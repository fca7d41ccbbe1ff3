#pragma once

#include <memory>
#include <string>

#include "brelmvless/config.h"
#include "lab_host.h"
#include "lab_peers.h"
#include "reality_test_server.h"
#include "temp_dir.h"

namespace brelmvless::testing {

// Our REALITY server in lab-srv on 10.250.0.1:2443 (or another address of lab-srv's) in front of
// the lab's v2ray VLESS inbound; its cover site is OpenSSL's s_server on port 2444 of the same
// address with a certificate of its own for "cover.lab.test". Needs the lab peers running.
class RealityLabServer {
 public:
  static constexpr int kPort = 2443;
  static constexpr int kCoverPort = 2444;

  explicit RealityLabServer(const std::string& address = LabPeers::kServer);
  ~RealityLabServer();
  RealityLabServer(const RealityLabServer&) = delete;
  RealityLabServer& operator=(const RealityLabServer&) = delete;

  RealityTestServer& server() { return *m_server; }
  // Holds cover.pem and cover.key, readable in lab-srv.
  std::string coverDir() const { return m_coverDir.path().string(); }
  // Switches REALITY on in `config` for this server: its key, short id and server name.
  void configure(Config& config) const;

 private:
  brelm::testing::TempDir m_coverDir{"reality-cover"};
  std::unique_ptr<brelm::lab::BackgroundProcess> m_cover;
  std::unique_ptr<RealityTestServer> m_server;
};

}  // namespace brelmvless::testing
