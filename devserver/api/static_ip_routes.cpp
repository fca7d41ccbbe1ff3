/*
 * Serves the static IP endpoints: each handler turns a request into a user id, path ids and body
 * fields and passes them to one shared StaticIpState. That class keeps allocations and
 * port-forward rules in SQL tables and builds its replies by reading the rows back, so an answer
 * shows what was stored. Malformed input and unknown ids end as thrown errors, while a request
 * that the plan or region cannot grant gets a normal reply with success false. A user's demo rows
 * are inserted by the first dashboard or allocate call, before that call counts anything.
 */
#include <charconv>

#include "api/routes.h"
#include "core/database.h"

namespace brelmvpn::devserver {

namespace {

// The table declares no unique or foreign keys: one address per region and the link from rules to
// allocations are kept by StaticIpState alone.
constexpr std::string_view kAllocationsTable = R"sql(
CREATE TABLE IF NOT EXISTS staticip_allocations (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL,
  region TEXT NOT NULL,
  public_ip TEXT NOT NULL,
  status TEXT NOT NULL,
  allocated_at TEXT NOT NULL
))sql";
constexpr std::string_view kStaticIpRulesTable = R"sql(
CREATE TABLE IF NOT EXISTS staticip_rules (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  allocation_id INTEGER NOT NULL,
  external_port INTEGER NOT NULL,
  internal_port INTEGER NOT NULL,
  protocol TEXT NOT NULL,
  description TEXT,
  enabled INTEGER NOT NULL,
  created_at TEXT NOT NULL
))sql";
// One row per user whose demo data was already inserted; see seed().
constexpr std::string_view kStaticIpSeededTable =
    "CREATE TABLE IF NOT EXISTS staticip_seeded (user_id INTEGER PRIMARY KEY)";

// The plan every demo account holds.
constexpr std::int64_t kRegionsIncluded = 3;
constexpr std::int64_t kPortForwardsPerRegion = 3;
// Added to the limit of each allocation, so one address takes at most 3 + 2 = 5 rules.
constexpr std::int64_t kAddonPortForwards = 2;

struct Region {
  const char* code;
  const char* name;
  const char* country;
  std::int64_t available;
  std::int64_t latencyMs;  // 0 for unknown
  // Ends with a dot, because insertAllocation appends the last number of the address to it.
  const char* addressPrefix;
};

// seed() and seedSecondDemoAccount() pick entries by index (0, 2 and 5), so reordering this list
// changes the demo data. The available counts are constants and do not fall when an address is
// allocated.
constexpr Region kRegions[] = {
    {"eu-central", "Frankfurt", "DE", 14, 28, "203.0.113."},
    {"us-east", "New York", "US", 9, 92, "198.51.100."},
    {"us-west", "Los Angeles", "US", 6, 151, "198.51.100."},
    {"asia-east", "Tokyo", "JP", 4, 0, "192.0.2."},
    {"uk-london", "London", "GB", 0, 35, "203.0.113."},
    {"ca-central", "Toronto", "CA", 3, 104, "192.0.2."},
};

// Matches the code exactly, case included. The pointer refers to the constant table and stays
// valid; an unknown code gives nullptr.
const Region* findRegion(const std::string& code) {
  for (const Region& r : kRegions) {
    if (code == r.code) return &r;
  }
  return nullptr;
}

Json regionsJson() {
  Json list = Json::array();
  for (const Region& r : kRegions) {
    Json region{{"region", r.code},          {"display_name", r.name},         {"country_code", r.country},
                {"available_count", r.available}, {"has_capacity", r.available > 0}};
    // An unknown latency goes out as null, so Tokyo's 0 is not read as an instant answer.
    region["latency_ms"] = r.latencyMs > 0 ? Json(r.latencyMs) : Json(nullptr);
    list.push_back(std::move(region));
  }
  return list;
}

