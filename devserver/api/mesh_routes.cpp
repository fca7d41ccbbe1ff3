/*
 * Serves the mesh endpoints from JSON rows in the accounts' database. registerMeshRoutes builds
 * one MeshState that the handlers share; a handler finds the user, checks the input and wraps what
 * MeshState returns in a "data" object. Reads of an account's items go through list(), which first
 * gives a new account its demo rows, and both summaries are worked out from those rows on each
 * request. A claimed device stands in its own table until enough status polls turn it into a node
 * row. Row ids come from the table and are kept out of the stored JSON.
 */
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <map>
#include <memory>

#include "api/routes.h"
#include "core/database.h"

namespace brelmvpn::devserver {

namespace {

// Every account's nodes, networks, scans and earnings as JSON rows of one table; claimed
// devices in their own, since a device belongs to one account at most.
constexpr std::string_view kItemsTable = R"sql(
CREATE TABLE IF NOT EXISTS mesh_items (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL,
  kind TEXT NOT NULL,
  body TEXT NOT NULL
))sql";
// `polls` counts the status requests since the last claim, and `node_id` stays NULL until the
// device has become a node.
constexpr std::string_view kMeshDevicesTable = R"sql(
CREATE TABLE IF NOT EXISTS mesh_devices (
  device_id TEXT PRIMARY KEY,
  user_id INTEGER NOT NULL,
  model TEXT,
  setup_code TEXT NOT NULL,
  expires_at INTEGER NOT NULL,
  polls INTEGER NOT NULL DEFAULT 0,
  node_id INTEGER
))sql";
// One row per account that has its demo content. It is kept apart from mesh_items, so the answer
// doesn't depend on which items an account holds.
constexpr std::string_view kMeshSeededTable = "CREATE TABLE IF NOT EXISTS mesh_seeded (user_id INTEGER PRIMARY KEY)";

// A claimed device reports itself activated on this status poll.
constexpr std::int64_t kPollsUntilActivated = 3;
constexpr std::int64_t kSetupCodeSeconds = 5 * 60;

// Reads the "id" path parameter as a whole number. "12" gives 12, while "12a", an empty text or a
// number too big for 64 bits ends in the same 404 as an unknown item, with `what` naming it in the
// message.
std::int64_t idParam(const RouteRequest& req, const char* what) {
  const std::string& text = req.params.at("id");
  std::int64_t id = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  // from_chars stops at the first character that doesn't fit and still reports success, so the end
  // pointer has to be checked as well.
  if (ec != std::errc{} || end != text.data() + text.size()) throw HttpError(404, std::string(what) + " not found", "not_found");
  return id;
}

// Builds a node's JSON without its "id", which the table gives out on insert. The served and
// earned amounts must be text that std::stod can read, since earnedBy() parses them back.
Json node(std::int64_t userId, const std::string& uuid, const char* type, const char* region, const char* regionName,
          const char* country, bool online, bool mining, std::int64_t up, std::int64_t down, std::int64_t connections,
          const char* servedGb, const char* tokens, const std::string& at) {
  return Json{{"node_uuid", uuid},
              {"owner_user_id", userId},
              {"deployment_type", type},
              {"region", region},
              {"region_display_name", regionName},
              {"country_code", country},
              {"can_earn_tokens", std::string(type) == "HOME"},
              {"api_port", 8443},
              {"is_active", true},
              {"upload_mbps", up},
              {"download_mbps", down},
              {"max_connections", 50},
              {"cpu_cores", 4},
              {"ram_mb", 4096},
              {"online", online},
              {"last_heartbeat", at},
              {"uptime_percentage", online ? "99.2" : "71.5"},
              {"current_connections", connections},
              {"is_mining_enabled", mining},
              // The backend sends these decimals as text.
              {"total_bandwidth_served_gb", servedGb},
              {"total_tokens_earned", tokens},
              {"created_at", "2026-09-14T08:00:00Z"},
              {"updated_at", at}};
}

// Builds one entry of a network's "peers" list. Peers have no rows of their own, so the caller
// makes up the id as networkId * 10 plus the peer's place; network 12 has peers 121 and 122. That
// stays unique across networks for places up to 9.
Json peer(std::int64_t id, std::int64_t networkId, std::int64_t userId, const char* name, const char* device,
          const char* role, const char* ip, const std::string& seen) {
  return Json{{"id", id},           {"network_id", networkId}, {"user_id", userId},   {"user_name", name},
              {"device_name", device}, {"role", role},         {"status", "ACTIVE"}, {"assigned_ip", ip},
              {"last_seen_at", seen}, {"joined_at", "2026-10-02T12:00:00Z"},
              {"created_at", "2026-10-02T12:00:00Z"}, {"updated_at", seen}};
}

