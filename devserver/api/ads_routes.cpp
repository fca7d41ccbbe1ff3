/*
 * Runs rewarded ads for the demo backend: a client opens a session for a network, then verifies it
 * with the session's token to earn VPN time. The route handlers identify the user and check the
 * input, then call one shared AdsState, which works on the ad_sessions table. No totals are
 * stored; limits, streaks and achievements are counted from the session rows on request. The
 * counting methods call seed() first, so an account's demo history is in place before its figures
 * are worked out.
 */
#include <charconv>
#include <random>

#include "api/routes.h"
#include "core/database.h"

namespace brelmvpn::devserver {

namespace {

// A session starts as pending and ends as verified or rejected. verified_at stays NULL until the
// reward is granted, so it dates the reward and not the start of the ad.
constexpr std::string_view kSessionsTable = R"sql(
CREATE TABLE IF NOT EXISTS ad_sessions (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL,
  provider TEXT NOT NULL,
  token TEXT NOT NULL,
  status TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  expires_at INTEGER NOT NULL,
  verified_at INTEGER
))sql";
// Holds one row for an account that already has its demo history; the primary key is what lets
// seed() notice a second call.
constexpr std::string_view kAdsSeededTable = "CREATE TABLE IF NOT EXISTS ad_seeded (user_id INTEGER PRIMARY KEY)";

// Applies to one network per day, so three networks allow 15 rewards together. It is also the
// requirement of the "daily_max" achievement.
constexpr std::int64_t kDailyLimitPerNetwork = 5;
// The reward for one verified ad. Dividing by 60.0 below gives 3.0 credits.
constexpr std::int64_t kRewardSeconds = 180;
// The client reads an ad's credits as the minutes it earns: the same figure as the seconds.
constexpr double kRewardCredits = kRewardSeconds / 60.0;
// Seconds a session can wait for its verification.
constexpr std::int64_t kSessionLifetime = 3600;

// The networks the demo backend offers, best revenue rank first.
struct Network {
  const char* provider;
  const char* displayName;
  std::int64_t ecpmRank;
};
// The order is significant: providers() recommends the first entry with rewards left, while
// ecpmRank is only reported. Keep the two in step when adding a network.
constexpr Network kNetworks[] = {{"unity_ads", "Unity Ads", 1}, {"yandex", "Yandex Ads", 2}, {"levelplay", "LevelPlay", 3}};

struct Achievement {
  const char* id;
  const char* name;
  const char* description;
  const char* category;
  // The unit depends on the category: rewards in total for "milestone", days in a row for
  // "streak", rewards within one day for "daily".
  std::int64_t requirement;
  std::int64_t rewardSeconds;
};
// The client filters by these exact category texts and translates these names and descriptions.
constexpr Achievement kAchievements[] = {
    {"first_ad", "First Steps", "Watch your first ad", "milestone", 1, 300},
    {"ten_ads", "Ad Explorer", "Watch 10 ads", "milestone", 10, 900},
    {"fifty_ads", "Ad Enthusiast", "Watch 50 ads", "milestone", 50, 3600},
    {"streak_3", "Three's Company", "Watch ads 3 days in a row", "streak", 3, 600},
    {"streak_7", "Weekly Warrior", "Watch ads 7 days in a row", "streak", 7, 1800},
    {"daily_max", "Daily Champion", "Watch maximum ads in one day", "daily", kDailyLimitPerNetwork, 900},
    {"hundred_ads", "Century Club", "Watch 100 ads", "milestone", 100, 7200},
};

// Whole days since the epoch, so a day changes at midnight UTC and not at the user's local
// midnight. The SQL here divides by 86400 for the same purpose, and streak() compares both
// results, so they have to cut days alike.
std::int64_t dayOf(std::int64_t seconds) { return seconds / kDay; }

// Both the state and the queries behind the ad routes. It keeps no figures in memory, so what it
// reports survives a restart with the database.
class AdsState {
 public:
  // Creates its own two tables in the accounts database, apart from the account store's
  // migrations. IF NOT EXISTS lets this run at each start without touching the rows.
  explicit AdsState(ApiContext& ctx) : m_ctx(ctx), m_db(ctx.accounts.database()) {
    m_db.execute(kSessionsTable);
    m_db.execute(kAdsSeededTable);
  }

