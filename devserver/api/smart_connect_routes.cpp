#include "api/routes.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace brelmvpn::devserver {

namespace {

// Hints for Iran lean on the ranking; every other country gets plain recommendations.
Json hintsFor(const std::string& country, bool signedIn) {
  if (country == "IR") {
    return Json{{"recommended_vpn", "vless"},
                {"recommended_mimicry", "shaparak"},
                {"use_bridge", false},
                {"protocol_success_rates", {{"vless", 0.82}, {"brelmconnect", 0.74}, {"wireguard", 0.31}}},
                {"confidence", 0.7},
                {"source", signedIn ? "personal" : "crowd"},
                {"protocol_ranking",
                 Json::array({{{"protocol", "vless"}, {"mimicry", "shaparak"}, {"transport", "tcp"}, {"success_rate", 0.82}},
                              {{"protocol", "brelmconnect"}, {"mimicry", "teams"}, {"success_rate", 0.74}},
                              {{"protocol", "wireguard"}, {"cdn", "arvan"}, {"success_rate", 0.31}}})},
                {"skip_protocols", Json::array({"ssh"})}};
  }
  return Json{{"recommended_vpn", "wireguard"},
              {"recommended_mimicry", "teams"},
              {"use_bridge", false},
              {"protocol_success_rates", {{"wireguard", 0.95}, {"vless", 0.9}}},
              {"confidence", 0.5},
              {"source", signedIn ? "personal" : "crowd"}};
}

}  // namespace

void registerSmartConnectRoutes(Router& router, ApiContext& ctx) {
  // Set hints let a test steer the chain, whatever the country.
  std::optional<Json> setHints;
  if (ctx.config.smartConnectHints) setHints = readJsonObjectFile(*ctx.config.smartConnectHints);
  // Open to everyone; a bearer token that comes along must be valid.
  router.add("GET", "/api/v1/smartconnect/hints", [&ctx, setHints](const RouteRequest& req) {
    const bool signedIn = !req.header("authorization").empty();
    if (signedIn) ctx.requireUserId(req);
    std::string country = req.queryParam("country");
    std::transform(country.begin(), country.end(), country.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    Json hints = setHints ? *setHints : hintsFor(country, signedIn);
    if (!hints.contains("updated_at")) hints["updated_at"] = "2026-12-01T00:00:00Z";
    return jsonResponse(200, Json{{"data", hints}});
  });
  router.add("POST", "/api/v1/smartconnect/telemetry", [&ctx](const RouteRequest& req) {
    ctx.requireUserId(req);
    const Json body = parseJsonObject(req.raw);
    for (const char* key : {"user_id", "server_id", "protocol", "platform", "timestamp"}) {
      if (!body.contains(key) || !body[key].is_string()) throw validationError(std::string("field '") + key + "' must be text");
    }
    for (const char* key : {"used_bridge", "success"}) {
      if (!body.contains(key) || !body[key].is_boolean()) throw validationError(std::string("field '") + key + "' must be true or false");
    }
    return jsonResponse(200, Json{{"success", true}});
  });
}

}  // namespace brelmvpn::devserver
