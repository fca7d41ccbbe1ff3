/*
 * Serves a fixed list of bridges and each account's bridge choices. The list is parsed anew for
 * every request, while the choices live in one in-memory book that the settings handlers share and
 * that locks its mutex for each read or change. Every route requires a signed-in user first.
 */
#include <map>
#include <memory>
#include <mutex>

#include "api/routes.h"

namespace brelmvpn::devserver {

namespace {

// The entries differ on purpose in shape: ids are numbers or texts, the load has two spellings,
// and port, country or latency may be absent.
Json seededBridges() {
  return Json::parse(R"([
    {"id": 17, "name": "dev-bridge-thr", "city": "Tehran", "country": "IR", "ip_address": "127.0.0.1",
     "port": 8443, "protocols": ["wireguard", "vless"], "online": true, "load": 0.25, "latency_ms": 18,
     "priority": 1, "max_sessions": 200},
    {"id": 18, "name": "dev-bridge-ist", "city": "Istanbul", "country": "Turkey", "country_code": "TR",
     "ip_address": "127.0.0.1", "protocols": ["vless"], "online": true, "current_load": 0.6,
     "latency_ms": 55, "priority": 2},
    {"id": "edge-a", "name": "dev-bridge-down", "country_code": "AE", "ip_address": "127.0.0.1",
     "online": false}
  ])");
}

// The bridge choices per account. Kept in memory: they are development state that a restart
// may forget, and no other area reads them.
class BridgeSettingsBook {
 public:
  Json get(std::int64_t userId) {
    std::lock_guard lock(m_mutex);
    // Inserts the defaults on first use and returns a copy, so callers hold no reference once the
    // lock is gone.
    return m_settings.try_emplace(userId, defaults()).first->second;
  }
  Json update(std::int64_t userId, const Json& change) {
    std::lock_guard lock(m_mutex);
    Json& settings = m_settings.try_emplace(userId, defaults()).first->second;
    // A field left out of the change keeps its value.
    if (change.contains("enabled")) settings["enabled"] = requireBool(change, "enabled");
    if (change.contains("auto_select")) settings["auto_select"] = requireBool(change, "auto_select");
    if (change.contains("selected_bridge_id")) {
      const Json& id = change["selected_bridge_id"];
      if (!id.is_null() && !id.is_number_integer() && !id.is_string()) {
        throw validationError("selected_bridge_id must be a bridge id");
      }
      settings["selected_bridge_id"] = id;
      // Clearing the selection keeps the last bridge: choosing 17 and then null leaves
      // last_used_bridge_id at 17.
      if (!id.is_null()) settings["last_used_bridge_id"] = id;
    }
    return settings;
  }

 private:
  static Json defaults() {
    return Json{{"enabled", false}, {"selected_bridge_id", nullptr}, {"auto_select", true}, {"last_used_bridge_id", nullptr}};
  }
  // The field must exist, so callers test contains() first; a const Json cannot be indexed by a
  // missing key.
  static bool requireBool(const Json& body, const char* field) {
    if (!body[field].is_boolean()) throw validationError(std::string(field) + " must be true or false");
    return body[field].get<bool>();
  }

  std::mutex m_mutex;
  std::map<std::int64_t, Json> m_settings;
};

}  // namespace

void registerBridgesRoutes(Router& router, ApiContext& ctx) {
  auto book = std::make_shared<BridgeSettingsBook>();
  router.add("GET", "/api/v1/bridges", [&ctx](const RouteRequest& req) {
    ctx.requireUserId(req);
    return jsonResponse(200, Json{{"data", seededBridges()}});
  });
  router.add("GET", "/api/v1/bridges/recommended", [&ctx](const RouteRequest& req) {
    ctx.requireUserId(req);
    // The first seeded entry is the recommended one, so its place in the list matters.
    return jsonResponse(200, Json{{"data", seededBridges()[0]}});
  });
  router.add("GET", "/api/v1/bridges/settings", [&ctx, book](const RouteRequest& req) {
    return jsonResponse(200, Json{{"data", book->get(ctx.requireUserId(req))}});
  });
  router.add("PUT", "/api/v1/bridges/settings", [&ctx, book](const RouteRequest& req) {
    const auto userId = ctx.requireUserId(req);
    return jsonResponse(200, Json{{"data", book->update(userId, parseJsonObject(req.raw))}});
  });
}

}  // namespace brelmvpn::devserver