  // Rewards granted today on one network, or on all of them for an empty name.
  std::int64_t todayRewards(std::int64_t userId, const std::string& provider = {}) {
    seed(userId);
    // Rounds the clock down to the start of the day. With days of 86400 seconds, 200000 falls in
    // day 2, which starts at 172800.
    const std::int64_t dayStart = dayOf(m_ctx.now()) * kDay;
    const auto rows = provider.empty()
                          ? m_db.query("SELECT COUNT(*) FROM ad_sessions WHERE user_id = ? AND status = 'verified' "
                                       "AND verified_at >= ?",
                                       {userId, dayStart})
                          : m_db.query("SELECT COUNT(*) FROM ad_sessions WHERE user_id = ? AND status = 'verified' "
                                       "AND verified_at >= ? AND provider = ?",
                                       {userId, dayStart, provider});
    return Database::integer(rows.at(0).at(0));
  }

  // Counts verified sessions over all networks and all days; stats() multiplies this by the
  // seconds per reward.
  std::int64_t totalRewards(std::int64_t userId) {
    seed(userId);
    const auto rows =
        m_db.query("SELECT COUNT(*) FROM ad_sessions WHERE user_id = ? AND status = 'verified'", {userId});
    return Database::integer(rows.at(0).at(0));
  }

  // Counts sessions in any status, so a pending or rejected one raises this figure but not
  // totalRewards().
  std::int64_t totalWatched(std::int64_t userId) {
    seed(userId);
    const auto rows = m_db.query("SELECT COUNT(*) FROM ad_sessions WHERE user_id = ?", {userId});
    return Database::integer(rows.at(0).at(0));
  }

  // The most rewards granted on one day.
  std::int64_t bestDayRewards(std::int64_t userId) {
    seed(userId);
    // Groups the rewards by day over all networks, so 3 on one and 2 on another make a day of 5.
    // Without any reward MAX gives NULL, which COALESCE turns into 0.
    const auto rows = m_db.query(
        "SELECT COALESCE(MAX(n), 0) FROM (SELECT COUNT(*) AS n FROM ad_sessions WHERE user_id = ? AND status = "
        "'verified' "
        "GROUP BY verified_at / 86400)",
        {userId});
    return Database::integer(rows.at(0).at(0));
  }

  // Does not seed by itself; stats(), streak() and achievements() reach it after a method that
  // does. Pending and rejected sessions have no verified_at and MAX passes over them, so an
  // account without rewards gives null.
  Json lastWatchedAt(std::int64_t userId) {
    const auto rows = m_db.query("SELECT MAX(verified_at) FROM ad_sessions WHERE user_id = ?", {userId});
    return Database::isNull(rows.at(0).at(0)) ? Json(nullptr) : Json(isoTime(Database::integer(rows.at(0).at(0))));
  }

  // Midnight of the next day, when every network is spent.
  std::int64_t nextDay() const { return (dayOf(m_ctx.now()) + 1) * kDay; }

  // Mixes two scopes: the figures for today and the limit belong to the given network, while the
  // totals and the last time cover all networks. Nine rewards in total give 1620 seconds.
  Json stats(std::int64_t userId, const std::string& provider) {
    const std::int64_t today = todayRewards(userId, provider);
    const bool canWatch = today < kDailyLimitPerNetwork;
    return Json{{"user_id", userId},
                {"total_watched", totalWatched(userId)},
                // The rewards in seconds of VPN time, as the client divides them into minutes.
                {"total_rewards", totalRewards(userId) * kRewardSeconds},
                {"today_watched", today},
                {"today_rewards", today * kRewardSeconds},
                {"last_watched_at", lastWatchedAt(userId)},
                {"can_watch_ad", canWatch},
                {"next_available_at", canWatch ? Json(nullptr) : Json(isoTime(nextDay()))},
                {"remaining_today", kDailyLimitPerNetwork - today},
                {"daily_limit", kDailyLimitPerNetwork},
                {"reward_amount", kRewardSeconds},
                {"reward_type", "vpn_seconds"},
                {"reward_credits", kRewardCredits}};
  }

