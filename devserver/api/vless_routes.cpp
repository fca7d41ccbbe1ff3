#include "api/routes.h"

#include "core/random_uuid.h"

#include <fstream>
#include <stdexcept>

namespace brelmvpn::devserver {

namespace {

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

}  // namespace

// The backend's side of a VLESS connect: a signed-in account gets its stable identifier and the
// VPN server's standard plain-TCP and REALITY ports, so a plain-TCP client never needs the
// control plane.
void registerVlessRoutes(Router& router, ApiContext& ctx) {
  ctx.accounts.database().execute(kVlessIdentitiesTable);
  if (ctx.config.vlessClientsFile) writeClientsFile(ctx, *ctx.config.vlessClientsFile);
  router.add("GET", "/api/v1/vless/connection-info", [&ctx](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    return jsonResponse(200, Json{{"data", {{"vless_uuid", identityOf(ctx, userId)}, {"plain_tcp_port", 2096},
                                            {"reality_port", 2083}}}});
  });
}

}  // namespace brelmvpn::devserver
