#include "api/routes.h"

namespace brelmvpn::devserver {

// A VPN server's BrelmConnect session registration (with --cstp-listen): a signed-in user gets
// the CSTP port, the session cookie as the password and the address the CSTP server hands out,
// which the upgrade tunnel's raw-packet mode needs up front.
void registerBrelmConnectRoutes(Router& router, ApiContext& ctx) {
  if (!ctx.config.cstpListen) return;
  const Json session{{"success", true},
                     {"serverPort", ctx.config.cstpListen->port},
                     {"username", "dev"},
                     {"password", ctx.config.cstpCookie},
                     {"allocatedIPv4", ctx.config.cstpAddress + "/24"},
                     {"gatewayIPv4", ctx.config.cstpDns},
                     {"mtu", 1380},
                     {"dns", Json::array({ctx.config.cstpDns})}};
  router.add("POST", "/brelmconnect/connect", [&ctx, session](const RouteRequest& req) {
    ctx.requireUserId(req);
    return jsonResponse(200, session);
  });
}

}  // namespace brelmvpn::devserver
