#include "api/routes.h"
#include "api/vless_transports.h"

#include "core/random_uuid.h"

#include <fstream>
#include <memory>
#include <stdexcept>

namespace brelmvpn::devserver {

namespace {

constexpr int kPlainTcpPort = 2096;

constexpr std::string_view kVlessIdentitiesTable = R"sql(
CREATE TABLE IF NOT EXISTS vless_identities (
  user_id INTEGER PRIMARY KEY,
  uuid TEXT NOT NULL UNIQUE
))sql";

// The account's VLESS identifier: the one of --vless-uuid, else its own, made on first use and
// then kept, so a VPN server that was given it keeps admitting the account after a restart.
std::string identityOf(ApiContext& ctx, std::int64_t userId) {
  if (!ctx.config.vlessUuid.empty()) return ctx.config.vlessUuid;
  Database& db = ctx.accounts.database();
  const auto rows = db.query("SELECT uuid FROM vless_identities WHERE user_id = ?", {userId});
  if (!rows.empty()) return Database::text(rows.front()[0]);
  const std::string uuid = randomUuid();
  db.execute("INSERT INTO vless_identities (user_id, uuid) VALUES (?, ?)", {userId, uuid});
  return uuid;
}

// The demo accounts as v2ray's VLESS "clients"; owner-only, as the identifiers admit them.
void writeClientsFile(ApiContext& ctx, const std::filesystem::path& file) {
  Json clients = Json::array();
  for (const std::string& email : {ctx.config.demoEmail, ctx.config.secondDemoEmail}) {
    const auto account = ctx.accounts.findByEmail(email);
    if (account) clients.push_back({{"id", identityOf(ctx, account->id)}, {"email", account->email}});
  }
  const auto tmp = file.string() + ".tmp";
  std::ofstream out(tmp, std::ios::trunc);
  std::filesystem::permissions(tmp, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace);
  out << clients.dump() << "\n";
  out.close();
  if (!out) throw std::runtime_error("cannot write the VLESS clients file " + tmp);
  std::filesystem::rename(tmp, file);
}

// The control plane's answer to POST /vless/connect for `transport`, as the client reads it; 404
// for a transport the VPN server has no inbound for.
Json connectAnswer(const VlessTransports& transports, const std::string& transport, const std::string& uuid) {
  Json answer{{"success", true}, {"vlessUuid", uuid}, {"encryption", "none"}};
  const auto missing = [&transport]() {
    return HttpError(404, "this VPN server has no VLESS \"" + transport + "\" inbound", "not_found");
  };
  if (transport == "plain_tcp") {
    answer["serverPort"] = kPlainTcpPort;
  } else if (transport == "ws" || transport == "websocket") {
    if (!transports.webSocket) throw missing();
    answer["serverPort"] = transports.webSocket->port;
    answer["wsPath"] = transports.webSocket->path;
  } else if (transport == "grpc") {
    if (!transports.grpc) throw missing();
    answer["serverPort"] = transports.grpc->port;
    answer["grpcServiceName"] = transports.grpc->serviceName;
  } else if (transport == "tcp") {
    if (!transports.reality) throw missing();
    const VlessTransports::Reality& reality = *transports.reality;
    answer["serverPort"] = answer["realityPort"] = reality.port;
    answer["realityPublicKey"] = reality.publicKey;
    answer["realitySni"] = reality.serverName;
    answer["shortIds"] = Json::array({reality.shortId});
    answer["flow"] = "xtls-rprx-vision";
  } else {
    throw missing();
  }
  return answer;
}

}  // namespace

// The backend's side of a VLESS connect: a signed-in account gets its stable identifier, the VPN
// server's plain-TCP port and its REALITY settings, so neither plain TCP nor REALITY needs the
// control plane; the control plane's /vless/connect answers every transport the server runs.
void registerVlessRoutes(Router& router, ApiContext& ctx) {
  ctx.accounts.database().execute(kVlessIdentitiesTable);
  if (ctx.config.vlessClientsFile) writeClientsFile(ctx, *ctx.config.vlessClientsFile);
  auto transports = std::make_shared<const VlessTransports>(VlessTransports::read(ctx.config.vlessTransportsFile));
  router.add("GET", "/api/v1/vless/connection-info", [&ctx, transports](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    Json info{{"vless_uuid", identityOf(ctx, userId)}, {"plain_tcp_port", kPlainTcpPort}, {"reality_port", 2083}};
    if (transports->reality) {
      info["reality_port"] = transports->reality->port;
      info["reality_sni"] = transports->reality->serverName;
      info["reality_short_id"] = transports->reality->shortId;
    }
    return jsonResponse(200, Json{{"data", info}});
  });
  router.add("POST", "/vless/connect", [&ctx, transports](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    const std::string transport = requireText(parseJsonObject(req.raw), "transport");
    return jsonResponse(200, connectAnswer(*transports, transport, identityOf(ctx, userId)));
  });
  router.add("POST", "/vless/disconnect", [&ctx](const RouteRequest& req) {
    ctx.requireUserId(req);
    return jsonResponse(200, Json{{"success", true}});
  });
}

}  // namespace brelmvpn::devserver
