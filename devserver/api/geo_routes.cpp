#include "api/routes.h"

namespace brelmvpn::devserver {

void registerGeoRoutes(Router& router, ApiContext& ctx) {
  router.add("GET", "/api/v1/geo/me", [&ctx](const RouteRequest&) {
    const std::string& country = ctx.config.geoCountry;
    return jsonResponse(200, Json{{"data", {{"country_code", country.empty() ? Json() : Json(country)}}}});
  });
  // A public geo-IP service in the ip-api.com form, which both the country lookup and the ISP
  // detector speak; a loopback caller without a configured country is a reserved range there.
  router.add("GET", "/json/", [&ctx](const RouteRequest&) {
    const DevConfig& config = ctx.config;
    if (config.geoCountry.empty()) return jsonResponse(200, Json{{"status", "fail"}, {"message", "reserved range"}});
    Json answer{{"status", "success"}, {"countryCode", config.geoCountry}, {"query", "127.0.0.1"}};
    if (!config.geoIsp.empty()) answer["isp"] = answer["org"] = config.geoIsp;
    if (!config.geoAs.empty()) answer["as"] = config.geoAs;
    return jsonResponse(200, answer);
  });
}

}  // namespace brelmvpn::devserver