// Reads a whole path segment as an id. Text such as "12x", an empty segment or a number too large
// for 64 bits gives the same 404 as a missing row, with `what` naming the thing in the message.
std::int64_t pathId(const RouteRequest& req, const char* name, const char* what) {
  const std::string& text = req.params.at(name);
  std::int64_t id = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  // from_chars stops quietly at the first character that is not a digit, so the end pointer has to
  // be checked as well as the error code.
  if (ec != std::errc{} || end != text.data() + text.size()) throw HttpError(404, std::string(what) + " not found", "not_found");
  return id;
}

// Takes JSON integers only: 8080 passes, while "8080" and 8080.0 are refused. Both ends of 1 to
// 65535 are allowed.
std::int64_t requirePort(const Json& body, const char* field) {
  const auto it = body.find(field);
  if (it == body.end() || !it->is_number_integer()) throw validationError(std::string(field) + " must be a whole number");
  const std::int64_t port = it->get<std::int64_t>();
  if (port < 1 || port > 65535) throw validationError(std::string(field) + " must be between 1 and 65535");
  return port;
}

// Callers return this instead of throwing, so the route still answers 200 and the client has to
// look at "success".
Json refusal(const std::string& message) { return Json{{"success", false}, {"message", message}}; }

// The public methods check that the user owns the allocation or rule before they change it; the
// private helpers take ids as already checked.
class StaticIpState {
 public:
  explicit StaticIpState(ApiContext& ctx) : m_ctx(ctx), m_db(ctx.accounts.database()) {
    m_db.execute(kAllocationsTable);
    m_db.execute(kStaticIpRulesTable);
    m_db.execute(kStaticIpSeededTable);
  }

  // Lists released allocations too, but regions_used leaves them out: a freshly seeded first demo
  // account shows two allocations and one region used.
  Json dashboard(std::int64_t userId) {
    seed(userId);
    Json allocations = Json::array();
    for (const auto& row : m_db.query("SELECT id FROM staticip_allocations WHERE user_id = ? ORDER BY id", {userId})) {
      allocations.push_back(allocation(userId, Database::integer(row[0])));
    }
    const std::int64_t used = heldCount(userId);
    Json subscription{{"id", 1},
                      {"plan_type", "MULTI_REGION"},
                      {"status", "ACTIVE"},
                      {"price_monthly", 9.5},
                      {"regions_included", kRegionsIncluded},
                      {"regions_used", used},
                      {"port_forwards_per_region", kPortForwardsPerRegion},
                      {"started_at", "2026-11-01T00:00:00Z"},
                      {"expires_at", "2027-01-01T00:00:00Z"}};
    return Json{{"subscription", subscription}, {"allocations", allocations}, {"available_regions", regionsJson()}};
  }

  // Refusals are tested from the region to the user's plan, and nothing is inserted until all have
  // passed. Seeding comes first so that the demo addresses count towards the plan.
  Json allocate(std::int64_t userId, const std::string& code) {
    seed(userId);
    const Region* region = findRegion(code);
    if (!region) return refusal("Unknown region: " + code);
    if (region->available <= 0) return refusal("No static IPs left in " + std::string(region->name));
    if (!m_db.query("SELECT 1 FROM staticip_allocations WHERE user_id = ? AND region = ?", {userId, code}).empty()) {
      return refusal("You already hold a static IP in " + std::string(region->name));
    }
    if (heldCount(userId) >= kRegionsIncluded) return refusal("Your plan's regions are all in use");
    insertAllocation(userId, *region, "CONFIGURING");
    return Json{{"success", true},
                {"message", "Static IP allocated in " + std::string(region->name)},
                {"allocation", allocation(userId, m_db.lastInsertId())}};
  }

  // The rules go explicitly, since the schema has no cascade to remove them with their allocation.
  // With the row gone, its region and its place in the plan are free again.
  void release(std::int64_t userId, std::int64_t id) {
    requireAllocation(userId, id);
    m_db.execute("DELETE FROM staticip_rules WHERE allocation_id = ?", {id});
    m_db.execute("DELETE FROM staticip_allocations WHERE id = ?", {id});
  }

