/*
 * Answers five read-only routes from three SQL tables that are filled with demo data the first
 * time an account is touched. Each route resolves the signed-in user, calls one UsageState method
 * and wraps its result under "data". The public methods start by seeding, directly or through
 * serviceTenths, so the later reads can count on a profile row. Credits are held as history
 * entries only: the balance is worked out from their sum, and code outside the class changes it by
 * adding an entry through the CreditLedger interface.
 */
#include <algorithm>
#include <charconv>
#include <optional>

#include "api/credit_ledger.h"
#include "api/routes.h"
#include "core/database.h"

namespace brelmvpn::devserver {

namespace {

// One row per account. Its presence also marks the account as seeded, so deleting a row makes the
// next request plant the demo add-ons and history again.
constexpr std::string_view kProfileTable = R"sql(
CREATE TABLE IF NOT EXISTS usage_profile (
  user_id INTEGER PRIMARY KEY,
  quota_bytes INTEGER NOT NULL,
  used_bytes INTEGER NOT NULL,
  max_devices INTEGER NOT NULL,
  active_devices INTEGER NOT NULL,
  device_addons INTEGER NOT NULL,
  last_device_added TEXT,
  reset_at TEXT NOT NULL
))sql";
// A row counts towards the allowance only while is_active is 1 and expires_at lies ahead; a NULL
// expires_at means it does not run out.
constexpr std::string_view kAddonsTable = R"sql(
CREATE TABLE IF NOT EXISTS usage_addons (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL,
  product_id INTEGER NOT NULL,
  product_name TEXT NOT NULL,
  bytes_amount INTEGER NOT NULL,
  bytes_used INTEGER NOT NULL,
  expires_at TEXT,
  created_at TEXT NOT NULL,
  is_active INTEGER NOT NULL
))sql";
// Amounts in tenths of a credit: the store keeps whole numbers only.
constexpr std::string_view kHistoryTable = R"sql(
CREATE TABLE IF NOT EXISTS credit_history (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL,
  type TEXT NOT NULL,
  tenths_consumed INTEGER NOT NULL,
  server_name TEXT,
  duration_seconds INTEGER,
  created_at TEXT NOT NULL
))sql";

// The "gb" figures in the answers are binary: 1 GB there is 1,073,741,824 bytes.
constexpr std::int64_t kGiB = 1024LL * 1024 * 1024;
// Fixed base of every balance; changing it shifts the balance of accounts already stored, as only
// the entries are saved.
constexpr std::int64_t kStartingTenths = 3000;  // 300 credits before the seeded history
constexpr std::int64_t kHistoryEntries = 48;

double gigabytes(std::int64_t bytes) { return static_cast<double>(bytes) / static_cast<double>(kGiB); }

// Reads an optional whole-number parameter. Absent or empty gives the fallback; anything else must
// parse completely and lie in 1 to most. "20x", "+5", " 5", "0" and a number too large for 64 bits
// are all refused with a validation error rather than clamped.
std::int64_t positiveQuery(const RouteRequest& req, const char* name, std::int64_t fallback, std::int64_t most) {
  const std::string text = req.queryParam(name);
  if (text.empty()) return fallback;
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it can't use and still reports success, so the end
  // pointer has to be compared as well to refuse "20x".
  if (ec != std::errc{} || end != text.data() + text.size() || value < 1 || value > most) {
    throw validationError(std::string(name) + " must be a whole number from 1 to " + std::to_string(most));
  }
  return value;
}

// Keeps no figures in memory: each answer is computed from the database, so an entry added through
// record shows in the next balance and history.
class UsageState : public CreditLedger {
 public:
  explicit UsageState(ApiContext& ctx) : m_ctx(ctx), m_db(ctx.accounts.database()) {
    m_db.execute(kProfileTable);
    m_db.execute(kAddonsTable);
    m_db.execute(kHistoryTable);
  }

