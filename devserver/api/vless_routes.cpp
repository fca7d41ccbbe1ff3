#include "api/routes.h"

namespace brelmvpn::devserver {

// The backend's side of a VLESS connect (--vless-uuid): a signed-in account gets its stable
// identifier and the VPN server's standard plain-TCP and REALITY ports, so a plain-TCP
// client never needs the control plane.
void registerVlessRoutes(Router& router, ApiContext& ctx) {
  if (ctx.config.vlessUuid.empty()) return;
  router.add("GET", "/api/v1/vless/connection-info", [&ctx](const RouteRequest& req) {
    ctx.requireUserId(req);
    return jsonResponse(200, Json{{"data", {{"vless_uuid", ctx.config.vlessUuid}, {"plain_tcp_port", 2096},
                                            {"reality_port", 2083}}}});
  });
}

}  // namespace brelmvpn::devserver