// Holds no mesh data in memory: each call reads or writes the database, so a change shows up in
// the next request. It keeps references to the context and its database, which both have to
// outlive it.
class MeshState {
 public:
  // Tables that exist already are left alone, so rows in a database that is opened again stay in
  // use.
  explicit MeshState(ApiContext& ctx) : m_ctx(ctx), m_db(ctx.accounts.database()) {
    m_db.execute(kItemsTable);
    m_db.execute(kMeshDevicesTable);
    m_db.execute(kMeshSeededTable);
  }

  // Returns the account's items of one kind, highest id first, or an empty array. Callers also
  // rely on its side effect of seeding a new account, even where they drop the result.
  Json list(std::int64_t userId, const char* kind) {
    seed(userId);
    Json items = Json::array();
    for (const auto& row : m_db.query("SELECT id, body FROM mesh_items WHERE user_id = ? AND kind = ? ORDER BY id DESC",
                                      {userId, std::string(kind)})) {
      items.push_back(withId(row));
    }
    return items;
  }

  // Stores the body as it was passed and puts the new id just into the returned copy. It doesn't
  // seed, which is what lets seed() call it.
  Json add(std::int64_t userId, const char* kind, Json body) {
    m_db.execute("INSERT INTO mesh_items (user_id, kind, body) VALUES (?, ?, ?)", {userId, std::string(kind), body.dump()});
    body["id"] = m_db.lastInsertId();
    return body;
  }

  // A new network's one peer is its owner, so its count and its list agree.
  Json addNetwork(std::int64_t userId, Json network) {
    // Saved in two steps, because the peer's id and "network_id" are made from the row id, which
    // exists only after the insert.
    Json added = add(userId, "network", std::move(network));
    const std::int64_t networkId = added.at("id").get<std::int64_t>();
    const Json user = m_ctx.accounts.userJson(userId);
    // A display name that is absent or null becomes an empty string; calling get<std::string>() on
    // null would throw.
    const std::string name = user.value("display_name", Json()).is_string() ? user.at("display_name").get<std::string>() : "";
    // Json::array() makes it plain that a single object is to be wrapped in a list; bare braces
    // around one element can be taken as a copy of that element.
    added["peers"] = Json::array({peer(networkId * 10 + 1, networkId, userId, name.c_str(), "This device", "OWNER",
                                       "10.0.0.1", m_ctx.nowIso())});
    added["peer_count"] = added.at("peers").size();
    Json stored = added;
    // The id belongs to the column alone. withId() copies the body over it, so an id left in here
    // would hide the real one.
    stored.erase("id");
    m_db.execute("UPDATE mesh_items SET body = ? WHERE id = ?", {stored.dump(), networkId});
    return added;
  }

  // Changes one flag inside the stored JSON and returns the whole node. Seeding comes first, so
  // the demo nodes exist even if this is the account's first mesh request.
  Json setMining(std::int64_t userId, std::int64_t nodeId, bool mining) {
    seed(userId);
    const auto rows = m_db.query("SELECT id, body FROM mesh_items WHERE id = ? AND user_id = ? AND kind = 'node'",
                                 {nodeId, userId});
    // The query also matches on owner and kind, so another account's node, or a network's id, gets
    // the same 404 as an id that doesn't exist.
    if (rows.empty()) throw HttpError(404, "Node not found", "not_found");
    Json body = Json::parse(Database::text(rows[0][1]));
    body["is_mining_enabled"] = mining;
    body["updated_at"] = m_ctx.nowIso();
    // The id alone is enough here, as the query above has settled whose row it is. The body is
    // written before "id" is added to it.
    m_db.execute("UPDATE mesh_items SET body = ? WHERE id = ?", {body.dump(), nodeId});
    body["id"] = nodeId;
    return body;
  }

