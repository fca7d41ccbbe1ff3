/*
 * Builds the table of roads that the parameterized cases run over, and fetches the token some
 * peers need. A case calls a row's peers factory first, signs the client in, then passes
 * accessToken() to signedIn, which for SSH must precede the connect.
 */
#include "roads.h"

#include "core/di/service_locator.h"
#include "core/services/token_service.h"
#include "lab_peers.h"
#include "ssh_fronts.h"
#include "ssh_server.h"

namespace brelmx::testing::e2e {
namespace {

// sshd takes the user's access token as the password, so it learns it once the client signed in.
struct SshPeers : Peers {
  brelmvpn::testing::SshServer sshd{SSH_TUNNEL_PEER, "not-signed-in-yet", 2222};
  // Declared after sshd because it is built from it; members are destroyed in reverse, so the
  // fronts go first.
  brelmvpn::testing::SshFronts fronts{DEVSERVER_BINARY, sshd, "ssh"};
};

}  // namespace

const std::vector<Road>& roads() {
  // Listing a road starts no server: each factory runs only when called. Rows without a last entry
  // keep the do-nothing signedIn.
  static const std::vector<Road> all{
      {"WireGuardHttpsTunnel", VPNProtocol::wireguard, true, [] { return std::make_unique<WireGuardPeers>(); },
       "10.8.0.1", "HTTPS tunnel established for WireGuard"},
      {"BrelmConnect", VPNProtocol::brelmconnect, true, [] { return std::make_unique<BrelmConnectPeers>(); },
       brelmvpn::testing::BrelmConnectLabServer::kTunnelAddress,
       "BrelmConnect handler started (HTTPS tunnel, raw IP forwarding)"},
      {"Ssh", VPNProtocol::ssh, false, [] { return std::make_unique<SshPeers>(); }, "10.12.0.1",
       "SSH VPN handler started - raw IP packet forwarding active",
       [](Peers& peers, const QString& token) { static_cast<SshPeers&>(peers).sshd.setPassword(token.toStdString()); }},
  };
  return all;
}

QString accessToken() {
  QString token;
  bool done = false;
  // Captures nothing: parameters live in the coroutine's frame, while captures would end with this
  // temporary lambda at the first suspension.
  [](QString& out, bool& finished) -> QCoro::Task<void> {
    out = co_await serviceLocator.get<TokenService>().ensureValidToken();
    finished = true;
  }(token, done);
  waitFor([&] { return done; }, 10000);
  return token;
}

}  // namespace brelmx::testing::e2e
