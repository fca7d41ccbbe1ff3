#include "api/routes.h"

#include <charconv>

#include "api/demo_caller.h"
#include "api/map_tile_image.h"

namespace brelmvpn::devserver {

namespace {

// The statistics screen's outside services in development: the caller seen at a documentation
// address in Frankfurt, the listed VPN server where its entry puts it, other addresses in
// Amsterdam unless the table knows them.
struct KnownPlace {
  const char* ip;
  const char* country;
  const char* city;
  const char* loc;
};
constexpr KnownPlace kCallerPlace{kDemoCallerAddress, "DE", "Frankfurt", "50.1109,8.6821"};
constexpr KnownPlace kPlaces[] = {
    kCallerPlace,
    {"198.51.100.20", "US", "Ashburn", "39.0438,-77.4874"},
    {"192.0.2.44", "GB", "London", "51.5072,-0.1276"},
};
constexpr KnownPlace kOtherPlace{"", "NL", "Amsterdam", "52.3676,4.9041"};

Json placeJson(const KnownPlace& place, const std::string& ip) {
  return Json{{"ip", ip}, {"country", place.country}, {"city", place.city}, {"loc", place.loc}};
}

int tileNumber(const std::string& text) {
  int value = -1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || value < 0) throw HttpError(404, "No such tile", "not_found");
  return value;
}

}  // namespace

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
  router.add("GET", "/geo-ip/json", [](const RouteRequest&) { return jsonResponse(200, placeJson(kCallerPlace, kCallerPlace.ip)); });
  router.add("GET", "/geo-ip/{address}/json", [&ctx](const RouteRequest& req) {
    const std::string& address = req.params.at("address");
    // The VPN server this devserver lists stands where its entry says: in Frankfurt.
    if (!ctx.config.vpnServer.empty() && address == ctx.config.vpnServer) return jsonResponse(200, placeJson(kCallerPlace, address));
    for (const KnownPlace& place : kPlaces) {
      if (address == place.ip) return jsonResponse(200, placeJson(place, address));
    }
    return jsonResponse(200, placeJson(kOtherPlace, address));
  });
  router.add("GET", "/ip-echo", [](const RouteRequest&) { return jsonResponse(200, Json{{"ip", kCallerPlace.ip}}); });
  // Tiles in the two styles at "/<style>/<z>/<x>/<y>.png".
  router.add("GET", "/tiles/{style}/{z}/{x}/{file}", [](const RouteRequest& req) {
    const std::string& style = req.params.at("style");
    const std::string& file = req.params.at("file");
    if ((style != "dark_all" && style != "light_all") || file.size() < 5 || file.substr(file.size() - 4) != ".png") {
      throw HttpError(404, "No such tile", "not_found");
    }
    const int z = tileNumber(req.params.at("z"));
    const int x = tileNumber(req.params.at("x"));
    const int y = tileNumber(file.substr(0, file.size() - 4));
    if (z > 19 || x >= (1 << z) || y >= (1 << z)) throw HttpError(404, "No such tile", "not_found");
    Response res = emptyResponse(200);
    res.set(boost::beast::http::field::content_type, "image/png");
    res.body() = mapTilePng(style == "dark_all", z, x, y);
    res.prepare_payload();
    return res;
  });
}

}  // namespace brelmvpn::devserver
