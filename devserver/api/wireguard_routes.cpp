#include "api/routes.h"
#include "api/wireguard_peers.h"

#include <memory>

namespace brelmvpn::devserver {

// A VPN server's WireGuard control plane over a real interface (--wireguard-interface): the
// server's key without sign-in, and the registration of a client key for a signed-in user.
void registerWireGuardRoutes(Router& router, ApiContext& ctx) {
  if (ctx.config.wireGuardInterface.empty()) return;
  auto peers = std::make_shared<WireGuardPeers>(ctx.config.wireGuardInterface, runCommand);
  router.add("GET", "/wireguard/status", [peers](const RouteRequest&) {
    return jsonResponse(200, Json{{"publicKey", peers->serverPublicKey()}});
  });
  router.add("POST", "/wireguard/connect", [&ctx, peers](const RouteRequest& req) {
    ctx.requireUserId(req);
    const Json body = parseJsonObject(req.raw);
    const std::string address = peers->add(requireText(body, "publicKey"));
    return jsonResponse(200, Json{{"ip", address}, {"serverPublicKey", peers->serverPublicKey()}});
  });
}

}  // namespace brelmvpn::devserver