  // Builds the offer from kNetworks and counts today's rewards for each listed network. An empty
  // "configured" lists them all. The sums and the recommendation cover only the listed networks,
  // so two of them give a total daily limit of 10.
  Json providers(std::int64_t userId, const std::string& country, const std::string& configured) {
    Json list = Json::array();
    std::int64_t remainingTotal = 0;
    std::string recommended;
    for (const Network& n : kNetworks) {
      // The client names the networks it can drive; the others are left out of the answer.
      if (!configured.empty() && ("," + configured + ",").find(std::string(",") + n.provider + ",") == std::string::npos) {
        continue;
      }
      const std::int64_t remaining = kDailyLimitPerNetwork - todayRewards(userId, n.provider);
      remainingTotal += remaining;
      // Set once, by the first network with rewards left. It stays empty when all listed networks
      // are used up, and the reply then carries null.
      if (recommended.empty() && remaining > 0) recommended = n.provider;
      list.push_back(Json{{"provider", n.provider},
                          {"display_name", n.displayName},
                          {"available", remaining > 0},
                          {"remaining_today", remaining},
                          {"daily_limit", kDailyLimitPerNetwork},
                          {"cooldown_seconds", 0},
                          {"next_available_at", remaining > 0 ? Json(nullptr) : Json(isoTime(nextDay()))},
                          {"ecpm_rank", n.ecpmRank},
                          {"reward", {{"seconds", kRewardSeconds}, {"credits", kRewardCredits}}},
                          {"batch_limit", kDailyLimitPerNetwork},
                          {"batch_remaining", remaining}});
    }
    return Json{{"success", true},
                {"detected_country", country.empty() ? "US" : country},
                {"providers", list},
                {"recommended_provider", recommended.empty() ? Json(nullptr) : Json(recommended)},
                {"total_remaining_today", remainingTotal},
                {"total_daily_limit", kDailyLimitPerNetwork * static_cast<std::int64_t>(list.size())},
                {"can_watch_any", remainingTotal > 0},
                {"global_cooldown_seconds", 0},
                {"current_provider", recommended.empty() ? Json(nullptr) : Json(recommended)},
                {"should_switch", false}};
  }

  // Checks the limit before storing anything, so a refused request leaves no row. The fifth reward
  // of the day on a network closes it: a count of 4 still passes, 5 gives the 429.
  Json startSession(std::int64_t userId, const std::string& provider) {
    seed(userId);
    if (todayRewards(userId, provider) >= kDailyLimitPerNetwork) {
      throw HttpError(429, "Daily ad limit reached for " + provider, "limit_reached");
    }
    const std::int64_t now = m_ctx.now();
    const std::string token = newToken();
    m_db.execute(
        "INSERT INTO ad_sessions (user_id, provider, token, status, created_at, expires_at) VALUES (?, ?, ?, ?, ?, ?)",
        {userId, provider, token, std::string("pending"), now, now + kSessionLifetime});
    // The id belongs to the latest insert on this connection, so no other insert may come between
    // the statement above and this line.
    return session(userId, m_db.lastInsertId());
  }

