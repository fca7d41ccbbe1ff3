#include <atomic>
#include <memory>

#include "api/routes.h"

namespace brelmvpn::devserver {

// The backend's register of live connections: the client reports each tunnel it brought up
// and the user's disconnects. Nothing else reads them, so only an id is handed out.
void registerConnectionsRoutes(Router& router, ApiContext& ctx) {
  auto nextId = std::make_shared<std::atomic<std::int64_t>>(1);
  router.add("POST", "/api/v1/connections/register", [&ctx, nextId](const RouteRequest& req) {
    ctx.requireUserId(req);
    const Json body = parseJsonObject(req.raw);
    requireText(body, "protocol");
    requireText(body, "platform");
    const std::string id = "dev-conn-" + std::to_string(nextId->fetch_add(1));
    return jsonResponse(200, Json{{"success", true}, {"data", Json{{"connection_id", id}}}});
  });
  router.add("POST", "/api/v1/connections/disconnect", [&ctx](const RouteRequest& req) {
    ctx.requireUserId(req);
    return jsonResponse(200, Json{{"success", true}});
  });
}

}  // namespace brelmvpn::devserver
