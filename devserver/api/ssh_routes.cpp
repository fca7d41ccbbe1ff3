#include "api/routes.h"

namespace brelmvpn::devserver {

// A VPN server's SSH session registration (--tunnel-ssh-session): any bearer token gets the
// session record from the file, since the SSH server itself checks the token as the password.
void registerSshRoutes(Router& router, ApiContext& ctx) {
  if (!ctx.config.tunnelSshSession) return;
  const Json session = readJsonObjectFile(*ctx.config.tunnelSshSession);
  router.add("POST", "/ssh/connect", [session](const RouteRequest& req) {
    const std::string authorization = req.header("Authorization");
    if (authorization.rfind("Bearer ", 0) != 0 || authorization.size() == 7) {
      throw HttpError(401, "missing bearer token", "not_authenticated");
    }
    return jsonResponse(200, session);
  });
}

}  // namespace brelmvpn::devserver