  // Adds the live add-ons to the plan's quota. For the first demo account that is 50 + 10 + 5 = 65
  // GiB with 46 used, so 19 remain and usage_percent is about 70.8; the 2 GiB pack is left out
  // because it has expired, although its is_active is 1.
  Json bandwidth(std::int64_t userId) {
    seed(userId);
    const auto p = profile(userId);
    std::int64_t addonBytes = 0;
    // Expiry is compared as text, which matches time order only while stored times and nowIso
    // share one fixed-width format and time zone.
    for (const auto& row : m_db.query("SELECT bytes_amount FROM usage_addons WHERE user_id = ? AND is_active = 1 AND "
                                      "(expires_at IS NULL OR expires_at > ?)",
                                      {userId, m_ctx.nowIso()})) {
      addonBytes += Database::integer(row[0]);
    }
    // The indexes into p follow the column order of the SELECT in profile; reordering that list
    // means changing them here and in devices.
    const std::int64_t total = Database::integer(p[1]) + addonBytes;
    const std::int64_t used = Database::integer(p[2]);
    // Usage above the allowance gives 0 remaining instead of a negative number, while
    // usage_percent may then pass 100.
    const std::int64_t remaining = std::max<std::int64_t>(total - used, 0);
    return Json{{"user_id", userId},
                {"total_quota_bytes", total},
                {"used_bytes", used},
                {"remaining_bytes", remaining},
                {"total_quota_gb", gigabytes(total)},
                {"used_gb", gigabytes(used)},
                {"remaining_gb", gigabytes(remaining)},
                {"usage_percent", total > 0 ? 100.0 * static_cast<double>(used) / static_cast<double>(total) : 0.0},
                {"reset_date", Database::text(p[7])},
                {"has_active_addons", addonBytes > 0},
                {"is_unlimited", false}};
  }

  // The account's own allowance and registered devices; the profile screen reads the same answer
  // under its own names (total_allowed_devices, currently_active_devices).
  Json devices(std::int64_t userId) {
    seed(userId);
    const auto p = profile(userId);
    const auto account = m_ctx.accounts.findById(userId);
    // The limit comes from the account record and the count from the devices table, not from the
    // profile row, so registering or deleting a device shows at once. An account that isn't found
    // gets a limit of 0.
    const std::int64_t most = account ? account->maxDevices : 0;
    const auto count = m_db.query("SELECT COUNT(*) FROM devices WHERE user_id = ?", {userId});
    const std::int64_t active = Database::integer(count.at(0).at(0));
    // Held at 0 when more devices are registered than the limit allows, for example after the
    // limit was lowered.
    const std::int64_t available = std::max<std::int64_t>(0, most - active);
    return Json{{"user_id", userId},
                {"max_devices", most},
                {"active_devices", active},
                {"total_allowed_devices", most},
                {"currently_active_devices", active},
                {"available_slots", available},
                {"last_device_added", textOrNull(p[6])},
                {"device_addons_count", Database::integer(p[5])}};
  }

  // Lists add-ons oldest id first. Only expiry filters the list: an inactive add-on that hasn't
  // expired is still returned, with is_active false.
  Json addons(std::int64_t userId, bool includeExpired) {
    seed(userId);
    Json list = Json::array();
    for (const auto& r : m_db.query("SELECT id, product_id, product_name, bytes_amount, bytes_used, expires_at, "
                                    "created_at, is_active FROM usage_addons WHERE user_id = ? ORDER BY id",
                                    {userId})) {
      // The exact opposite of the test in bandwidth: an add-on expiring at this very moment is
      // expired in both places. The NULL check comes first, so an add-on without an end date is
      // never dropped.
      const bool expired = !Database::isNull(r[5]) && Database::text(r[5]) <= m_ctx.nowIso();
      if (expired && !includeExpired) continue;
      const std::int64_t amount = Database::integer(r[3]);
      const std::int64_t spent = Database::integer(r[4]);
      list.push_back(Json{{"id", Database::integer(r[0])},
                          {"user_id", userId},
                          {"product_id", Database::integer(r[1])},
                          {"product_name", Database::text(r[2])},
                          {"bytes_amount", amount},
                          {"bytes_used", spent},
                          {"bytes_remaining", amount - spent},
                          {"gb_amount", gigabytes(amount)},
                          {"gb_used", gigabytes(spent)},
                          {"gb_remaining", gigabytes(amount - spent)},
                          {"expires_at", textOrNull(r[5])},
                          {"created_at", Database::text(r[6])},
                          {"is_active", Database::integer(r[7]) != 0}});
    }
    return Json{{"addons", list}};
  }