  // Settles a session once. The lookup includes the user id, so a session of another account gives
  // the same 404 as one that does not exist.
  Json verify(std::int64_t userId, std::int64_t sessionId, const std::string& token) {
    const auto rows = m_db.query("SELECT token, status, expires_at FROM ad_sessions WHERE id = ? AND user_id = ?",
                                 {sessionId, userId});
    if (rows.empty()) throw HttpError(404, "Ad session not found", "not_found");
    const std::string status = Database::text(rows[0][1]);
    // The session has to be pending, its token has to match, and the expiry second itself still
    // counts as in time.
    if (Database::text(rows[0][0]) != token || status != "pending" || Database::integer(rows[0][2]) < m_ctx.now()) {
      // A wrong token or a late call ends a pending session for good. One that is already verified
      // keeps its status, so verifying it again gives no second reward and does not take the first
      // one back.
      if (status == "pending") m_db.execute("UPDATE ad_sessions SET status = 'rejected' WHERE id = ?", {sessionId});
      return Json{{"success", false}, {"session", session(userId, sessionId)}, {"reward_amount", 0}};
    }
    // The status and the time are written together, because the daily count needs both to see the
    // reward. session() below reads the row again and so shows the new state.
    m_db.execute("UPDATE ad_sessions SET status = 'verified', verified_at = ? WHERE id = ?", {m_ctx.now(), sessionId});
    return Json{{"success", true},
                {"session", session(userId, sessionId)},
                {"reward_type", "vpn_seconds"},
                {"reward_amount", kRewardSeconds},
                {"reward_pending", false}};
  }

  // Consecutive days with a reward, ending today or yesterday.
  Json streak(std::int64_t userId) {
    seed(userId);
    std::vector<std::int64_t> days;
    // DISTINCT leaves one entry per day however many ads were watched, newest first, and both
    // loops below depend on that order.
    for (const auto& row : m_db.query("SELECT DISTINCT verified_at / 86400 AS d FROM ad_sessions WHERE user_id = ? "
                                      "AND status = 'verified' ORDER BY d DESC",
                                      {userId})) {
      days.push_back(Database::integer(row[0]));
    }
    std::int64_t longest = 0, run = 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
      // A run grows while neighbouring days differ by exactly 1 and otherwise starts again at 1.
      // Days 100, 99, 98 and 95 give runs of 1, 2, 3 and 1, so the longest is 3.
      run = (i > 0 && days[i - 1] - days[i] == 1) ? run + 1 : 1;
      longest = std::max(longest, run);
    }
    std::int64_t current = 0;
    // A streak is still alive when its last day was yesterday, so it does not drop to zero before
    // the user has had a chance to watch today. With days 100, 99, 98 and 95 and today being 101,
    // the current streak is 3.
    if (!days.empty() && dayOf(m_ctx.now()) - days[0] <= 1) {
      current = 1;
      while (current < static_cast<std::int64_t>(days.size()) && days[current - 1] - days[current] == 1) ++current;
    }
    return Json{{"user_id", userId},
                {"current_streak", current},
                {"longest_streak", longest},
                {"total_bonus_earned", current * 30},
                {"streak_bonus", 1.0 + 0.05 * static_cast<double>(std::min<std::int64_t>(current, 10))},
                {"last_watch_date", lastWatchedAt(userId)},
                {"streak_started_at", nullptr}};
  }

  Json achievements(std::int64_t userId) {
    const std::int64_t total = totalRewards(userId);
    // Uses the longest streak and not the current one, so a streak achievement stays unlocked
    // after the streak breaks.
    const std::int64_t days = streak(userId).at("longest_streak").get<std::int64_t>();
    const std::int64_t bestDay = bestDayRewards(userId);
    Json list = Json::array();
    for (const Achievement& a : kAchievements) {
      const std::string category = a.category;
      const bool byStreak = category == "streak";
      const std::int64_t reached = byStreak ? days : category == "daily" ? bestDay : total;
      // Capped at the requirement, so progress never exceeds its goal. A total of 9 gives 1 of 1
      // for "first_ad", which is unlocked, and 9 of 10 for "ten_ads", which is not.
      const std::int64_t progress = std::min(reached, a.requirement);
      list.push_back(Json{{"id", a.id},
                          {"name", a.name},
                          {"description", a.description},
                          {"icon", nullptr},
                          {"category", a.category},
                          {"requirement_type", byStreak              ? "streak_days"
                                               : category == "daily" ? "ads_in_one_day"
                                                                     : "ads_watched"},
                          {"requirement_value", a.requirement},
                          {"reward_seconds", a.rewardSeconds},
                          {"reward_credits", static_cast<double>(a.rewardSeconds) / 60.0},
                          {"is_unlocked", progress >= a.requirement},
                          {"unlocked_at", progress >= a.requirement ? lastWatchedAt(userId) : Json(nullptr)},
                          {"progress", progress}});
    }
    return Json{{"achievements", list}};
  }

