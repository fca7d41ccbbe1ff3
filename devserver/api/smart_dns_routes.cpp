#include <boost/asio/ip/address.hpp>
#include <charconv>

#include "api/demo_caller.h"
#include "api/routes.h"
#include "api/smart_dns_catalogue.h"
#include "core/database.h"

namespace brelmvpn::devserver {

namespace {

// Tables of their own, made when missing: the accounts' migration list stays the accounts'.
constexpr std::string_view kWhitelistTable = R"sql(
CREATE TABLE IF NOT EXISTS dns_whitelist (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL,
  ip_address TEXT NOT NULL,
  label TEXT,
  device_type TEXT,
  active INTEGER NOT NULL DEFAULT 1,
  last_used TEXT,
  created_at TEXT NOT NULL,
  expires_at TEXT
))sql";
constexpr std::string_view kSmartDnsRulesTable = R"sql(
CREATE TABLE IF NOT EXISTS dns_rules (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL,
  service_id TEXT NOT NULL,
  service_type TEXT NOT NULL,
  enabled INTEGER NOT NULL,
  preferred_region TEXT,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL,
  UNIQUE (user_id, service_id, service_type)
))sql";
// Accounts whose demo whitelist was seeded once, so removing every entry sticks.
constexpr std::string_view kSmartDnsSeededTable =
    "CREATE TABLE IF NOT EXISTS dns_whitelist_seeded (user_id INTEGER PRIMARY KEY)";

constexpr const char* kWhitelistColumns =
    "id, user_id, ip_address, label, device_type, active, last_used, created_at, expires_at";
constexpr const char* kRuleColumns =
    "id, user_id, service_id, service_type, enabled, preferred_region, created_at, updated_at";

Json whitelistJson(const Database::Row& r) {
  return Json{
      {"id", Database::integer(r[0])}, {"user_id", Database::integer(r[1])}, {"ip_address", Database::text(r[2])},
      {"label", textOrNull(r[3])},     {"device_type", textOrNull(r[4])},    {"active", Database::integer(r[5]) != 0},
      {"last_used", textOrNull(r[6])}, {"created_at", Database::text(r[7])}, {"expires_at", textOrNull(r[8])}};
}

Json ruleJson(const Database::Row& r) {
  return Json{{"id", Database::integer(r[0])},           {"user_id", Database::integer(r[1])},
              {"service_id", Database::text(r[2])},      {"service_type", Database::text(r[3])},
              {"enabled", Database::integer(r[4]) != 0}, {"preferred_region", textOrNull(r[5])},
              {"created_at", Database::text(r[6])},      {"updated_at", Database::text(r[7])}};
}

std::string serviceTypeOf(const Json& body) {
  const std::string type = requireText(body, "service_type");
  if (type != "STREAMING" && type != "REGIONAL") throw validationError("service_type must be STREAMING or REGIONAL");
  return type;
}

bool requireFlag(const Json& body, const char* field) {
  const auto it = body.find(field);
  if (it == body.end() || !it->is_boolean()) throw validationError(std::string("field '") + field + "' must be a boolean");
  return it->get<bool>();
}

std::int64_t entryId(const RouteRequest& req) {
  const std::string& text = req.params.at("id");
  std::int64_t id = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (ec != std::errc{} || end != text.data() + text.size()) throw HttpError(404, "Whitelist entry not found", "not_found");
  return id;
}

class SmartDnsState {
 public:
  SmartDnsState(ApiContext& ctx) : m_ctx(ctx), m_db(ctx.accounts.database()) {
    m_db.execute(kWhitelistTable);
    m_db.execute(kSmartDnsRulesTable);
    m_db.execute(kSmartDnsSeededTable);
  }

  Json whitelist(std::int64_t userId) {
    seedWhitelist(userId);
    Json list = Json::array();
    for (const auto& row : m_db.query(std::string("SELECT ") + kWhitelistColumns +
                                          " FROM dns_whitelist WHERE user_id = ? ORDER BY id",
                                      {userId})) {
      list.push_back(whitelistJson(row));
    }
    return list;
  }

  Json addEntry(std::int64_t userId, const std::string& address, const std::string& label, const std::string& device) {
    seedWhitelist(userId);
    const auto limit = smartDnsConfig().at("max_whitelisted_ips").get<std::int64_t>();
    const auto count = m_db.query("SELECT COUNT(*) FROM dns_whitelist WHERE user_id = ?", {userId});
    if (Database::integer(count.at(0).at(0)) >= limit) {
      throw HttpError(400, "Whitelist limit reached (" + std::to_string(limit) + " addresses)", "limit_reached");
    }
    insert(userId, address, label, device, true, m_ctx.now() + 30 * 86400);
    return entry(userId, m_db.lastInsertId());
  }

