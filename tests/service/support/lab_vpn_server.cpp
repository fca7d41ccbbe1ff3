#include "lab_vpn_server.h"

#include <nlohmann/json.hpp>
#include <openssl/pem.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "internal/mimicry/tls_config.h"
#include "internal/tunnel/control_client.h"

namespace brelmvpn::testing {
namespace {

using brelm::lab::Host;
namespace fs = std::filesystem;

}  // namespace

LabVpnServer::LabVpnServer(const std::string& wireGuardInterface, const std::vector<std::string>& extraFlags,
                           const std::string& address)
    : m_address(address.empty() ? brelm::lab::addressV4(Host::srv) : address) {
  char tmpl[] = "/tmp/brelm-vpn-server-XXXXXX";
  m_stateDir = ::mkdtemp(tmpl);
  const std::string& srv = m_address;
  std::vector<std::string> command{DEVSERVER_BINARY, "--listen", srv + ":18080", "--state-dir", m_stateDir.string(),
                                   "--tunnel-listen", srv + ":" + std::to_string(kHttpsPort), "--tunnel-wss-listen",
                                   srv + ":" + std::to_string(kWssPort), "--tunnel-wireguard", srv + ":51820",
                                   "--wireguard-interface", wireGuardInterface, "--vpn-server", srv};
  command.insert(command.end(), extraFlags.begin(), extraFlags.end());
  const fs::path logFile = m_stateDir / "devserver.log";
  m_process = std::make_unique<brelm::lab::BackgroundProcess>(Host::srv, std::move(command), logFile.string());
  const fs::path certFile = m_stateDir / "tls/server.pem";
  // The wss front is bound last, so once it accepts every listener does.
  const std::string failed = brelm::lab::awaitStart(*m_process, [&] {
    return fs::exists(certFile) &&
           brelm::lab::run(Host::cli, {"bash", "-c", "exec 3<>/dev/tcp/" + srv + "/" + std::to_string(kWssPort)})
                   .exitCode == 0;
  });
  if (!failed.empty()) {
    std::ifstream log(logFile);
    const std::string output{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    throw std::runtime_error("the devserver did not come up in lab-srv (" + failed + "): " + output);
  }
  FILE* f = std::fopen(certFile.c_str(), "r");
  if (!f) throw std::runtime_error("no server certificate at " + certFile.string());
  X509* cert = PEM_read_X509(f, nullptr, nullptr, nullptr);
  std::fclose(f);
  m_pin = mimicry::TLSConfig::spkiSha256(cert);
  X509_free(cert);
}

LabVpnServer::~LabVpnServer() {
  m_process->stop();
  fs::remove_all(m_stateDir);
}

std::string LabVpnServer::signIn() const {
  const nlohmann::json body = {{"email", "demo@brelm.test"}, {"password", "demo-password"}};
  auto answer = tunnel::ControlClient().request("POST", "https://" + m_address + ":8443/api/v1/auth/login", m_pin, body.dump(),
                                                std::nullopt);
  if (!answer) throw std::runtime_error("sign-in failed: " + answer.error().message());
  const auto json = nlohmann::json::parse(answer->body, nullptr, false);
  if (answer->status != 200 || json.is_discarded()) throw std::runtime_error("sign-in refused: " + answer->body);
  return json["data"]["access_token"].get<std::string>();
}

}  // namespace brelmvpn::testing