  // Ownership is checked before the fields, so a foreign allocation gives 404 even with a bad
  // port. Bad fields throw; a full or clashing allocation returns a refusal.
  Json createRule(std::int64_t userId, std::int64_t allocationId, const Json& body) {
    requireAllocation(userId, allocationId);
    const std::int64_t external = requirePort(body, "external_port");
    const std::int64_t internal = requirePort(body, "internal_port");
    const std::string protocol = requireText(body, "protocol");
    if (protocol != "TCP" && protocol != "UDP" && protocol != "BOTH") throw validationError("protocol must be TCP, UDP or BOTH");
    const auto description = body.find("description");
    if (description != body.end() && !description->is_string() && !description->is_null()) {
      throw validationError("description must be text");
    }
    // Disabled rules count as well, so switching one off makes no room for another.
    if (ruleCount(allocationId) >= kPortForwardsPerRegion + kAddonPortForwards) {
      return refusal("Port forward limit reached for this IP");
    }
    // Compares the external port alone: with 8080 forwarded for TCP, a UDP rule on 8080 is refused
    // too. The same port on another allocation is no clash.
    if (!m_db.query("SELECT 1 FROM staticip_rules WHERE allocation_id = ? AND external_port = ?", {allocationId, external})
             .empty()) {
      return refusal("Port " + std::to_string(external) + " is already forwarded");
    }
    // A missing description and an explicit null are both stored as SQL NULL. Both branches are
    // wrapped in Database::Value because the conditional needs one common type.
    insertRule(allocationId, external, internal, protocol,
               description != body.end() && description->is_string() ? Database::Value(description->get<std::string>())
                                                                      : Database::Value(nullptr),
               true);
    return Json{{"success", true}, {"message", "Port forward created"}, {"rule", rule(m_db.lastInsertId())}};
  }

  // Sets the flag to the given value rather than flipping it, so repeating a call leaves the rule
  // as it was.
  Json toggleRule(std::int64_t userId, std::int64_t allocationId, std::int64_t ruleId, bool enabled) {
    requireRule(userId, allocationId, ruleId);
    m_db.execute("UPDATE staticip_rules SET enabled = ? WHERE id = ?", {std::int64_t{enabled ? 1 : 0}, ruleId});
    return Json{{"success", true}, {"message", enabled ? "Port forward enabled" : "Port forward disabled"},
                {"rule", rule(ruleId)}};
  }

  void deleteRule(std::int64_t userId, std::int64_t allocationId, std::int64_t ruleId) {
    requireRule(userId, allocationId, ruleId);
    m_db.execute("DELETE FROM staticip_rules WHERE id = ?", {ruleId});
  }

 private:
  std::int64_t heldCount(std::int64_t userId) {
    return Database::integer(m_db.query(
        "SELECT COUNT(*) FROM staticip_allocations WHERE user_id = ? AND status != 'RELEASED'", {userId})[0][0]);
  }

  std::int64_t ruleCount(std::int64_t allocationId) {
    return Database::integer(m_db.query("SELECT COUNT(*) FROM staticip_rules WHERE allocation_id = ?", {allocationId})[0][0]);
  }

  // Looks for id and owner together, so another user's allocation gives the same 404 as one that
  // does not exist.
  void requireAllocation(std::int64_t userId, std::int64_t id) {
    if (m_db.query("SELECT 1 FROM staticip_allocations WHERE id = ? AND user_id = ?", {id, userId}).empty()) {
      throw HttpError(404, "Allocation not found", "not_found");
    }
  }

  // A rule row holds no user id. Ownership therefore runs through the allocation, and the rule
  // must belong to that very allocation.
  void requireRule(std::int64_t userId, std::int64_t allocationId, std::int64_t ruleId) {
    requireAllocation(userId, allocationId);
    if (m_db.query("SELECT 1 FROM staticip_rules WHERE id = ? AND allocation_id = ?", {ruleId, allocationId}).empty()) {
      throw HttpError(404, "Port forward rule not found", "not_found");
    }
  }

