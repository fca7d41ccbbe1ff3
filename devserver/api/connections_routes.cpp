#include "api/routes.h"
#include "core/database.h"

namespace brelmvpn::devserver {

namespace {

// Each tunnel the client reported, live until the user's next disconnect report.
constexpr std::string_view kConnectionsTable = R"sql(
CREATE TABLE IF NOT EXISTS connection_sessions (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL,
  server_id INTEGER,
  server_name TEXT NOT NULL,
  server_country TEXT NOT NULL,
  protocol TEXT NOT NULL,
  platform TEXT NOT NULL,
  connected_at INTEGER NOT NULL,
  disconnected_at INTEGER
))sql";

std::string optionalText(const Json& body, const char* key) {
  const auto it = body.find(key);
  return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

class ConnectionsRegister {
 public:
  explicit ConnectionsRegister(ApiContext& ctx)
      : m_ctx(ctx), m_db(ctx.accounts.database()), m_servers(listedServers(ctx)) {
    m_db.execute(kConnectionsTable);
  }

  std::int64_t open(std::int64_t userId, const Json& body) {
    const auto serverId = body.find("server_id");
    m_db.execute(
        "INSERT INTO connection_sessions (user_id, server_id, server_name, server_country, protocol, platform, "
        "connected_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {userId,
         serverId != body.end() && serverId->is_number_integer() ? Database::Value(serverId->get<std::int64_t>())
                                                                 : Database::Value(nullptr),
         optionalText(body, "server_name"), optionalText(body, "server_country"), requireText(body, "protocol"),
         requireText(body, "platform"), m_ctx.now()});
    return m_db.lastInsertId();
  }

  // The client's disconnect report names no connection: it ends every live one of the account.
  void closeAll(std::int64_t userId) {
    m_db.execute("UPDATE connection_sessions SET disconnected_at = ? WHERE user_id = ? AND disconnected_at IS NULL",
                 {m_ctx.now(), userId});
  }

  Json live(std::int64_t userId) {
    Json list = Json::array();
    for (const auto& r : m_db.query("SELECT id, server_id, server_name, server_country, protocol, platform, "
                                    "connected_at FROM connection_sessions WHERE user_id = ? AND disconnected_at "
                                    "IS NULL ORDER BY connected_at DESC, id DESC",
                                    {userId})) {
      Json entry{{"connection_id", "dev-conn-" + std::to_string(Database::integer(r[0]))},
                 {"server_name", Database::text(r[2])},
                 {"server_country", Database::text(r[3])},
                 {"protocol", Database::text(r[4])},
                 {"platform", Database::text(r[5])},
                 {"connected_at", isoTime(Database::integer(r[6]))}};
      if (!Database::isNull(r[1])) {
        entry["server_id"] = Database::integer(r[1]);
        if (const Json* server = listedServer(Database::integer(r[1]))) {
          if (server->contains("city")) entry["server_city"] = server->at("city");
        }
      }
      list.push_back(std::move(entry));
    }
    return list;
  }

 private:
  // The listed server a report names by id: the backend knows its servers' cities.
  const Json* listedServer(std::int64_t id) const {
    for (const Json& server : m_servers) {
      if (server.value("id", std::int64_t{-1}) == id) return &server;
    }
    return nullptr;
  }

  ApiContext& m_ctx;
  Database& m_db;
  Json m_servers;
};

}  // namespace

// The backend's register of connections: the client reports each tunnel it brought up and the
// user's disconnects, and the active list is what those reports leave open, with the city of
// each listed server.
void registerConnectionsRoutes(Router& router, ApiContext& ctx) {
  auto connections = std::make_shared<ConnectionsRegister>(ctx);
  router.add("POST", "/api/v1/connections/register", [&ctx, connections](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    const std::int64_t id = connections->open(userId, parseJsonObject(req.raw));
    return jsonResponse(200,
                        Json{{"success", true}, {"data", Json{{"connection_id", "dev-conn-" + std::to_string(id)}}}});
  });
  router.add("POST", "/api/v1/connections/disconnect", [&ctx, connections](const RouteRequest& req) {
    connections->closeAll(ctx.requireUserId(req));
    return jsonResponse(200, Json{{"success", true}});
  });
  router.add("GET", "/api/v1/connections/active", [&ctx, connections](const RouteRequest& req) {
    const Json live = connections->live(ctx.requireUserId(req));
    return jsonResponse(200, Json{{"success", true}, {"data", Json{{"connections", live}}}});
  });
}

}  // namespace brelmvpn::devserver