  Json balance(std::int64_t userId) { return walletBalanceJson(userId, serviceTenths(userId), m_ctx.nowIso()); }

  // Starting credits minus the sum of all entries, in tenths. Spending is stored as positive and
  // income as negative, so income raises the result. The second demo account's entries sum to 42 -
  // 80 + 18 + 25 + 10 + 33 = 48, which leaves 2952, or 295.2 credits.
  std::int64_t serviceTenths(std::int64_t userId) override {
    seed(userId);
    // SUM over no rows is NULL; COALESCE turns it into 0 so that the integer read works for an
    // account without entries.
    const std::int64_t consumed =
        Database::integer(m_db.query("SELECT COALESCE(SUM(tenths_consumed), 0) FROM credit_history WHERE user_id = ?",
                                     {userId})[0][0]);
    return kStartingTenths - consumed;
  }

  // Adds one entry dated now; a negative tenthsConsumed credits the account. Server and duration
  // stay NULL, as such an entry belongs to no VPN session. No balance is checked here, so a caller
  // that must prevent overdrawing has to ask serviceTenths first.
  void record(std::int64_t userId, const std::string& type, std::int64_t tenthsConsumed) override {
    seed(userId);
    m_db.execute("INSERT INTO credit_history (user_id, type, tenths_consumed, server_name, duration_seconds, "
                 "created_at) VALUES (?, ?, ?, NULL, NULL, ?)",
                 {userId, type, tenthsConsumed, m_ctx.nowIso()});
  }

  // Returns one page, newest first, with the total for the same filter. With 48 entries and a page
  // size of 20, page 3 has offset 40 and returns 8 entries; a page past the end returns empty
  // content and the same total. An unknown type matches nothing and is not an error.
  Json history(std::int64_t userId, std::int64_t page, std::int64_t pageSize, const std::string& filter) {
    seed(userId);
    // The "vpn" filter names the sessions, whose entries say "vpn_time".
    const std::string type = filter == "vpn" ? "vpn_time" : filter;
    // Only these two fixed texts are joined into the SQL; the caller's filter travels as a bound
    // value. The order of params must match the question marks.
    const std::string where = type.empty() ? "user_id = ?" : "user_id = ? AND type = ?";
    std::vector<Database::Value> params{userId};
    if (!type.empty()) params.emplace_back(type);
    // The count has to run before the page size and offset are appended, since its statement has
    // no placeholders for them.
    const std::int64_t total =
        Database::integer(m_db.query("SELECT COUNT(*) FROM credit_history WHERE " + where, params)[0][0]);
    params.emplace_back(pageSize);
    // Pages count from 1, so page 1 has offset 0. The route's bounds on page and page size keep
    // this product small.
    params.emplace_back((page - 1) * pageSize);
    Json content = Json::array();
    // Entries with the same created_at are ordered by id, so they can't swap places between two
    // pages.
    for (const auto& r : m_db.query("SELECT id, type, tenths_consumed, server_name, duration_seconds, created_at FROM "
                                    "credit_history WHERE " + where + " ORDER BY created_at DESC, id DESC LIMIT ? OFFSET ?",
                                    params)) {
      Json entry{{"id", Database::integer(r[0])},
                 {"type", Database::text(r[1])},
                 {"credits_consumed", static_cast<double>(Database::integer(r[2])) / 10.0},
                 {"server_name", textOrNull(r[3])},
                 {"created_at", Database::text(r[5])}};
      entry["duration_seconds"] = Database::isNull(r[4]) ? Json(nullptr) : Json(Database::integer(r[4]));
      content.push_back(std::move(entry));
    }
    return Json{{"content", content}, {"page", page}, {"page_size", pageSize}, {"total_elements", total}};
  }

 private:
  // Needs the row that seed inserts: the first result is taken without checking that there is one.
  Database::Row profile(std::int64_t userId) {
    return m_db.query("SELECT user_id, quota_bytes, used_bytes, max_devices, active_devices, device_addons, "
                      "last_device_added, reset_at FROM usage_profile WHERE user_id = ?",
                      {userId})[0];
  }