  Json setActive(std::int64_t userId, std::int64_t id, bool active) {
    if (m_db.execute("UPDATE dns_whitelist SET active = ? WHERE id = ? AND user_id = ?",
                     {std::int64_t{active ? 1 : 0}, id, userId}) == 0) {
      throw HttpError(404, "Whitelist entry not found", "not_found");
    }
    return entry(userId, id);
  }

  void remove(std::int64_t userId, std::int64_t id) {
    if (m_db.execute("DELETE FROM dns_whitelist WHERE id = ? AND user_id = ?", {id, userId}) == 0) {
      throw HttpError(404, "Whitelist entry not found", "not_found");
    }
  }

  Json rules(std::int64_t userId) {
    Json list = Json::array();
    for (const auto& row :
         m_db.query(std::string("SELECT ") + kRuleColumns + " FROM dns_rules WHERE user_id = ? ORDER BY id", {userId})) {
      list.push_back(ruleJson(row));
    }
    return list;
  }

  Json setRule(std::int64_t userId, const std::string& serviceId, const std::string& type, bool enabled,
               const Json& region) {
    const std::string now = m_ctx.nowIso();
    const Database::Value preferred = region.is_string() ? Database::Value(region.get<std::string>()) : nullptr;
    m_db.execute(
        "INSERT INTO dns_rules (user_id, service_id, service_type, enabled, preferred_region, created_at, updated_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (user_id, service_id, service_type) DO UPDATE SET "
        "enabled = excluded.enabled, preferred_region = COALESCE(excluded.preferred_region, preferred_region), "
        "updated_at = excluded.updated_at",
        {userId, serviceId, type, std::int64_t{enabled ? 1 : 0}, preferred, now, now});
    const auto rows = m_db.query(std::string("SELECT ") + kRuleColumns +
                                     " FROM dns_rules WHERE user_id = ? AND service_id = ? AND service_type = ?",
                                 {userId, serviceId, type});
    return ruleJson(rows.at(0));
  }

  std::int64_t setAll(std::int64_t userId, const std::string& type, bool enabled) {
    const std::vector<std::string> ids = smartDnsServiceIds(type);
    for (const std::string& id : ids) setRule(userId, id, type, enabled, nullptr);
    return static_cast<std::int64_t>(ids.size());
  }

  Json stats(std::int64_t userId) {
    const auto enabled = m_db.query("SELECT COUNT(*) FROM dns_rules WHERE user_id = ? AND enabled = 1", {userId});
    const auto whitelisted =
        m_db.query("SELECT COUNT(*) FROM dns_whitelist WHERE user_id = ? AND active = 1", {userId});
    return Json{{"user_id", userId},
                {"total_queries", 18342},
                {"proxied_queries", 4210},
                {"enabled_services", Database::integer(enabled.at(0).at(0))},
                {"whitelisted_ips", Database::integer(whitelisted.at(0).at(0))},
                {"last_activity", m_ctx.nowIso()}};
  }

 private:
  Json entry(std::int64_t userId, std::int64_t id) {
    const auto rows = m_db.query(std::string("SELECT ") + kWhitelistColumns +
                                     " FROM dns_whitelist WHERE id = ? AND user_id = ?",
                                 {id, userId});
    if (rows.empty()) throw HttpError(404, "Whitelist entry not found", "not_found");
    return whitelistJson(rows[0]);
  }

  void insert(std::int64_t userId, const std::string& address, const std::string& label, const std::string& device,
              bool active, std::int64_t expiresAt) {
    const auto iso = [](std::int64_t seconds) {
      return isoTime(std::chrono::system_clock::time_point(std::chrono::seconds(seconds)));
    };
    m_db.execute(
        "INSERT INTO dns_whitelist (user_id, ip_address, label, device_type, active, created_at, expires_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {userId, address, label.empty() ? Database::Value(nullptr) : Database::Value(label),
         device.empty() ? Database::Value(nullptr) : Database::Value(device), std::int64_t{active ? 1 : 0},
         m_ctx.nowIso(), iso(expiresAt)});
  }

  // An active, a paused and an expired device, once per account.
  void seedWhitelist(std::int64_t userId) {
    if (m_db.execute("INSERT OR IGNORE INTO dns_whitelist_seeded (user_id) VALUES (?)", {userId}) == 0) return;
    const std::int64_t now = m_ctx.now();
    if (m_ctx.isSecondDemoAccount(userId)) {
      // The second demo account: one games console of its own.
      insert(userId, "198.51.100.42", "Games Console", "console", true, now + 18 * 86400);
      return;
    }
    insert(userId, "203.0.113.10", "Living Room TV", "tv", true, now + 25 * 86400);
    insert(userId, "203.0.113.1", "Home Router", "router", false, now + 12 * 86400);
    insert(userId, "203.0.113.77", "", "console", true, now - 2 * 86400);
  }

  ApiContext& m_ctx;
  Database& m_db;
};

}  // namespace