  // Without a current streak the list is empty and the multiplier is 1.0, so a client can apply it
  // in either case.
  Json bonuses(std::int64_t userId) {
    const Json s = streak(userId);
    Json list = Json::array();
    if (s.at("current_streak").get<std::int64_t>() > 0) {
      list.push_back(Json{{"bonus_type", "streak"},
                          {"multiplier", s.at("streak_bonus")},
                          {"description", "Daily streak bonus"}});
    }
    return Json{{"bonuses", list}, {"total_multiplier", s.at("streak_bonus")}};
  }

 private:
  // Looks the row up by id alone and repeats the caller's user id in the reply. Callers must have
  // settled the ownership first: verify() does so in its query, and startSession() has just
  // inserted the row.
  Json session(std::int64_t userId, std::int64_t id) {
    const auto rows = m_db.query(
        "SELECT id, user_id, provider, token, status, created_at, expires_at, verified_at FROM ad_sessions WHERE id = ?",
        {id});
    const auto& r = rows.at(0);
    return Json{{"id", Database::integer(r[0])},
                {"user_id", userId},
                {"provider", Database::text(r[2])},
                {"ad_type", "rewarded"},
                {"ad_unit_id", nullptr},
                {"reward_type", "vpn_seconds"},
                {"reward_amount", kRewardSeconds},
                {"status", Database::text(r[4])},
                {"token", Database::text(r[3])},
                {"verified_at", Database::isNull(r[7]) ? Json(nullptr) : Json(isoTime(Database::integer(r[7])))},
                {"platform", "android"},
                {"device_id", ""},
                {"created_at", isoTime(Database::integer(r[5]))},
                {"expires_at", isoTime(Database::integer(r[6]))}};
  }

  // Gives 32 characters drawn from the 36 letters and digits.
  std::string newToken() {
    static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Both bounds are inclusive and sizeof counts the closing NUL, so 37 - 2 = 35 is the index of
    // the last character.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof(kAlphabet)) - 2);
    std::string token;
    for (int i = 0; i < 32; ++i) token += kAlphabet[pick(m_random)];
    return token;
  }

  // Three earlier days with rewarded ads, so the streak, the achievements and the totals show
  // something on the first run.
  void seed(std::int64_t userId) {
    // Inserting the marker doubles as the test: a count of 0 means the account was seeded before.
    // This keeps the call cheap enough to stand at the head of the counting methods, and keeps the
    // history from being added twice.
    if (m_db.execute("INSERT OR IGNORE INTO ad_seeded (user_id) VALUES (?)", {userId}) == 0) return;
    const std::int64_t now = m_ctx.now();
    // The second demo account watched two ads yesterday, and none before.
    if (m_ctx.isSecondDemoAccount(userId)) {
      for (int n = 0; n < 2; ++n) addVerifiedSession(userId, now - kDay + n * 900);
      return;
    }
    // Writes nine sessions, three for each of three days, ten minutes apart within a day.
    for (int daysAgo = 3; daysAgo >= 1; --daysAgo) {
      for (int n = 0; n < 3; ++n) addVerifiedSession(userId, now - daysAgo * kDay + n * 600);
    }
  }

