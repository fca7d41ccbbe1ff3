/*
 * Answers the profile screen from JSON texts stored per account and deletes an account on request.
 * Reading a summary first seeds the account if it has no rows yet, then returns the stored text,
 * so the figures stay the same from one request to the next. The routes share one state object,
 * which works on the account store's database; the context must therefore outlive the routes.
 */
#include <chrono>

#include "api/routes.h"
#include "core/database.h"

namespace brelmvpn::devserver {

namespace {

// One stored answer per account and kind (usage, quota, referral code and statistics, the
// provisioned devices), seeded once with demo figures.
constexpr std::string_view kSummariesTable = R"sql(
CREATE TABLE IF NOT EXISTS profile_summaries (
  user_id INTEGER NOT NULL,
  kind TEXT NOT NULL,
  body TEXT NOT NULL,
  PRIMARY KEY (user_id, kind)
))sql";

// Keeps the summaries in profile_summaries. The constructor creates the table, so the other
// methods can rely on it.
class ProfileState {
 public:
  explicit ProfileState(ApiContext& ctx) : m_ctx(ctx), m_db(ctx.accounts.database()) { m_db.execute(kSummariesTable); }

  Json summary(std::int64_t userId, const std::string& kind) {
    seed(userId);
    const auto rows = m_db.query("SELECT body FROM profile_summaries WHERE user_id = ? AND kind = ?", {userId, kind});
    // A kind that was not seeded gives an empty object, not an error.
    return rows.empty() ? Json::object() : Json::parse(Database::text(rows[0][0]));
  }

  // With its rows gone the account counts as unseeded, so a later summary call for the same id
  // would seed it again.
  void forget(std::int64_t userId) { m_db.execute("DELETE FROM profile_summaries WHERE user_id = ?", {userId}); }

 private:
  void store(std::int64_t userId, const char* kind, const Json& body) {
    // OR IGNORE leaves an existing row for the same account and kind untouched, so stored figures
    // are not replaced.
    m_db.execute("INSERT OR IGNORE INTO profile_summaries (user_id, kind, body) VALUES (?, ?, ?)",
                 {userId, std::string(kind), body.dump()});
  }

  void seed(std::int64_t userId) {
    // A single row of whatever kind marks the account as seeded. A kind added to the code later is
    // therefore not filled in for accounts that already have rows.
    if (!m_db.query("SELECT 1 FROM profile_summaries WHERE user_id = ? LIMIT 1", {userId}).empty()) return;
    if (m_ctx.isSecondDemoAccount(userId)) {
      seedSecondDemoAccount(userId);
      return;
    }
    const std::int64_t now = m_ctx.now();
    // 64 bits are needed: 42 * gib is 45097156608, far beyond a 32-bit integer.
    const std::int64_t gib = std::int64_t{1} << 30;
    // The duration is 187 h 25 min = 674700 seconds; the download figure is 42 GiB plus a third of
    // one.
    store(userId, "usage",
          Json{{"total_connections", 148},
               {"total_duration_seconds", 187 * 3600 + 25 * 60},
               {"bytes_downloaded", 42 * gib + gib / 3},
               {"bytes_uploaded", 6 * gib + gib / 5},
               {"most_used_server", "Frankfurt #12"},
               {"most_used_protocol", "wireguard"}});
    // The times are computed back from the moment of seeding and then stored as text, so they do
    // not move on with the clock. Creation lies a day before activation, and the last contact one
    // hour before the seeding.
    store(userId, "provisioned",
          Json::array({Json{{"id", 31},
                            {"uuid", "5f0c3a52-4b1e-4d7e-9a61-0c2f3e9b7d10"},
                            {"device_name", "Living Room Router"},
                            {"device_type", "router"},
                            {"status", "active"},
                            {"platform", "openwrt"},
                            {"last_ip", "203.0.113.1"},
                            {"activated_at", isoTime(now - 40 * 86400)},
                            {"last_seen_at", isoTime(now - 3600)},
                            {"created_at", isoTime(now - 41 * 86400)}}}));
  }
  // The second demo account: a lighter user with a travel router.
  void seedSecondDemoAccount(std::int64_t userId) {
    const std::int64_t now = m_ctx.now();
    const std::int64_t gib = std::int64_t{1} << 30;
    // The duration is 31 h 40 min = 114000 seconds, and the download figure is 7.5 GiB.
    store(userId, "usage",
          Json{{"total_connections", 23},
               {"total_duration_seconds", 31 * 3600 + 40 * 60},
               {"bytes_downloaded", 7 * gib + gib / 2},
               {"bytes_uploaded", gib + gib / 4},
               {"most_used_server", "Amsterdam #2"},
               {"most_used_protocol", "vless"}});
    store(userId, "provisioned",
          Json::array({Json{{"id", 57},
                            {"uuid", "9a4e2c71-3b8d-4f60-a1c2-7d5e9f0b3a24"},
                            {"device_name", "Travel Router"},
                            {"device_type", "router"},
                            {"status", "active"},
                            {"platform", "glinet"},
                            {"last_ip", "198.51.100.23"},
                            {"activated_at", isoTime(now - 12 * 86400)},
                            {"last_seen_at", isoTime(now - 6 * 3600)},
                            {"created_at", isoTime(now - 12 * 86400)}}}));
  }


  // Both are references: the context and the account store's database have to outlive this object.
  ApiContext& m_ctx;
  Database& m_db;
};

}  // namespace

// The profile screen's summaries (use, quota, referral, device slots and provisioned devices)
// and the deletion of the account.
void registerProfileRoutes(Router& router, ApiContext& ctx) {
  auto state = std::make_shared<ProfileState>(ctx);
  // The bandwidth, device-allowance and referral answers are the usage and referral routes'.
  const auto summaryRoute = [&ctx, state](const char* kind) {
    // Each handler holds its own shared_ptr to the state, which keeps the state alive after
    // registration ends. kind is kept as a bare pointer, so callers must pass string literals or
    // other text that lasts.
    return [&ctx, state, kind](const RouteRequest& req) {
      Json body = state->summary(ctx.requireUserId(req), kind);
      return jsonResponse(200, Json{{"success", true}, {"data", std::move(body)}});
    };
  };
  router.add("GET", "/api/v1/users/me/stats", summaryRoute("usage"));
  router.add("GET", "/api/v1/devices/", summaryRoute("provisioned"));
  router.add("DELETE", "/api/v1/users/me/account", [&ctx, state](const RouteRequest& req) {
    // The id is read before anything is deleted; the summaries go first, then the account they
    // belong to.
    const std::int64_t userId = ctx.requireUserId(req);
    state->forget(userId);
    ctx.accounts.deleteAccount(userId);
    return emptyResponse(204);
  });
}

}  // namespace brelmvpn::devserver
