/*
 * Answers the health check without asking for an account, taking its time from the context's clock
 * so it agrees with the other routes.
 */
#include "api/routes.h"

namespace brelmvpn::devserver {

void registerHealthRoutes(Router& router, ApiContext& ctx) {
  router.add("GET", "/api/v1/health", [&ctx](const RouteRequest&) {
    return jsonResponse(200, Json{{"status", "ok"},
                                  {"service", "devserver"},
                                  {"time", isoTime(std::chrono::system_clock::time_point(std::chrono::seconds(ctx.now())))}});
  });
}

}  // namespace brelmvpn::devserver
