#include "wireguard_server.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "internal/tunnel/udp_socket_buffers.h"
#include "internal/tunnel/wireguard_key_pair.h"

namespace brelmvpn::testing {
namespace {

void mustRun(const std::vector<std::string>& argv) {
  const auto r = brelm::lab::run(brelm::lab::Host::srv, argv);
  if (r.exitCode != 0) throw std::runtime_error(argv[0] + " failed in lab-srv: " + r.output);
}

}  // namespace

WireGuardServer::WireGuardServer(const std::string& clientPublicKey) {
  auto keys = tunnel::GenerateKeyPair();
  if (!keys) throw std::runtime_error(keys.error().message());
  m_publicKey = keys->PublicKey;
  char tmpl[] = "/tmp/brelm-wgsrv-key-XXXXXX";
  const int fd = ::mkstemp(tmpl);
  ::close(fd);
  m_keyFile = tmpl;
  std::ofstream(m_keyFile) << keys->PrivateKey << "\n";

  // A test killed mid-run leaves its interface behind, and a second wireguard-go cannot take the name.
  (void)brelm::lab::run(brelm::lab::Host::srv, {"ip", "link", "del", "wgsrv0"});
  m_logFile = m_keyFile + ".log";
  m_process = std::make_unique<brelm::lab::BackgroundProcess>(
      brelm::lab::Host::srv, std::vector<std::string>{"wireguard-go", "-f", "wgsrv0"}, m_logFile);
  const std::string failed = brelm::lab::awaitStart(
      *m_process, [] { return brelm::lab::run(brelm::lab::Host::srv, {"wg", "show", "wgsrv0"}).exitCode == 0; });
  if (!failed.empty()) throw std::runtime_error("wireguard-go did not come up in lab-srv (" + failed + "): " + log());
  mustRun({"wg", "set", "wgsrv0", "private-key", m_keyFile, "listen-port", "51820"});
  if (!clientPublicKey.empty()) addPeer(clientPublicKey, "10.8.0.2/32");
  mustRun({"ip", "addr", "add", "10.8.0.1/24", "dev", "wgsrv0"});
  mustRun({"ip", "link", "set", "wgsrv0", "up"});
  // The server end as the service's own engine runs: Debian's wireguard-go keeps the small default
  // buffers, which a tunnel's bursts overflow.
  if (auto enlarged = tunnel::EnlargeUdpSocketBuffers(m_process->pid()); !enlarged) {
    throw std::runtime_error(enlarged.error().message());
  }
}

void WireGuardServer::addPeer(const std::string& clientPublicKey, const std::string& allowedIP) const {
  mustRun({"wg", "set", "wgsrv0", "peer", clientPublicKey, "allowed-ips", allowedIP});
}

std::string WireGuardServer::allowedIPs() const {
  return brelm::lab::run(brelm::lab::Host::srv, {"wg", "show", "wgsrv0", "allowed-ips"}).output;
}

std::string WireGuardServer::log() const {
  std::ifstream in(m_logFile);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

WireGuardServer::~WireGuardServer() {
  m_process->stop();
  ::unlink(m_keyFile.c_str());
  ::unlink(m_logFile.c_str());
}

}  // namespace brelmvpn::testing