  // Writes a finished session directly, without the limit check and the token step of
  // startSession() and verify(). It counts as verified 40 seconds after its start.
  void addVerifiedSession(std::int64_t userId, std::int64_t at) {
    m_db.execute(
        "INSERT INTO ad_sessions (user_id, provider, token, status, created_at, expires_at, verified_at) "
        "VALUES (?, ?, ?, 'verified', ?, ?, ?)",
        {userId, std::string("unity_ads"), newToken(), at, at + kSessionLifetime, at + 40});
  }

  ApiContext& m_ctx;
  Database& m_db;
  std::mt19937 m_random{std::random_device{}()};
};

// Falls back to "unity_ads" when the query names no network. The name is not compared with
// kNetworks here; an unknown one just matches no sessions in the daily count.
std::string providerOf(const RouteRequest& req) {
  const std::string provider = req.queryParam("provider");
  return provider.empty() ? std::string("unity_ads") : provider;
}

}  // namespace

// Rewarded ads: per-account sessions kept in the state file, from which the statistics, the
// daily limits per network, the streak, the achievements and the bonuses are counted.
void registerAdsRoutes(Router& router, ApiContext& ctx) {
  // Creates the tables before a route can be called. The handlers share ownership of this state
  // and keep it alive, but they hold ctx by reference, so ctx has to outlive the router.
  auto state = std::make_shared<AdsState>(ctx);
  router.add("GET", "/api/v1/ad/providers/available", [&ctx, state](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    return jsonResponse(200, Json{{"data", state->providers(userId, req.queryParam("country_code"),
                                                            req.queryParam("providers"))}});
  });
  router.add("GET", "/api/v1/ad/stats", [&ctx, state](const RouteRequest& req) {
    return jsonResponse(200, state->stats(ctx.requireUserId(req), providerOf(req)));
  });
  // Returns the same figures as the stats route, but under "data" and with the yes or no answer
  // lifted out beside them.
  router.add("GET", "/api/v1/ad/availability", [&ctx, state](const RouteRequest& req) {
    const Json stats = state->stats(ctx.requireUserId(req), providerOf(req));
    return jsonResponse(200, Json{{"data", {{"can_watch", stats.at("can_watch_ad")}, {"stats", stats}}}});
  });
  router.add("POST", "/api/v1/ad/session", [&ctx, state](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    const Json body = parseJsonObject(req.raw);
    const std::string provider = requireText(body, "provider");
    bool known = false;
    // Only names from kNetworks get past this check, so a session is not opened for a network that
    // providers() could not list.
    for (const Network& n : kNetworks) known = known || provider == n.provider;
    if (!known) throw validationError("unknown ad provider");
    if (requireText(body, "ad_type") != "rewarded") throw validationError("ad_type must be rewarded");
    return jsonResponse(200, state->startSession(userId, provider));
  });
  router.add("POST", "/api/v1/ad/verify", [&ctx, state](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    const Json body = parseJsonObject(req.raw);
    const auto id = body.find("session_id");
    // A number sent as text, or one with a fraction such as 12.5, is refused here instead of being
    // converted to some session id.
    if (id == body.end() || !id->is_number_integer()) throw validationError("session_id must be a whole number");
    return jsonResponse(200, state->verify(userId, id->get<std::int64_t>(), requireText(body, "token")));
  });
  router.add("GET", "/api/v1/ad/bonuses", [&ctx, state](const RouteRequest& req) {
    return jsonResponse(200, state->bonuses(ctx.requireUserId(req)));
  });
  // The achievements come wrapped in "data", while the bonus and streak routes return their object
  // bare; clients depend on these shapes.
  router.add("GET", "/api/v1/ad/achievements", [&ctx, state](const RouteRequest& req) {
    return jsonResponse(200, Json{{"data", state->achievements(ctx.requireUserId(req))}});
  });
  router.add("GET", "/api/v1/ad/streak", [&ctx, state](const RouteRequest& req) {
    return jsonResponse(200, state->streak(ctx.requireUserId(req)));
  });
}

}  // namespace brelmvpn::devserver