  Json summary(std::int64_t userId) {
    const Json nodes = list(userId, "node");
    std::int64_t online = 0;
    Json primary = nullptr;
    for (const Json& n : nodes) {
      if (n.at("online").get<bool>()) ++online;
      // Nodes come highest id first, so the primary one is the home node added last. For the first
      // demo account that is "Office", not "Living room". Without a home node it stays null and
      // "has_home_node" is false.
      if (primary.is_null() && n.at("deployment_type") == "HOME") primary = n;
    }
    const Earned earned = earnedBy(userId);
    return Json{{"total_nodes", nodes.size()},         {"online_nodes", online},
                {"total_earnings", earned.total},      {"pending_earnings", decimalText(earned.pending)},
                {"total_bandwidth_gb", decimalText(earned.homeServedGb)},
                {"total_networks", list(userId, "network").size()},
                {"has_home_node", !primary.is_null()}, {"primary_node", primary}};
  }

  // The earnings summary from the account's own nodes and earning records, so the mesh
  // page's figures are the account's and agree with its node list.
  Json earningsSummary(std::int64_t userId, const std::string& period) {
    // For the first demo account as seeded, the total is 0 + 41.75 + 318.20 = 359.95, from its
    // nodes. Its three records add up to 2.35 + 2.35 + 5.00 = 9.70, of which 2.35 is pending.
    const Earned earned = earnedBy(userId);
    Json byType = Json::object();
    for (const auto& [kind, amount] : earned.byType) byType[kind] = decimalText(amount);
    return Json{{"total_earnings", decimalText(earned.total)},
                {"pending_earnings", decimalText(earned.pending)},
                {"confirmed_earnings", decimalText(earned.confirmed)},
                {"paid_earnings", decimalText(std::max(0.0, earned.total - earned.pending - earned.confirmed))},
                {"period_earnings", decimalText(earned.recorded)},
                {"period", period.empty() ? "month" : period},
                {"by_type", byType},
                {"total_bandwidth_mb", decimalText(earned.homeServedGb * 1024)},
                {"total_uptime_hours", decimalText(earned.connectedSeconds / 3600.0)},
                {"total_connections", earned.records}};
  }

  // Ties a device to the account and starts its pairing. The same account may claim again, which
  // replaces the code and expiry and restarts the poll count; a device held by another account
  // gives a 409.
  Json claim(std::int64_t userId, const std::string& deviceId, const Json& model) {
    const auto rows = m_db.query("SELECT user_id FROM mesh_devices WHERE device_id = ?", {deviceId});
    if (!rows.empty() && Database::integer(rows[0][0]) != userId) {
      throw HttpError(409, "Device is already claimed by another account", "device_claimed");
    }
    // Six digits, new on every claim.
    const std::string code = std::to_string(100000 + (m_ctx.now() * 7919 + static_cast<std::int64_t>(deviceId.size()) * 104729) % 900000);
    const std::int64_t expires = m_ctx.now() + kSetupCodeSeconds;
    // A device claimed without a model is stored with NULL, and "model" is then left out of the
    // answer too.
    const Database::Value storedModel = model.is_string() ? Database::Value(model.get<std::string>()) : nullptr;
    // On a repeated claim `node_id` is not touched, so a device that was active before comes back
    // as the same node and no second one is made.
    m_db.execute("INSERT INTO mesh_devices (device_id, user_id, model, setup_code, expires_at) VALUES (?, ?, ?, ?, ?) "
                 "ON CONFLICT (device_id) DO UPDATE SET model = excluded.model, setup_code = excluded.setup_code, "
                 "expires_at = excluded.expires_at, polls = 0",
                 {deviceId, userId, storedModel, code, expires});
    Json answer{{"success", true},
                {"message", "Enter this code on your device to finish pairing."},
                {"setup_code", code},
                {"expires_at", isoTime(expires)},
                {"device_id", deviceId}};
    if (model.is_string()) answer["model"] = model;
    return answer;
  }