  // Negative seconds give a time in the past.
  std::string isoAt(std::int64_t secondsFromNow) const {
    return isoTime(std::chrono::system_clock::time_point(std::chrono::seconds(m_ctx.now() + secondsFromNow)));
  }

  // The size is given in GiB but the used part in MiB, so 7680 on a 10 GiB pack means 7.5 GiB used
  // and 2.5 left. An empty expiresIn is stored as NULL, and created_at is always 20 days back.
  void addon(std::int64_t userId, std::int64_t product, const char* name, std::int64_t gib, std::int64_t usedMib,
             std::optional<std::int64_t> expiresIn, bool active) {
    m_db.execute("INSERT INTO usage_addons (user_id, product_id, product_name, bytes_amount, bytes_used, expires_at, "
                 "created_at, is_active) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                 {userId, product, std::string(name), gib * kGiB, usedMib * 1024 * 1024,
                  expiresIn ? Database::Value(isoAt(*expiresIn)) : Database::Value(nullptr), isoAt(-20 * 86400),
                  std::int64_t{active ? 1 : 0}});
  }

  // The demo account: a limited plan two-thirds used, two live add-ons, an expired one, and a
  // history of every kind of entry over the last weeks.
  void seed(std::int64_t userId) {
    // Must come first: both paths insert into the same profile table, and whichever row lands
    // first stays.
    if (m_ctx.isSecondDemoAccount(userId)) {
      seedSecondDemoAccount(userId);
      return;
    }
    // The insert doubles as the test for a first visit. An existing row makes it change nothing
    // and return 0, which skips the add-ons and history; without this exit, every request would
    // add them again.
    if (m_db.execute("INSERT OR IGNORE INTO usage_profile (user_id, quota_bytes, used_bytes, max_devices, "
                     "active_devices, device_addons, last_device_added, reset_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                     {userId, 50 * kGiB, 46 * kGiB, 5, 3, 1, isoAt(-3 * 86400), isoAt(12 * 86400)}) == 0) {
      return;
    }
    addon(userId, 11, "Bandwidth Boost 10 GB", 10, 7680, 20 * 86400, true);
    addon(userId, 12, "Weekend Pack 5 GB", 5, 1024, 4 * 86400, true);
    addon(userId, 13, "Trial Pack 2 GB", 2, 2048, -2 * 86400, true);
    const char* servers[] = {"Frankfurt #3", "New York #1", "Tokyo #2", "London #4"};
    // The 48 entries come out as 25 sessions, 8 earn, 8 bandwidth, 4 extra_login and 3 gift. They
    // sum to 796 - 560 + 200 + 40 - 300 = 176 tenths, so the account opens at 282.4 credits.
    for (std::int64_t i = 0; i < kHistoryEntries; ++i) {
      std::string type = "vpn_time";
      // Sessions cost 1.5 to 5.4 credits; multiplying by 7 before the remainder spreads the
      // amounts without any randomness.
      std::int64_t tenths = 15 + (i * 7) % 40;
      bool onServer = true;
      if (i % 6 == 1) {
        type = "earn";
        tenths = -(50 + (i % 5) * 10);
        onServer = false;
      } else if (i % 6 == 3) {
        type = "bandwidth";
        tenths = 25;
      } else if (i % 12 == 4) {
        type = "extra_login";
        tenths = 10;
        onServer = false;
      } else if (i % 18 == 5) {
        type = "gift";
        tenths = -100;
        onServer = false;
      }
      // Only sessions get a duration; bandwidth entries keep a server name but have none.
      const bool session = type == "vpn_time";
      // Newest first: a few minutes ago for the first, then hours and days back.
      const std::int64_t age = i < 3 ? (i + 1) * 20 * 60 : i * 5 * 3600;
      m_db.execute("INSERT INTO credit_history (user_id, type, tenths_consumed, server_name, duration_seconds, "
                   "created_at) VALUES (?, ?, ?, ?, ?, ?)",
                   {userId, type, tenths, onServer ? Database::Value(std::string(servers[i % 4])) : Database::Value(nullptr),
                    session ? Database::Value(tenths * 6) : Database::Value(nullptr), isoAt(-age)});
    }
  }
  // The second demo account: a small plan barely used, one live add-on, and a short history
  // on servers of its own.
  void seedSecondDemoAccount(std::int64_t userId) {
    // Same first-visit test as in seed. With the add-on below, this account shows 23 GiB allowed
    // and 3 used, about 13 percent.
    if (m_db.execute("INSERT OR IGNORE INTO usage_profile (user_id, quota_bytes, used_bytes, max_devices, "
                     "active_devices, device_addons, last_device_added, reset_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                     {userId, 20 * kGiB, 3 * kGiB, 2, 1, 0, isoAt(-9 * 86400), isoAt(25 * 86400)}) == 0) {
      return;
    }
    addon(userId, 21, "Starter Pack 3 GB", 3, 512, 9 * 86400, true);
    struct Entry {
      // Must be exactly "vpn_time" for the entry to get a duration.
      const char* type;
      std::int64_t tenths;
      // Null when the entry belongs to no server; it is then stored as NULL.
      const char* server;
      std::int64_t hoursAgo;
    };
    const Entry entries[] = {{"vpn_time", 42, "Amsterdam #2", 1},   {"earn", -80, nullptr, 6},
                             {"vpn_time", 18, "Toronto #5", 26},    {"bandwidth", 25, "Amsterdam #2", 50},
                             {"extra_login", 10, nullptr, 74},      {"vpn_time", 33, "Toronto #5", 98}};
    for (const Entry& e : entries) {
      const bool session = std::string_view(e.type) == "vpn_time";
      m_db.execute("INSERT INTO credit_history (user_id, type, tenths_consumed, server_name, duration_seconds, "
                   "created_at) VALUES (?, ?, ?, ?, ?, ?)",
                   {userId, std::string(e.type), e.tenths,
                    e.server ? Database::Value(std::string(e.server)) : Database::Value(nullptr),
                    session ? Database::Value(e.tenths * 6) : Database::Value(nullptr), isoAt(-e.hoursAgo * 3600)});
    }
  }


  // A reference, as is the database below it, so the context must outlive the routes that share
  // this object.
  ApiContext& m_ctx;
  Database& m_db;
};

}  // namespace

