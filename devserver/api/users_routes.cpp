/*
 * Lets a signed-in user read and change their own profile and devices. Each handler takes the user
 * id from the request's sign-in, never from the path or body, and leaves storage to ctx.accounts.
 */
#include "api/routes.h"

namespace brelmvpn::devserver {

void registerUsersRoutes(Router& router, ApiContext& ctx) {
  router.add("GET", "/api/v1/users/me", [&ctx](const RouteRequest& req) {
    return jsonResponse(200, ctx.accounts.userJson(ctx.requireUserId(req)));
  });
  router.add("PUT", "/api/v1/users/me", [&ctx](const RouteRequest& req) {
    const auto userId = ctx.requireUserId(req);
    ctx.accounts.updateProfile(userId, parseJsonObject(req.raw));
    return jsonResponse(200, ctx.accounts.userJson(userId));
  });
  router.add("POST", "/api/v1/users/me/devices", [&ctx](const RouteRequest& req) {
    const auto userId = ctx.requireUserId(req);
    return jsonResponse(200, Json{{"data", ctx.accounts.upsertDevice(userId, parseJsonObject(req.raw))}});
  });
  router.add("GET", "/api/v1/users/me/devices", [&ctx](const RouteRequest& req) {
    Json devices = ctx.accounts.listDevices(ctx.requireUserId(req));
    const std::string current = ctx.currentDeviceId(req);
    for (Json& device : devices) {
      // A request without a current device id marks no device as current, even one whose own id is
      // missing and reads as "".
      device["is_current"] = !current.empty() && device.value("device_id", "") == current;
      // The same time goes out under two further names beside last_seen_at.
      device["last_active_at"] = device["last_seen_at"];
      device["last_active"] = device["last_seen_at"];
      // Every registered device holds one of the plan's slots.
      device["is_active"] = true;
    }
    return jsonResponse(200, Json{{"data", devices}});
  });
  router.add("DELETE", "/api/v1/users/me/devices/{id}", [&ctx](const RouteRequest& req) {
    const auto userId = ctx.requireUserId(req);
    // The user id goes along with the device id, and a false result becomes a 404.
    if (!ctx.accounts.deleteDevice(userId, req.params.at("id"))) {
      throw HttpError(404, "Device not found", "not_found");
    }
    return emptyResponse(204);
  });
}

}  // namespace brelmvpn::devserver