  // Each call counts as one poll and moves the pairing on, so this read has a side effect. Polls 1
  // and 2 answer "CLAIMED"; poll 3 and those after it answer "ACTIVATED".
  Json status(std::int64_t userId, const std::string& deviceId) {
    const auto rows = m_db.query("SELECT polls, setup_code, expires_at, node_id FROM mesh_devices "
                                 "WHERE device_id = ? AND user_id = ?",
                                 {deviceId, userId});
    // A device that another account claimed looks the same here as one nobody claimed.
    if (rows.empty()) throw HttpError(404, "Device not found", "not_found");
    const std::int64_t polls = Database::integer(rows[0][0]) + 1;
    // Saved before the threshold test, since the early return below would otherwise leave the
    // count at its old value and the device would never activate.
    m_db.execute("UPDATE mesh_devices SET polls = ? WHERE device_id = ?", {polls, deviceId});
    Json answer{{"device_id", deviceId}, {"status", "CLAIMED"}, {"setup_code", Database::text(rows[0][1])},
                {"expires_at", isoTime(Database::integer(rows[0][2]))}, {"is_online", false}};
    if (polls < kPollsUntilActivated) return answer;
    // 0 stands for "no node yet"; real ids start at 1, as AUTOINCREMENT hands them out.
    std::int64_t nodeId = Database::isNull(rows[0][3]) ? 0 : Database::integer(rows[0][3]);
    if (nodeId == 0) {
      // The device came up: it is one of the account's nodes from now on.
      const Json added = add(userId, "node",
                             node(userId, "dev-" + deviceId, "HOME", "home", "Home", "DE", true, false, 40, 200, 0, "0",
                                  "0", m_ctx.nowIso()));
      nodeId = added.at("id").get<std::int64_t>();
      // Remembering the node is what keeps later polls from adding another one for the same
      // device.
      m_db.execute("UPDATE mesh_devices SET node_id = ? WHERE device_id = ?", {nodeId, deviceId});
    }
    answer["status"] = "ACTIVATED";
    answer["node_id"] = nodeId;
    answer["is_online"] = true;
    answer["last_seen"] = m_ctx.nowIso();
    return answer;
  }

  // Fixed figures for the whole mesh, the same for every account and not related to the rows in
  // the database.
  Json globalStats() const {
    return Json{{"total_bandwidth_served_gb", "1843200.5"}, {"total_nodes", 12480}, {"online_nodes", 9312},
                {"home_nodes", 11020},  {"datacenter_nodes", 1460}, {"total_networks", 3210},
                {"total_users", 48211}, {"total_tokens_distributed", "2511904.75"}, {"total_connections", 73110}};
  }

 private:
  // Joins the id column and the stored body into one object. It expects the columns in the order
  // id, body, and a body without an "id" of its own, because the loop would overwrite the column's
  // value with it.
  static Json withId(const Database::Row& row) {
    Json body = Json::parse(Database::text(row[1]));
    Json out{{"id", Database::integer(row[0])}};
    for (auto& [key, value] : body.items()) out[key] = value;
    return out;
  }

  // Sums as plain numbers, turned into text only when an answer is built. `total` and
  // `homeServedGb` come from the nodes, the other fields from the earning records.
  struct Earned {
    double total = 0;  // what the nodes earned in all
    double pending = 0;
    double confirmed = 0;
    double recorded = 0;  // the sum of the earning records
    double connectedSeconds = 0;
    double homeServedGb = 0;  // what the account's home nodes served
    std::int64_t records = 0;
    std::map<std::string, double> byType;
  };

  // Goes over the nodes and then the earning records. The amounts are stored as text, so each one
  // is parsed; std::stod throws on text that doesn't begin with a number, so rows have to be
  // written with numeric amounts.
  Earned earnedBy(std::int64_t userId) {
    Earned earned;
    for (const Json& n : list(userId, "node")) {
      earned.total += std::stod(n.at("total_tokens_earned").get<std::string>());
      // A datacenter node's traffic is left out: the first demo account counts 96.3 + 748.9 =
      // 845.2 GB, without the 20480 GB of Frankfurt.
      if (n.at("deployment_type") == "HOME") earned.homeServedGb += std::stod(n.at("total_bandwidth_served_gb").get<std::string>());
    }
    for (const Json& e : list(userId, "earning")) {
      const double amount = std::stod(e.at("amount").get<std::string>());
      const std::string status = e.at("status").get<std::string>();
      // Other statuses, such as "PAID", go into `recorded` and `byType` alone.
      if (status == "PENDING") earned.pending += amount;
      if (status == "CONFIRMED") earned.confirmed += amount;
      earned.recorded += amount;
      earned.connectedSeconds += e.value("connection_time", 0.0);
      ++earned.records;
      std::string kind = e.at("earning_type").get<std::string>();
      // Types are stored in capitals but reported in lower case, so the demo records give
      // "bandwidth" 4.70 and "bonus" 5.00. The lambda takes an unsigned char because std::tolower
      // is undefined for negative values.
      std::transform(kind.begin(), kind.end(), kind.begin(), [](unsigned char c) { return std::tolower(c); });
      earned.byType[kind] += amount;
    }
    return earned;
  }