// Usage: the data allowance with its add-ons, the device allowance, the credit balance and the
// paged credit history, kept per account in the state file. The token ledger moves credits
// through the returned ledger.
std::shared_ptr<CreditLedger> registerUsageRoutes(Router& router, ApiContext& ctx) {
  // Every handler and the caller share this one object, which lives as long as any of them holds
  // it. Creating it also creates the tables, before any route can run.
  auto state = std::make_shared<UsageState>(ctx);
  router.add("GET", "/api/v1/bandwidth/status", [&ctx, state](const RouteRequest& req) {
    return jsonResponse(200, Json{{"data", state->bandwidth(ctx.requireUserId(req))}});
  });
  router.add("GET", "/api/v1/device-addons/stats", [&ctx, state](const RouteRequest& req) {
    return jsonResponse(200, Json{{"data", state->devices(ctx.requireUserId(req))}});
  });
  router.add("GET", "/api/v1/bandwidth/addons", [&ctx, state](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    const std::string include = req.queryParam("include_expired");
    // A missing parameter counts as false; other spellings such as "1" or "TRUE" are refused
    // rather than read as false.
    if (!include.empty() && include != "true" && include != "false") throw validationError("include_expired must be true or false");
    return jsonResponse(200, Json{{"data", state->addons(userId, include == "true")}});
  });
  router.add("GET", "/api/v1/tokens/balance", [&ctx, state](const RouteRequest& req) {
    return jsonResponse(200, Json{{"data", state->balance(ctx.requireUserId(req))}});
  });
  router.add("GET", "/api/v1/credits/history", [&ctx, state](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    const std::int64_t page = positiveQuery(req, "page", 1, 100000);
    const std::int64_t pageSize = positiveQuery(req, "page_size", 20, 100);
    return jsonResponse(200, Json{{"data", state->history(userId, page, pageSize, req.queryParam("type"))}});
  });
  return state;
}

}  // namespace brelmvpn::devserver
