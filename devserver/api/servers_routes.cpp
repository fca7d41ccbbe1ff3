#include "api/routes.h"
#include "api/vless_transports.h"

#include <memory>

namespace brelmvpn::devserver {

namespace {

// The development server list: control planes on loopback, one of each deployment kind, one
// inside Iran, and one each disabled, offline and hidden, which clients must leave out.
Json seededServers() {
  return Json::parse(R"([
    {"id": 1, "name": "dev-fra-1", "hostname": "localhost", "ip_address": "127.0.0.1", "port": 443,
     "city": "Frankfurt", "country": "Germany", "country_code": "DE", "region": "germanywestcentral",
     "protocols": ["https", "teams"], "current_connections": 12, "max_connections": 100,
     "deployment_type": "brelm_dc", "online": true, "enabled": true,
     "wireguard_public_key": "devWireGuardPublicKeyAAAAAAAAAAAAAAAAAAAAAA="},
    {"id": 2, "name": "dev-ams-1", "ip_address": "127.0.0.1", "port": 443, "city": "Amsterdam",
     "country": "Netherlands", "region": "westeurope", "protocols": ["https", "zoom"],
     "current_connections": 40, "max_connections": 100, "deployment_type": "partner", "online": true},
    {"id": 3, "name": "dev-home-1", "ip_address": "127.0.0.1", "port": 443, "city": "Toronto",
     "country": "Canada", "country_code": "CA", "deployment_type": "home", "current_connections": 3,
     "max_connections": 20},
    {"id": 4, "name": "dev-thr-1", "ip_address": "127.0.0.1", "port": 443, "city": "Tehran",
     "country": "Iran", "country_code": "IR", "protocols": ["shaparak"], "deployment_type": "brelm_dc"},
    {"id": 5, "name": "dev-disabled", "ip_address": "127.0.0.1", "country_code": "US", "enabled": false},
    {"id": 6, "name": "dev-offline", "ip_address": "127.0.0.1", "country_code": "US", "online": false},
    {"id": 7, "name": "dev-hidden", "ip_address": "127.0.0.1", "country_code": "US", "hidden": true}
  ])");
}

}  // namespace

// The seeded list, or only the VPN server whose control plane this devserver plays when one is
// named: beside a real server the seeded loopback control planes do not answer, so their rows
// would only show as unmeasured, the farthest, and fail to connect.
Json listedServers(const ApiContext& ctx) {
  if (ctx.config.vpnServer.empty() || !ctx.ca) return seededServers();
  const std::string& address = ctx.config.vpnServer;
  Json server{{"id", 100},
              {"name", "dev-vpn-1"},
              {"hostname", address},
              {"ip_address", address},
              {"city", "Frankfurt"},
              {"country", "Germany"},
              {"country_code", "DE"},
              {"protocols", Json::array({"wireguard"})},
              {"deployment_type", "brelm_dc"},
              {"current_connections", 0},
              {"max_connections", 100},
              {"online", true},
              {"enabled", true},
              {"cert_spki_sha256", ctx.ca->serverSpkiSha256()}};
  if (!ctx.config.vpnServerRegion.empty()) server["region"] = ctx.config.vpnServerRegion;
  // A REALITY key in the record lets clients take REALITY without asking the control plane.
  const VlessTransports transports = VlessTransports::read(ctx.config.vlessTransportsFile);
  if (transports.reality) server["reality_public_key"] = transports.reality->publicKey;
  return Json::array({server});
}

void registerServersRoutes(Router& router, ApiContext& ctx) {
  auto servers = std::make_shared<const Json>(listedServers(ctx));
  router.add("GET", "/api/v1/servers", [servers](const RouteRequest&) {
    return jsonResponse(200, Json{{"data", Json{{"servers", *servers}}}});
  });
  router.add("GET", "/api/v1/vpn/servers/recommended", [&ctx, servers](const RouteRequest& req) {
    ctx.requireUserId(req);
    return jsonResponse(200, Json{{"data", servers->front()}});
  });
  router.add("POST", "/api/v1/vpn/wireguard/sync", [&ctx](const RouteRequest& req) {
    ctx.requireUserId(req);
    const Json body = parseJsonObject(req.raw);
    const std::string serverId = requireText(body, "server_id");
    requireText(body, "public_key");
    return jsonResponse(200, Json{{"success", true},
                                  {"config_id", "dev-wg-" + serverId},
                                  {"message", "WireGuard peer registered"}});
  });
}

}  // namespace brelmvpn::devserver
