#include "ssh_fronts.h"

#include <openssl/pem.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "internal/mimicry/tls_config.h"

namespace brelmvpn::testing {
namespace {

using brelm::lab::Host;

// Bash's /dev/tcp redirection exits 0 once the connection opens. Probing from the client's side
// shows that the port is reachable across the lab, not just bound. The sleeps add up to 500 times
// 20 ms, 10 s, on top of the time the probes take.
bool waitForPort(const std::string& host, int port) {
  const std::string probe = "exec 3<>/dev/tcp/" + host + "/" + std::to_string(port);
  for (int i = 0; i < 500; ++i) {
    if (brelm::lab::run(Host::cli, {"bash", "-c", probe}).exitCode == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

}  // namespace

SshFronts::SshFronts(const std::string& devserverBinary, const SshServer& sshd, const std::string& transport) {
  char tmpl[] = "/tmp/brelm-ssh-fronts-XXXXXX";
  m_dir = ::mkdtemp(tmpl);
  const std::string srv = brelm::lab::addressV4(Host::srv);
  const nlohmann::json session = {{"port", sshd.port()},    {"osshPort", kOsshPort},
                                  {"osshEnabled", true},    {"osshKeyword", kKeyword},
                                  {"transport", transport}, {"allocatedIp", "10.12.0.2/24"},
                                  {"username", "tunnel"},   {"gateway", "10.12.0.1"},
                                  {"success", true},
                                  {"mtu", 1380},            {"dns", {"10.12.0.1"}},
                                  {"hostKeyFingerprint", sshd.fingerprint()}};
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // backend is started with its path.
  std::ofstream(m_dir + "/session.json") << session.dump();
  m_devserver = std::make_unique<brelm::lab::BackgroundProcess>(
      Host::srv, std::vector<std::string>{devserverBinary, "--listen", srv + ":18080", "--state-dir", m_dir + "/state",
                                          "--tunnel-listen", srv + ":8443", "--tunnel-ssh-session",
                                          m_dir + "/session.json", "--ossh-listen", srv + ":" + std::to_string(kOsshPort),
                                          "--ossh-origin", srv + ":" + std::to_string(sshd.port()), "--ossh-keyword",
                                          kKeyword, "--vpn-server", srv,
                                          // The access token outlives the client's refresh window: the token
                                          // a test sets as the tunnel user's password is the one the client
                                          // sends, not one refreshed between the two.
                                          "--access-token-ttl", "7200"});
  // If the first port never opens, the second is not waited for.
  m_ready = waitForPort(srv, 8443) && waitForPort(srv, kOsshPort);
  const std::string tls = m_dir + "/state/tls/";
  // Read only after the wait, when the backend has had time to write it. Without the file m_pin
  // stays empty and ready() is false.
  if (FILE* f = std::fopen((tls + "server.pem").c_str(), "r")) {
    X509* cert = PEM_read_X509(f, nullptr, nullptr, nullptr);
    std::fclose(f);
    m_pin = mimicry::TLSConfig::spkiSha256(cert);
    X509_free(cert);
  }
  m_websockify = std::make_unique<brelm::lab::BackgroundProcess>(
      Host::srv, std::vector<std::string>{"websockify", "--cert", tls + "server.pem", "--key", tls + "server.key",
                                          "--ssl-only", srv + ":443", srv + ":" + std::to_string(kOsshPort)});
  m_ready = m_ready && waitForPort(srv, 443);
}

// Stops the outer hop first, then the backend it forwards to, and removes the directory once
// neither needs its files.
SshFronts::~SshFronts() {
  m_websockify->stop();
  m_devserver->stop();
  std::filesystem::remove_all(m_dir);
}

}  // namespace brelmvpn::testing
