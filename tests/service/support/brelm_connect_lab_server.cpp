#include "brelm_connect_lab_server.h"

#include <openssl/pem.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "internal/mimicry/tls_config.h"

namespace brelmvpn::testing {
namespace {

using brelm::lab::Host;
constexpr const char* kServerTun = "brelmsrv0";

}  // namespace

BrelmConnectLabServer::BrelmConnectLabServer(const std::string& address) {
  brelm::lab::run(Host::srv, {"ip", "tuntap", "add", "dev", kServerTun, "mode", "tun"});
  brelm::lab::run(Host::srv, {"ip", "addr", "add", std::string(kTunnelAddress) + "/24", "dev", kServerTun});
  brelm::lab::run(Host::srv, {"ip", "link", "set", kServerTun, "up"});
  char tmpl[] = "/tmp/brelm-bc-devserver-XXXXXX";
  m_stateDir = ::mkdtemp(tmpl);
  const std::string srv = address.empty() ? brelm::lab::addressV4(Host::srv) : address;
  m_process = std::make_unique<brelm::lab::BackgroundProcess>(
      Host::srv,
      std::vector<std::string>{DEVSERVER_BINARY, "--listen", srv + ":18080", "--state-dir", m_stateDir.string(),
                               "--tunnel-listen", srv + ":" + std::to_string(kHttpsPort), "--tunnel-tun", kServerTun,
                               "--cstp-listen", srv + ":" + std::to_string(kCstpPort), "--cstp-cookie", kCookie,
                               "--cstp-address", "10.9.0.2", "--cstp-dns", kTunnelAddress, "--vpn-server", srv});
  for (int i = 0; i < 500 && m_process->running(); ++i) {
    if (brelm::lab::acceptsTcp(Host::cli, srv, kHttpsPort) && brelm::lab::acceptsTcp(Host::cli, srv, kCstpPort)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (FILE* f = std::fopen((m_stateDir / "tls/server.pem").c_str(), "r")) {
    X509* cert = PEM_read_X509(f, nullptr, nullptr, nullptr);
    std::fclose(f);
    if (cert) m_pin = mimicry::TLSConfig::spkiSha256(cert);
    X509_free(cert);
  }
}

void BrelmConnectLabServer::kill() { m_process->stop(0); }

BrelmConnectLabServer::~BrelmConnectLabServer() {
  m_process->stop();
  brelm::lab::run(Host::srv, {"ip", "link", "del", kServerTun});
  std::filesystem::remove_all(m_stateDir);
}

}  // namespace brelmvpn::testing