  // The backend sends these decimals as text with two places.
  static std::string decimalText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
  }

  // The demo content an account starts with, made once.
  void seed(std::int64_t userId) {
    if (!m_db.query("SELECT 1 FROM mesh_seeded WHERE user_id = ?", {userId}).empty()) return;
    // The mark is set before the rows are added. add() doesn't seed, so the inserts below don't
    // lead back here.
    m_db.execute("INSERT INTO mesh_seeded (user_id) VALUES (?)", {userId});
    if (m_ctx.isSecondDemoAccount(userId)) {
      seedSecondDemoAccount(userId);
      return;
    }
    const std::string now = m_ctx.nowIso();
    const std::string recently = isoTime(m_ctx.now() - 90);
    const std::string yesterday = isoTime(m_ctx.now() - 86400);
    add(userId, "node", node(userId, "7f1c2a90-5d1e-4b7a-9e61-2f0a4c7d1e01", "PARTNER_DC", "eu-central",
                             "Frankfurt", "DE", true, false, 1000, 1000, 57, "20480", "0", now));
    add(userId, "node", node(userId, "0b9e3f42-6a8d-4c1f-8f20-9a1b2c3d4e02", "HOME", "home", "Living room", "NL", false,
                             true, 20, 100, 0, "96.3", "41.75", yesterday));
    add(userId, "node", node(userId, "3c5d7e91-1f2a-4b3c-9d4e-5f6a7b8c9d03", "HOME", "home", "Office", "NL", true, true,
                             40, 250, 6, "748.9", "318.20", now));
    for (const auto& [name, type, description] :
         std::vector<std::tuple<const char*, const char*, const char*>>{
             {"Family", "PRIVATE", "Our home devices"}, {"Studio team", "TEAM", "Shared render boxes"}}) {
      // An empty body is inserted first just to get the row id, which the peers and the join code
      // are built from; the UPDATE below then fills in the real content.
      const std::int64_t networkId = add(userId, "network", Json{}).at("id").get<std::int64_t>();
      Json peers = Json::array({peer(networkId * 10 + 1, networkId, userId, "Demo User", "Laptop", "OWNER", "10.0.0.1", recently),
                                peer(networkId * 10 + 2, networkId, userId + 100, "Nima", "Phone", "MEMBER", "10.0.0.2", yesterday)});
      const Json body{{"owner_id", userId},   {"name", name},         {"description", description},
                      {"network_type", type}, {"network_cidr", "10.0.0.0/24"}, {"is_active", true},
                      {"max_peers", 10},      {"peer_count", peers.size()},    {"join_code", "JOIN-" + std::to_string(networkId)},
                      {"created_at", "2026-10-02T12:00:00Z"}, {"updated_at", now}, {"peers", peers}};
      m_db.execute("UPDATE mesh_items SET body = ? WHERE id = ?", {body.dump(), networkId});
    }
    // Makes a scan and an earning for each of the last three days. The first turn gives a "FULL"
    // scan with 4 devices and a pending 2.35, the last a "QUICK" scan with 6 devices and a paid
    // bonus of 5.00.
    for (int i = 0; i < 3; ++i) {
      const std::string at = isoTime(m_ctx.now() - (i + 1) * 86400);
      add(userId, "scan", Json{{"home_device_id", 3}, {"user_id", userId}, {"scan_type", i == 0 ? "FULL" : "QUICK"},
                               {"status", "COMPLETED"}, {"devices_found", 4 + i}, {"started_at", at},
                               {"completed_at", at}, {"created_at", at}});
      add(userId, "earning", Json{{"node_id", 3}, {"user_id", userId}, {"earning_type", i == 2 ? "BONUS" : "BANDWIDTH"},
                                  {"amount", i == 2 ? "5.00" : "2.35"}, {"status", i == 0 ? "PENDING" : "PAID"},
                                  {"bandwidth_mb", 1840.5}, {"connection_time", 3600}, {"created_at", at},
                                  {"updated_at", at}});
    }
  }
  // The second demo account: one home node in Toronto, a flat's network and one scan.
  void seedSecondDemoAccount(std::int64_t userId) {
    const std::string now = m_ctx.nowIso();
    const std::string lastWeek = isoTime(m_ctx.now() - 7 * 86400);
    add(userId, "node", node(userId, "c2d4e6f8-0a1b-4c3d-8e5f-6a7b8c9d0e11", "HOME", "home", "Balcony", "CA", true,
                             false, 30, 150, 2, "12.4", "3.10", now));
    // The same two steps as in seed(): the row first, then the body that contains its id.
    const std::int64_t networkId = add(userId, "network", Json{}).at("id").get<std::int64_t>();
    const Json peers = Json::array({peer(networkId * 10 + 1, networkId, userId, "Demo Friend", "Tablet", "OWNER",
                                         "10.8.0.1", now),
                                    peer(networkId * 10 + 2, networkId, userId + 200, "Kaveh", "Desktop", "MEMBER",
                                         "10.8.0.2", lastWeek)});
    const Json body{{"owner_id", userId},      {"name", "Flatmates"},           {"description", "The shared flat"},
                    {"network_type", "PRIVATE"}, {"network_cidr", "10.8.0.0/24"}, {"is_active", true},
                    {"max_peers", 5},           {"peer_count", peers.size()},    {"join_code", "JOIN-" + std::to_string(networkId)},
                    {"created_at", "2026-11-18T17:30:00Z"}, {"updated_at", now}, {"peers", peers}};
    m_db.execute("UPDATE mesh_items SET body = ? WHERE id = ?", {body.dump(), networkId});
    add(userId, "scan", Json{{"home_device_id", 7}, {"user_id", userId}, {"scan_type", "QUICK"}, {"status", "COMPLETED"},
                             {"devices_found", 2}, {"started_at", lastWeek}, {"completed_at", lastWeek},
                             {"created_at", lastWeek}});
    add(userId, "earning", Json{{"node_id", 7}, {"user_id", userId}, {"earning_type", "BANDWIDTH"}, {"amount", "0.85"},
                                {"status", "PENDING"}, {"bandwidth_mb", 412.0}, {"connection_time", 1800},
                                {"created_at", lastWeek}, {"updated_at", lastWeek}});
  }


  ApiContext& m_ctx;
  Database& m_db;
};

