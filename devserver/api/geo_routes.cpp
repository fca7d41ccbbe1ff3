#include "api/routes.h"

namespace brelmvpn::devserver {

void registerGeoRoutes(Router& router, ApiContext& ctx) {
  router.add("GET", "/api/v1/geo/me", [&ctx](const RouteRequest&) {
    const std::string& country = ctx.config.geoCountry;
    return jsonResponse(200, Json{{"data", {{"country_code", country.empty() ? Json() : Json(country)}}}});
  });
}

}  // namespace brelmvpn::devserver