  // Takes the first row without a check, so the id must exist; callers have just inserted it,
  // checked it or read it from the table. The status is derived from the enabled flag.
  Json rule(std::int64_t id) {
    const auto row = m_db.query(
        "SELECT id, external_port, internal_port, protocol, description, enabled, created_at FROM staticip_rules "
        "WHERE id = ?",
        {id})[0];
    const bool enabled = Database::integer(row[5]) != 0;
    return Json{{"id", Database::integer(row[0])},
                {"external_port", Database::integer(row[1])},
                {"internal_port", Database::integer(row[2])},
                {"protocol", Database::text(row[3])},
                {"status", enabled ? "ACTIVE" : "DISABLED"},
                {"description", Database::isNull(row[4]) ? Json(nullptr) : Json(Database::text(row[4]))},
                {"enabled", enabled},
                {"is_from_addon", false},
                {"created_at", Database::text(row[6])},
                {"configured_at", Database::text(row[6])},
                {"last_error", nullptr}};
  }

  // Needs an existing allocation of this user, as it takes the first row unchecked.
  Json allocation(std::int64_t userId, std::int64_t id) {
    const auto row = m_db.query(
        "SELECT id, region, public_ip, status, allocated_at FROM staticip_allocations WHERE id = ? AND user_id = ?",
        {id, userId})[0];
    Json rules = Json::array();
    for (const auto& r : m_db.query("SELECT id FROM staticip_rules WHERE allocation_id = ? ORDER BY id", {id})) {
      rules.push_back(rule(Database::integer(r[0])));
    }
    const auto used = static_cast<std::int64_t>(rules.size());
    // Rules use up the included three before the add-on ones. With four rules, included_used is 3,
    // addon_used is 1 and total_available is 5 - 4 = 1.
    const std::int64_t includedUsed = std::min(used, kPortForwardsPerRegion);
    return Json{{"id", Database::integer(row[0])},
                {"region", Database::text(row[1])},
                {"public_ip", Database::text(row[2])},
                {"status", Database::text(row[3])},
                {"port_forwards_included", kPortForwardsPerRegion},
                {"port_forwards_used", used},
                {"port_forwards_from_addons", kAddonPortForwards},
                {"allocated_at", Database::text(row[4])},
                {"port_forward_rules", rules},
                {"port_forward_limits", Json{{"included_total", kPortForwardsPerRegion},
                                             {"included_used", includedUsed},
                                             {"addon_total", kAddonPortForwards},
                                             {"addon_used", used - includedUsed},
                                             {"total_available", kPortForwardsPerRegion + kAddonPortForwards - used}}}};
  }

  void insertAllocation(std::int64_t userId, const Region& region, const char* status) {
    // Counts the rows of all users and maps the count to 10 to 209, which fits the last part of an
    // IPv4 address. With three rows stored, the next Frankfurt address is 203.0.113.13.
    const std::int64_t next =
        Database::integer(m_db.query("SELECT COUNT(*) FROM staticip_allocations")[0][0]) % 200 + 10;
    m_db.execute("INSERT INTO staticip_allocations (user_id, region, public_ip, status, allocated_at) VALUES (?, ?, ?, ?, ?)",
                 {userId, std::string(region.code), region.addressPrefix + std::to_string(next), std::string(status),
                  m_ctx.nowIso()});
  }