// Reads the "limit" query value and holds it between 1 and 100: "500" gives 100 and "0" gives 1.
// from_chars leaves `limit` as it is on failure, so "abc" or a number too big for 64 bits gives
// the fallback, while "12x" gives 12.
std::int64_t limitOf(const RouteRequest& req, std::int64_t fallback) {
  const std::string text = req.queryParam("limit");
  std::int64_t limit = fallback;
  if (!text.empty()) std::from_chars(text.data(), text.data() + text.size(), limit);
  return std::max<std::int64_t>(1, std::min<std::int64_t>(limit, 100));
}

// Copies at most `limit` items from the front, where list() puts the highest ids. A shorter list
// comes back whole.
Json firstOf(const Json& list, std::int64_t limit) {
  Json out = Json::array();
  for (const Json& item : list) {
    if (static_cast<std::int64_t>(out.size()) >= limit) break;
    out.push_back(item);
  }
  return out;
}

}  // namespace

void registerMeshRoutes(Router& router, ApiContext& ctx) {
  // Each handler's copy of the pointer keeps the state alive after this function returns. `ctx` is
  // captured by reference, so it has to outlive the router.
  auto state = std::make_shared<MeshState>(ctx);
  router.add("GET", "/api/v1/brelmmesh/nodes", [&ctx, state](const RouteRequest& req) {
    return jsonResponse(200, Json{{"data", Json{{"nodes", state->list(ctx.requireUserId(req), "node")}}}});
  });
  router.add("PUT", "/api/v1/brelmmesh/nodes/{id}", [&ctx, state](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    const Json body = parseJsonObject(req.raw);
    const auto flag = body.find("is_mining_enabled");
    // The body is checked before the node is looked up, so a bad flag gives the validation error
    // even when the id is unknown. Only true or false will do; 1 or "true" is turned down.
    if (flag == body.end() || !flag->is_boolean()) throw validationError("field 'is_mining_enabled' must be a boolean");
    return jsonResponse(200, Json{{"data", state->setMining(userId, idParam(req, "Node"), flag->get<bool>())}});
  });
  router.add("GET", "/api/v1/brelmmesh/stats", [&ctx, state](const RouteRequest& req) {
    // The id is dropped, as the figures are the same for every account.
    ctx.requireUserId(req);
    return jsonResponse(200, Json{{"data", state->globalStats()}});
  });
  router.add("GET", "/api/v1/brelmmesh/summary", [&ctx, state](const RouteRequest& req) {
    return jsonResponse(200, Json{{"data", state->summary(ctx.requireUserId(req))}});
  });
  router.add("GET", "/api/v1/brelmmesh/networks", [&ctx, state](const RouteRequest& req) {
    return jsonResponse(200, Json{{"data", Json{{"networks", state->list(ctx.requireUserId(req), "network")}}}});
  });
  router.add("POST", "/api/v1/brelmmesh/networks", [&ctx, state](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    const Json body = parseJsonObject(req.raw);
    const std::string name = requireText(body, "name");
    const std::string type = requireText(body, "type");
    if (type != "PRIVATE" && type != "TEAM" && type != "PUBLIC") throw validationError("type must be PRIVATE, TEAM or PUBLIC");
    const auto description = body.find("description");
    const std::string now = ctx.nowIso();
    Json network{{"owner_id", userId},
                 {"name", name},
                 {"description", description != body.end() && description->is_string() ? *description : Json(nullptr)},
                 {"network_type", type},
                 {"network_cidr", "10.0.0.0/24"},
                 {"is_active", true},
                 {"max_peers", body.value("max_peers", 10)},
                 {"peer_count", 1},
                 {"join_code", nullptr},
                 {"created_at", now},
                 {"updated_at", now},
                 {"peers", Json::array()}};
    // The call is made for the seeding inside list(). If the new network went in first, the demo
    // ones would get higher ids and push it down the list.
    state->list(userId, "network");  // the demo networks come first
    return jsonResponse(201, Json{{"data", state->addNetwork(userId, std::move(network))}});
  });
  router.add("POST", "/api/v1/brelmmesh/devices/claim", [&ctx, state](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    const Json body = parseJsonObject(req.raw);
    const std::string deviceId = requireText(body, "device_id");
    const auto model = body.find("model");
    // The field may be left out, but a null that is sent counts as a wrong type.
    if (model != body.end() && !model->is_string()) throw validationError("field 'model' must be a string");
    return jsonResponse(200, Json{{"data", state->claim(userId, deviceId, model == body.end() ? Json() : *model)}});
  });
  router.add("GET", "/api/v1/brelmmesh/devices/{id}/status", [&ctx, state](const RouteRequest& req) {
    return jsonResponse(200, Json{{"data", state->status(ctx.requireUserId(req), req.params.at("id"))}});
  });
  router.add("GET", "/api/v1/brelmmesh/scans", [&ctx, state](const RouteRequest& req) {
    const Json scans = state->list(ctx.requireUserId(req), "scan");
    // "total" is the size of the full list, so a client can tell that `limit` has cut the list
    // short.
    return jsonResponse(200, Json{{"data", Json{{"scans", firstOf(scans, limitOf(req, 10))}, {"total", scans.size()}}}});
  });
  router.add("POST", "/api/v1/brelmmesh/scans", [&ctx, state](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    const std::string type = requireText(parseJsonObject(req.raw), "scan_type");
    if (type != "QUICK" && type != "FULL" && type != "DEEP") throw validationError("scan_type must be QUICK, FULL or DEEP");
    // Seeds the account first, so the new scan gets a higher id than the demo ones and leads the
    // list.
    state->list(userId, "scan");
    const std::string now = ctx.nowIso();
    // The scan is stored as "RUNNING" with no "completed_at" or "devices_found", unlike the demo
    // scans, so readers of the list have to cope without these fields.
    return jsonResponse(201, Json{{"data", state->add(userId, "scan",
                                                      Json{{"home_device_id", 3}, {"user_id", userId},
                                                           {"scan_type", type}, {"status", "RUNNING"},
                                                           {"started_at", now}, {"created_at", now}})}});
  });
  router.add("GET", "/api/v1/brelmmesh/earnings", [&ctx, state](const RouteRequest& req) {
    const Json earnings = state->list(ctx.requireUserId(req), "earning");
    return jsonResponse(200, Json{{"data", Json{{"earnings", firstOf(earnings, limitOf(req, 20))}, {"total", earnings.size()}}}});
  });
  router.add("GET", "/api/v1/brelmmesh/earnings/summary", [&ctx, state](const RouteRequest& req) {
    return jsonResponse(200, Json{{"data", state->earningsSummary(ctx.requireUserId(req), req.queryParam("period"))}});
  });
}

}  // namespace brelmvpn::devserver
