/*
 * Simulates a referral programme on top of two fixed member networks. On first use an account gets
 * a set of commissions derived from its network, and the totals, history, levels and payout
 * figures are then computed from those database rows; the member tree and the leaderboard come
 * straight from the constant tables. Money is stored as integer cents and turned into doubles only
 * for the answers. A payout request adds a row that lowers what is available, while the
 * commissions themselves stay unchanged.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

#include "api/routes.h"
#include "core/database.h"

namespace brelmvpn::devserver {

namespace {

// Amounts are in cents and the percentage in tenths, so 20 % is stored as 200 and no fraction is
// lost. source_username may be NULL.
constexpr std::string_view kCommissionsTable = R"sql(
CREATE TABLE IF NOT EXISTS referral_commissions (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL,
  source_user_id INTEGER NOT NULL,
  source_username TEXT,
  level INTEGER NOT NULL,
  payment_cents INTEGER NOT NULL,
  percent_tenths INTEGER NOT NULL,
  token_cents INTEGER NOT NULL,
  status TEXT NOT NULL,
  created_at TEXT NOT NULL
))sql";
// Rows are written by requestPayout, with status PENDING. wallet_address may be NULL, when the
// request names none.
constexpr std::string_view kPayoutsTable = R"sql(
CREATE TABLE IF NOT EXISTS referral_payouts (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL,
  total_cents INTEGER NOT NULL,
  wallet_address TEXT,
  status TEXT NOT NULL,
  created_at TEXT NOT NULL
))sql";
// One row per account whose commissions have been seeded. The primary key is what lets seed()
// notice a second attempt.
constexpr std::string_view kReferralSeededTable =
    "CREATE TABLE IF NOT EXISTS referral_seeded (user_id INTEGER PRIMARY KEY)";

// In whole currency units, not cents, like the doubles it is compared with.
constexpr double kMinimumPayout = 10.0;
// Percentages for levels 1 to 3, read as kRates[level - 1]; a member with another level would read
// outside the array.
constexpr double kRates[] = {20.0, 10.0, 5.0};
constexpr double kPrice = 9.99;
// Serves both as the default page size and as the upper limit for the lists.
constexpr std::int64_t kPageLimit = 50;

// The demo account's network, three levels deep: name and the names below it.
struct Member {
  const char* username;
  std::int64_t level;
  std::int64_t parent;  // index in its network, -1 for the user's own direct referrals
};
// Parents are indexes into this same array: tomas (index 11) is below arash.t (5), who is below
// sara.k (0). Inserting an entry in the middle shifts the later indexes, and with them the parents
// and the user ids made from them. A member's level has to be one more than its parent's.
constexpr Member kNetwork[] = {
    {"sara.k", 1, -1},  {"omid_r", 1, -1},  {"lena.w", 1, -1},   {"mehdi77", 1, -1}, {"nadia", 1, -1},
    {"arash.t", 2, 0},  {"jonas", 2, 0},    {"parisa.m", 2, 1},  {"kian", 2, 3},     {"yara", 2, 3},
    {"reza.b", 2, 3},   {"tomas", 3, 5},    {"ava.n", 3, 5},     {"farid", 3, 8},
};
// The second demo account's network: smaller, and no name in common with the first.
constexpr Member kSecondNetwork[] = {{"pouya.f", 1, -1}, {"ines.c", 1, -1}, {"bahar_99", 2, 0}};

// Accounts other than the second demo account get the first network. The span refers to static
// arrays, so it stays valid after the call.
std::span<const Member> networkOf(ApiContext& ctx, std::int64_t userId) {
  if (ctx.isSecondDemoAccount(userId)) return kSecondNetwork;
  return kNetwork;
}

// Dealt out in turn by row number, so in each run of seven commissions three are CREDITED and one
// is FAILED.
constexpr const char* kStatuses[] = {"CREDITED", "PAID", "PENDING", "CREDITED", "PAYOUT_PENDING", "CREDITED", "FAILED"};

struct Leader {
  const char* username;
  const char* displayName;
  std::int64_t referrals;
  double earnings;
};
// The rank is the position in this array and nothing sorts it, so the entries must stay in
// descending order. A null displayName becomes JSON null.
constexpr Leader kLeaders[] = {
    {"crypto_nomad", "Crypto Nomad", 214, 5120.0}, {"darya", "Darya S.", 163, 3984.5},
    {"vpn_viking", nullptr, 121, 2710.0},          {"mina.j", "Mina J.", 88, 1902.25},
    {"hamed", nullptr, 61, 1330.0},                {"elif.k", "Elif K.", 40, 880.0},
    {"nilou", nullptr, 27, 540.5},                 {"demo", "You", 14, 0.0},
};

// An absent parameter and an empty one both give the fallback.
std::int64_t nonNegativeQueryInteger(const RouteRequest& req, std::string_view name, std::int64_t fallback) {
  const std::string text = req.queryParam(name);
  if (text.empty()) return fallback;
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit, so the test on end refuses "12abc".
  // Numbers too large for 64 bits are reported through ec, and "-1" is refused by its sign.
  if (ec != std::errc{} || end != text.data() + text.size() || value < 0) {
    throw validationError(std::string(name) + " must be a whole number");
  }
  return value;
}

// Builds the tree by scanning the whole network for members with the given parent and calling
// itself for each one found. Start with parent -1 and depth 1; depth grows with each call, so
// maxDepth bounds the recursion.
Json membersBelow(std::span<const Member> network, std::int64_t parent, std::int64_t depth, std::int64_t maxDepth) {
  Json children = Json::array();
  if (depth > maxDepth) return children;
  for (std::size_t i = 0; i < network.size(); ++i) {
    const Member& m = network[i];
    if (m.parent != parent) continue;
    // The member's own index is the parent value to look for one level down. The children are
    // built first because their number goes into the object too.
    Json kids = membersBelow(network, static_cast<std::int64_t>(i), depth + 1, maxDepth);
    const auto direct = static_cast<std::int64_t>(kids.size());
    // The factor cycles through 1, 2 and 3 so that members differ: omid_r (index 1, level 1) gets
    // 9.99 * 20 / 100 * 2 = 3.996, rounded to 4.00.
    const double earnings = kPrice * kRates[m.level - 1] / 100.0 * static_cast<double>((i % 3) + 1);
    // The id 1000 + i is the one seed() writes as source_user_id, so tree and commissions name the
    // same people. i % 9 keeps the day between 1 and 9, which fits the zero already in the text.
    children.push_back(Json{{"user_id", 1000 + static_cast<std::int64_t>(i)},
                            {"username", m.username},
                            {"display_name", m.username},
                            {"level", m.level},
                            {"earnings", std::round(earnings * 100) / 100},
                            {"direct_referrals", direct},
                            {"total_downline", direct},
                            {"joined_at", "2026-09-0" + std::to_string(1 + i % 9) + "T10:00:00Z"},
                            {"children", std::move(kids)}});
  }
  return children;
}

// Holds the commissions and payouts of all accounts in the account store's database. Methods that
// read commissions call seed() first, directly or through sum(), so no route has to prepare an
// account.
class ReferralState {
 public:
  explicit ReferralState(ApiContext& ctx) : m_ctx(ctx), m_db(ctx.accounts.database()) {
    m_db.execute(kCommissionsTable);
    m_db.execute(kPayoutsTable);
    m_db.execute(kReferralSeededTable);
  }

  // Newest first. Rows with equal times are ordered by id, which keeps the pages stable: no row
  // moves between two of them because of a tie.
  Json commissions(std::int64_t userId, std::int64_t limit, std::int64_t offset) {
    seed(userId);
    Json list = Json::array();
    for (const auto& r : m_db.query("SELECT id, source_user_id, source_username, level, payment_cents, "
                                    "percent_tenths, token_cents, status, created_at FROM referral_commissions "
                                    "WHERE user_id = ? ORDER BY created_at DESC, id DESC LIMIT ? OFFSET ?",
                                    {userId, limit, offset})) {
      // payment_id is derived from the row id and not stored. percent_tenths is divided by 10, so
      // 200 is reported as 20.0.
      list.push_back(Json{{"id", Database::integer(r[0])},
                          {"beneficiary_id", userId},
                          {"source_user_id", Database::integer(r[1])},
                          {"source_username", Database::isNull(r[2]) ? Json(nullptr) : Json(Database::text(r[2]))},
                          {"level", Database::integer(r[3])},
                          {"payment_id", 5000 + Database::integer(r[0])},
                          {"payment_amount", cents(r[4])},
                          {"commission_percent", static_cast<double>(Database::integer(r[5])) / 10},
                          {"token_amount", cents(r[6])},
                          {"token_rate", 1.0},
                          {"status", Database::text(r[7])},
                          {"notes", nullptr},
                          {"created_at", Database::text(r[8])},
                          {"credited_at", nullptr}});
    }
    return list;
  }

  // Adds up the commissions that meet a condition. where becomes part of the SQL text, so it must
  // be a fixed condition from this code and not request input; an OR in it needs its own
  // parentheses because it follows an AND.
  double sum(std::int64_t userId, const std::string& where) {
    seed(userId);
    // SUM over no rows is NULL; COALESCE turns that into 0, so there is a number to convert.
    const auto rows = m_db.query(
        "SELECT COALESCE(SUM(token_cents), 0) FROM referral_commissions WHERE user_id = ? AND " + where, {userId});
    return cents(rows.at(0).at(0));
  }

  // The total of the account's payout requests. No seeding is needed, because seed() creates no
  // payouts.
  double requested(std::int64_t userId) {
    const auto rows =
        m_db.query("SELECT COALESCE(SUM(total_cents), 0) FROM referral_payouts WHERE user_id = ?", {userId});
    return cents(rows.at(0).at(0));
  }

  // A requested amount moves from available_payout to pending_payout, while total_earned stays the
  // same. The second demo account starts with 46.00 earned: 23.00 available, 21.00 pending and
  // 2.00 paid. After a payout request it has 0.00 available and 44.00 pending.
  Json summary(std::int64_t userId) {
    const double earned = sum(userId, "status != 'FAILED'");
    // The lower bound of 0 keeps a negative amount out of the answer should the requests exceed
    // the credited sum.
    const double available = std::max(0.0, sum(userId, "status = 'CREDITED'") - requested(userId));
    return Json{{"total_earned", round2(earned)},
                {"pending_payout", round2(sum(userId, "status IN ('PENDING', 'PAYOUT_PENDING')") + requested(userId))},
                {"available_payout", round2(available)},
                {"minimum_payout", kMinimumPayout},
                {"total_paid", round2(sum(userId, "status = 'PAID'"))}};
  }

  // The friends the account invited itself: its first level.
  std::int64_t directReferrals(std::int64_t userId) {
    std::int64_t total = 0;
    for (const Member& m : networkOf(m_ctx, userId)) total += m.level == 1 ? 1 : 0;
    return total;
  }

  // The active count is one less than the total, which needs at least one first-level member; the
  // networks have five and two. Unlike summary(), the pending figure leaves payout requests out.
  Json stats(std::int64_t userId) {
    const std::int64_t total = directReferrals(userId);
    return Json{{"total_referrals", total},
                {"active_referrals", total - 1},
                {"total_clicks", 87},
                {"total_earnings", round2(sum(userId, "status != 'FAILED'"))},
                {"pending_earnings", round2(sum(userId, "status IN ('PENDING', 'PAYOUT_PENDING')"))},
                {"paid_earnings", round2(sum(userId, "status = 'PAID'"))},
                {"conversion_rate", "5.7"}};
  }

  Json earningsByLevel(std::int64_t userId) {
    Json levels = Json::array();
    for (std::int64_t level = 1; level <= 3; ++level) {
      std::int64_t count = 0;
      for (const Member& m : networkOf(m_ctx, userId)) count += m.level == level ? 1 : 0;
      // level comes from the loop and is 1, 2 or 3, so it can go into the SQL text.
      const std::string where = "level = " + std::to_string(level);
      // For the second demo account level 1 gives 2 referrals, 44.00 in total and 2.00 paid; level
      // 2 gives 1 referral, 2.00 in total and 1.00 pending. Pending means only the status PENDING
      // here, whereas stats() also counts PAYOUT_PENDING.
      levels.push_back(Json{{"level", level},
                            {"referral_count", count},
                            {"total_earnings", round2(sum(userId, where + " AND status != 'FAILED'"))},
                            {"pending_earnings", round2(sum(userId, where + " AND status = 'PENDING'"))},
                            {"paid_earnings", round2(sum(userId, where + " AND status = 'PAID'"))}});
    }
    return Json{{"levels", levels}};
  }

  // Requests the whole available amount; there is no partial payout. A second request straight
  // after the first finds 0.00 available and fails with below_minimum.
  Json requestPayout(std::int64_t userId, const Json& address) {
    const double available = summary(userId).at("available_payout").get<double>();
    if (available < kMinimumPayout) throw HttpError(400, "Minimum payout not reached", "below_minimum");
    const std::string now = m_ctx.nowIso();
    // llround is needed because available * 100 may lie just below the whole number of cents, and
    // a plain cast would then lose one. A missing address is stored as NULL.
    m_db.execute(
        "INSERT INTO referral_payouts (user_id, total_cents, wallet_address, status, created_at) VALUES (?, ?, ?, "
        "'PENDING', ?)",
        {userId, static_cast<std::int64_t>(std::llround(available * 100)), address.is_string() ? Database::Value(address.get<std::string>()) : Database::Value(nullptr),
         now});
    // lastInsertId has to be read before another insert; the row is then read back, so the answer
    // has the same shape as an entry of the payout list.
    return payout(userId, m_db.lastInsertId());
  }

  Json payouts(std::int64_t userId, std::int64_t limit, std::int64_t offset) {
    Json list = Json::array();
    // Reads only the ids, newest first, and lets payout() build each entry.
    for (const auto& r : m_db.query("SELECT id FROM referral_payouts WHERE user_id = ? ORDER BY id DESC LIMIT ? OFFSET ?",
                                    {userId, limit, offset})) {
      list.push_back(payout(userId, Database::integer(r[0])));
    }
    return list;
  }

 private:
  static double round2(double v) { return std::round(v * 100) / 100; }
  static double cents(const Database::Value& v) { return static_cast<double>(Database::integer(v)) / 100; }

  // The account is part of the condition, so an id of another account finds nothing and rows.at(0)
  // throws. The callers pass ids they have just inserted or selected for this user.
  Json payout(std::int64_t userId, std::int64_t id) {
    const auto rows = m_db.query(
        "SELECT id, total_cents, wallet_address, status, created_at FROM referral_payouts WHERE id = ? AND user_id = ?",
        {id, userId});
    const auto& r = rows.at(0);
    return Json{{"id", Database::integer(r[0])},
                {"user_id", userId},
                {"total_amount", cents(r[1])},
                {"status", Database::text(r[3])},
                {"tx_hash", nullptr},
                {"wallet_address", Database::isNull(r[2]) ? Json(nullptr) : Json(Database::text(r[2]))},
                {"error_message", nullptr},
                {"notes", nullptr},
                {"processed_at", nullptr},
                {"created_at", Database::text(r[4])},
                {"updated_at", Database::text(r[4])}};
  }

  // 120 commissions over the last months, from the members of every level, so the history
  // pages 50, 50 and 20; the second demo account's six from its own network.
  void seed(std::int64_t userId) {
    // The insert doubles as the test: when the account already has its marker the insert is
    // ignored, no row changes, and the rest is skipped. Without the marker each read would add the
    // commissions again.
    if (m_db.execute("INSERT OR IGNORE INTO referral_seeded (user_id) VALUES (?)", {userId}) == 0) return;
    const std::int64_t now = m_ctx.now();
    const std::span<const Member> network = networkOf(m_ctx, userId);
    const int count = m_ctx.isSecondDemoAccount(userId) ? 6 : 120;
    for (int i = 0; i < count; ++i) {
      // Walks through the network again and again, so the members of every level earn commissions:
      // 120 rows over 14 members are eight full rounds and eight rows more.
      const Member& m = network[static_cast<std::size_t>(i) % network.size()];
      const double rate = kRates[m.level - 1];
      // Every fourth payment, starting with the first, is 99.99 instead of 9.99.
      const double payment = i % 4 == 0 ? 99.99 : kPrice;
      // One commission per half day, the newest an hour old; the last of 120 lies 119 * 43200 s =
      // 59.5 days further back. The multiplication comes before the division, so odd i keep their
      // half day.
      const std::int64_t at = now - static_cast<std::int64_t>(i) * 86400 / 2 - 3600;
      // payment times a percentage is already in cents: 99.99 * 20 = 1999.8 is stored as 2000, and
      // 9.99 * 5 = 49.95 as 50. Rows 4, 13, 22 and so on have no username, which gives the history
      // entries with a null name.
      m_db.execute(
          "INSERT INTO referral_commissions (user_id, source_user_id, source_username, level, payment_cents, "
          "percent_tenths, token_cents, status, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {userId, std::int64_t{1000 + i % static_cast<int>(network.size())},
           i % 9 == 4 ? Database::Value(nullptr) : Database::Value(std::string(m.username)), m.level, std::int64_t{std::llround(payment * 100)},
           std::int64_t{std::llround(rate * 10)}, std::int64_t{std::llround(payment * rate)}, std::string(kStatuses[static_cast<std::size_t>(i) % std::size(kStatuses)]),
           isoTime(std::chrono::system_clock::time_point(std::chrono::seconds(at))) });
    }
  }

  // The context and its database must outlive the state, which the route handlers keep alive
  // through shared_ptr.
  ApiContext& m_ctx;
  Database& m_db;
};

// Derives the code from the id alone, so it need not be stored and stays the same for an account.
// User 1 gives v = 2654435858, whose base-32 digits, lowest first, are 18, 16, 30, 14 and 3, hence
// "BRXUS8QD".
std::string codeOf(std::int64_t userId) {
  static const char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  std::string code = "BRX";
  // The multiplier is odd, so ids below 2^25 give different values in the 25 bits that the five
  // characters use.
  std::uint64_t v = static_cast<std::uint64_t>(userId) * 2654435761u + 97;
  for (int i = 0; i < 5; ++i, v /= 32) code += kAlphabet[v % 32];
  return code;
}

}  // namespace

// The referral programme: the code and configuration, a seeded three-level network with its
// commissions (kept per account in the state file), the leaderboard and payout requests.
void registerReferralRoutes(Router& router, ApiContext& ctx) {
  auto state = std::make_shared<ReferralState>(ctx);
  router.add("GET", "/api/v1/referral/code", [&ctx, state](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    return jsonResponse(200, Json{{"data",
                                   {{"id", userId},
                                    {"code", codeOf(userId)},
                                    {"invitations", state->directReferrals(userId)},
                                    {"created_at", "2026-08-14T09:30:00Z"},
                                    {"geo_info", {{"country_code", "US"}, {"is_enabled", true}, {"max_levels", 3}}}}}});
  });
  router.add("GET", "/api/v1/referral/stats", [&ctx, state](const RouteRequest& req) {
    return jsonResponse(200, Json{{"data", state->stats(ctx.requireUserId(req))}});
  });
  router.add("GET", "/api/v1/referral/config", [&ctx](const RouteRequest& req) {
    // Called for its check alone; the answer is the same for each account.
    ctx.requireUserId(req);
    return jsonResponse(200, Json{{"data",
                                   {{"is_enabled", true},
                                    {"max_levels", 3},
                                    {"referee_bonus_days", 7},
                                    {"direct_commission_pct", 20},
                                    {"cooldown_days", 30},
                                    {"token_rate", 1.0},
                                    {"min_payment_for_commission", 4.99}}}});
  });
  router.add("GET", "/api/v1/referral/levels", [&ctx](const RouteRequest& req) {
    ctx.requireUserId(req);
    Json list = Json::array();
    // Runs over the three entries of kRates; the bound has to follow if a level is added.
    for (std::int64_t i = 0; i < 3; ++i) {
      list.push_back(Json{{"id", i + 1},
                          {"level", i + 1},
                          {"commission_percent", kRates[i]},
                          {"description", "Level " + std::to_string(i + 1)},
                          {"is_active", true}});
    }
    return jsonResponse(200, Json{{"data", list}});
  });
  router.add("GET", "/api/v1/referral/commissions", [&ctx, state](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    // A limit of 200 is cut to 50, and 0 gives an empty page. With 120 commissions, offset 100
    // returns the last 20.
    const std::int64_t limit = std::min(nonNegativeQueryInteger(req, "limit", kPageLimit), kPageLimit);
    return jsonResponse(
        200, Json{{"commissions", state->commissions(userId, limit, nonNegativeQueryInteger(req, "offset", 0))}});
  });
  router.add("GET", "/api/v1/referral/leaderboard/mlm/earnings", [&ctx, state](const RouteRequest& req) {
    return jsonResponse(200, Json{{"data", state->earningsByLevel(ctx.requireUserId(req))}});
  });
  router.add("GET", "/api/v1/referral/leaderboard/mlm/downline", [&ctx](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    // Keeps the depth within the three levels of the network: 0 becomes 1 and 9 becomes 3.
    const std::int64_t depth = std::clamp<std::int64_t>(nonNegativeQueryInteger(req, "max_depth", 3), 1, 3);
    return jsonResponse(200, Json{{"downline",
                                   {{"user_id", userId},
                                    {"username", "demo"},
                                    {"level", 0},
                                    {"earnings", 0},
                                    {"children", membersBelow(networkOf(ctx, userId), -1, 1, depth)}}}});
  });
  router.add("GET", "/api/v1/referral/payouts", [&ctx, state](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    const std::int64_t limit = std::min(nonNegativeQueryInteger(req, "limit", kPageLimit), kPageLimit);
    return jsonResponse(200, Json{{"data", state->payouts(userId, limit, nonNegativeQueryInteger(req, "offset", 0))}});
  });
  router.add("GET", "/api/v1/referral/payouts/summary", [&ctx, state](const RouteRequest& req) {
    return jsonResponse(200, Json{{"data", state->summary(ctx.requireUserId(req))}});
  });
  router.add("POST", "/api/v1/referral/payouts/request", [&ctx, state](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    const Json body = parseJsonObject(req.raw);
    // A missing address and an explicit null are treated alike; a value of another type than text
    // is refused before a payout is created.
    const Json address = body.value("wallet_address", Json(nullptr));
    if (!address.is_null() && !address.is_string()) throw validationError("wallet_address must be text");
    return jsonResponse(200, Json{{"data", state->requestPayout(userId, address)}});
  });
  router.add("GET", "/api/v1/referral/leaderboard", [&ctx](const RouteRequest& req) {
    ctx.requireUserId(req);
    Json list = Json::array();
    std::int64_t rank = 1;
    for (const Leader& l : kLeaders) {
      // Ids start at 2001, apart from the network members, who are numbered from 1000.
      list.push_back(Json{{"user_id", 2000 + rank},
                          {"rank", rank},
                          {"username", l.username},
                          {"display_name", l.displayName ? Json(l.displayName) : Json(nullptr)},
                          {"total_referrals", l.referrals},
                          {"total_earnings", l.earnings}});
      ++rank;
    }
    return jsonResponse(200, Json{{"leaderboard", list}});
  });
  router.add("GET", "/api/v1/referral/leaderboard/me", [&ctx, state](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    const Json stats = state->stats(userId);
    // The rank is fixed at 8, the place of the "demo" entry in kLeaders, and has to change with
    // it. Referrals and earnings come from the account's own statistics.
    return jsonResponse(200, Json{{"data",
                                   {{"rank", 8},
                                    {"total_referrals", stats.at("total_referrals")},
                                    {"total_earnings", stats.at("total_earnings")},
                                    {"total_participants", 40}}}});
  });
}

}  // namespace brelmvpn::devserver