// Smart DNS: the catalogue, the user's rules and whitelist (kept in the state file), the
// configuration, statistics and regional servers, and the logos the catalogue points at.
void registerSmartDnsRoutes(Router& router, ApiContext& ctx) {
  auto state = std::make_shared<SmartDnsState>(ctx);
  router.add("GET", "/api/v1/dns/config", [&ctx](const RouteRequest& req) {
    ctx.requireUserId(req);
    return jsonResponse(200, smartDnsConfig());
  });
  router.add("GET", "/api/v1/dns/streaming-services", [&ctx](const RouteRequest& req) {
    ctx.requireUserId(req);
    return jsonResponse(200, Json{{"data", smartDnsStreamingCategories(secureRequestOrigin(req))}});
  });
  router.add("GET", "/api/v1/dns/regional-services", [&ctx](const RouteRequest& req) {
    ctx.requireUserId(req);
    return jsonResponse(200, Json{{"data", smartDnsRegionalCategories(secureRequestOrigin(req))}});
  });
  router.add("GET", "/api/v1/dns/rules", [&ctx, state](const RouteRequest& req) {
    return jsonResponse(200, Json{{"data", state->rules(ctx.requireUserId(req))}});
  });
  router.add("POST", "/api/v1/dns/rules", [&ctx, state](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    const Json body = parseJsonObject(req.raw);
    const std::string serviceId = requireText(body, "service_id");
    const std::string type = serviceTypeOf(body);
    const bool enabled = requireFlag(body, "enabled");
    const Json region = body.value("preferred_region", Json(nullptr));
    if (!region.is_null() && !region.is_string()) throw validationError("preferred_region must be text");
    return jsonResponse(200, Json{{"data", state->setRule(userId, serviceId, type, enabled, region)}});
  });
  for (const bool enable : {true, false}) {
    router.add("POST", enable ? "/api/v1/dns/rules/enable-all" : "/api/v1/dns/rules/disable-all",
               [&ctx, state, enable](const RouteRequest& req) {
                 const std::int64_t userId = ctx.requireUserId(req);
                 const std::string type = serviceTypeOf(parseJsonObject(req.raw));
                 const std::int64_t count = state->setAll(userId, type, enable);
                 return jsonResponse(200, Json{{"detail", enable ? "All services enabled" : "All services disabled"},
                                               {"updated", count}});
               });
  }
  router.add("GET", "/api/v1/dns/whitelist", [&ctx, state](const RouteRequest& req) {
    return jsonResponse(200, Json{{"data", state->whitelist(ctx.requireUserId(req))}});
  });
  router.add("POST", "/api/v1/dns/whitelist", [&ctx, state](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    const Json body = parseJsonObject(req.raw);
    const std::string address = requireText(body, "ip_address");
    boost::system::error_code ec;
    boost::asio::ip::make_address(address, ec);
    if (ec) throw validationError("ip_address is not an IPv4 or IPv6 address");
    return jsonResponse(
        200, Json{{"data", state->addEntry(userId, address, optionalText(body, "label"), optionalText(body, "device_type"))}});
  });
  // A backend records the public address the request came from; the demo's callers are local, so
  // it records the one its geo-IP answers give them, never the loopback peer it sees.
  router.add("POST", "/api/v1/dns/whitelist/current", [&ctx, state](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    const Json body = parseJsonObject(req.raw);
    return jsonResponse(200, Json{{"data", state->addEntry(userId, kDemoCallerAddress, optionalText(body, "label"),
                                                           optionalText(body, "device_type"))}});
  });
  router.add("PUT", "/api/v1/dns/whitelist/{id}", [&ctx, state](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    const bool active = requireFlag(parseJsonObject(req.raw), "active");
    return jsonResponse(200, Json{{"data", state->setActive(userId, entryId(req), active)}});
  });
  router.add("DELETE", "/api/v1/dns/whitelist/{id}", [&ctx, state](const RouteRequest& req) {
    state->remove(ctx.requireUserId(req), entryId(req));
    return emptyResponse(204);
  });
  router.add("GET", "/api/v1/dns/stats", [&ctx, state](const RouteRequest& req) {
    return jsonResponse(200, state->stats(ctx.requireUserId(req)));
  });
  router.add("GET", "/api/v1/dns/regional-servers", [&ctx](const RouteRequest& req) {
    ctx.requireUserId(req);
    return jsonResponse(200, Json{{"data", smartDnsRegionalServers()}});
  });
  router.add("GET", "/dns-logos/{file}", [](const RouteRequest& req) {
    std::string bytes, type;
    if (!smartDnsLogo(req.params.at("file"), bytes, type)) throw HttpError(404, "No such logo", "not_found");
    Response res{boost::beast::http::status::ok, 11};
    res.set(boost::beast::http::field::content_type, type);
    res.set(boost::beast::http::field::cache_control, "max-age=3600");
    res.body() = std::move(bytes);
    res.prepare_payload();
    return res;
  });
}

}  // namespace brelmvpn::devserver