  void insertRule(std::int64_t allocationId, std::int64_t external, std::int64_t internal, const std::string& protocol,
                  Database::Value description, bool enabled) {
    m_db.execute(
        "INSERT INTO staticip_rules (allocation_id, external_port, internal_port, protocol, description, enabled, "
        "created_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {allocationId, external, internal, protocol, std::move(description), std::int64_t{enabled ? 1 : 0},
         m_ctx.nowIso()});
  }

  // The demo account's first look: an active address with two rules and a released one.
  void seed(std::int64_t userId) {
    // The marker is written first, and a result of 0 means it was already there. Since it outlives
    // the demo rows, addresses the user has released do not come back.
    if (m_db.execute("INSERT OR IGNORE INTO staticip_seeded (user_id) VALUES (?)", {userId}) == 0) return;
    if (m_ctx.isSecondDemoAccount(userId)) {
      seedSecondDemoAccount(userId);
      return;
    }
    insertAllocation(userId, kRegions[0], "ACTIVE");
    // Kept in a variable because the first insertRule below replaces the last insert id, and the
    // second rule needs the allocation's id.
    const std::int64_t active = m_db.lastInsertId();
    insertRule(active, 8080, 80, "TCP", std::string("Home Server"), true);
    insertRule(active, 25565, 25565, "BOTH", std::string("Game server"), false);
    insertAllocation(userId, kRegions[2], "RELEASED");
  }
  // The second demo account: one address in Toronto with a camera's rule.
  void seedSecondDemoAccount(std::int64_t userId) {
    insertAllocation(userId, kRegions[5], "ACTIVE");
    insertRule(m_db.lastInsertId(), 8554, 554, "TCP", std::string("Door camera"), true);
  }


  // Both are references, so the context and its accounts database must outlive this object.
  ApiContext& m_ctx;
  Database& m_db;
};

}  // namespace

// Static IPs: the plan, the user's addresses and their port-forward rules, kept in the state
// file; the regions are fixed.
void registerStaticIpRoutes(Router& router, ApiContext& ctx) {
  // Each handler holds a shared pointer to the state, which keeps it alive after this function
  // returns; ctx is captured by reference and must outlive the router.
  auto state = std::make_shared<StaticIpState>(ctx);
  router.add("GET", "/api/v1/staticip/dashboard", [&ctx, state](const RouteRequest& req) {
    return jsonResponse(200, state->dashboard(ctx.requireUserId(req)));
  });
  router.add("POST", "/api/v1/staticip/allocations", [&ctx, state](const RouteRequest& req) {
    // Taken in a statement of its own, so a request that requireUserId rejects fails before its
    // body is parsed.
    const std::int64_t userId = ctx.requireUserId(req);
    const std::string region = requireText(parseJsonObject(req.raw), "region");
    return jsonResponse(200, state->allocate(userId, region));
  });
  router.add("DELETE", "/api/v1/staticip/allocations/{id}", [&ctx, state](const RouteRequest& req) {
    state->release(ctx.requireUserId(req), pathId(req, "id", "Allocation"));
    return emptyResponse(204);
  });
  router.add("POST", "/api/v1/staticip/allocations/{id}/port-forwarding", [&ctx, state](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    return jsonResponse(200, state->createRule(userId, pathId(req, "id", "Allocation"), parseJsonObject(req.raw)));
  });
  router.add("POST", "/api/v1/staticip/allocations/{id}/port-forwarding/{rule}/toggle",
             [&ctx, state](const RouteRequest& req) {
               const std::int64_t userId = ctx.requireUserId(req);
               const Json body = parseJsonObject(req.raw);
               const auto enabled = body.find("enabled");
               // Only true or false will do; 1, "true" and a missing field are validation errors.
               if (enabled == body.end() || !enabled->is_boolean()) throw validationError("enabled must be a boolean");
               return jsonResponse(200, state->toggleRule(userId, pathId(req, "id", "Allocation"),
                                                          pathId(req, "rule", "Port forward rule"), enabled->get<bool>()));
             });
  router.add("DELETE", "/api/v1/staticip/allocations/{id}/port-forwarding/{rule}", [&ctx, state](const RouteRequest& req) {
    state->deleteRule(ctx.requireUserId(req), pathId(req, "id", "Allocation"), pathId(req, "rule", "Port forward rule"));
    return emptyResponse(204);
  });
}

}  // namespace brelmvpn::devserver
