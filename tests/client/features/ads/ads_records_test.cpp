/*
 * Feeds small JSON bodies to the ad records' fromJson functions and checks the fields, defaults
 * and computed texts or percentages that come out, then checks how a locale name turns into a
 * country and region. Most tests are tables: a row pairs an input with its expected answer, and
 * one loop runs them, streaming the row's name or input so that a failure shows which row broke.
 * The inputs are literals and fixed times, so no backend or running clock is involved, and the
 * tests can run in any order.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/utils/json_reader.h"
#include "json_type_check.h"
#include "features/ads/ad_network.h"
#include "features/ads/records/active_bonuses_response.h"
#include "features/ads/records/ad_achievement.h"
#include "features/ads/records/ad_availability.h"
#include "features/ads/records/ad_reward_response.h"
#include "features/ads/records/ad_session.h"
#include "features/ads/records/available_providers_response.h"
#include "features/ads/records/user_ad_stats.h"
#include "features/ads/records/user_ad_streak.h"
#include "features/ads/region_service.h"

namespace BRELM_TEST_FILE {

using namespace brelmx;
using Json = nlohmann::ordered_json;

namespace {

// A complete session that parses as it stands. Rows change one key of it at a time, so a failed
// parse can be put down to that key.
const char* kSession = R"({"id":7,"user_id":1,"provider":"unity_ads","ad_type":"rewarded","status":"pending",
  "token":"t","created_at":"2026-12-16T08:00:00Z","expires_at":"2026-12-16T09:00:00Z"})";

// Returns the base record with one key replaced or removed. The text is parsed anew on each call,
// so one row's change can't leak into another.
Json withKey(const char* base, const char* key, Json value) {
  Json j = Json::parse(base);
  // A discarded value is the marker for removing the key. nullptr can't serve for that, because it
  // becomes a JSON null, which is a case of its own: "remaining_today" as null still parses, with
  // the key present.
  if (value.is_discarded()) j.erase(key);
  else j[key] = std::move(value);
  return j;
}

}  // namespace

// A value of another JSON type fails the whole record; absent and null keys take defaults.
TEST(AdRecords, StrictParseTable) {
  const char* provider = R"({"provider":"unity_ads","available":true,"remaining_today":3})";
  struct Row {
    const char* name;
    // Returns nothing, so that parses of different record types fit in one table; what counts is
    // whether the call throws a type error.
    std::function<void()> parse;
    bool ok;
  };
  // Number kinds are strict in one direction: 3.0 is refused for the whole number remaining_today,
  // while a whole 1 is accepted for the fractional reward_credits. Some keys have no default, so
  // leaving out provider, expires_at or a bonus's type fails the parse. One bad provider in a list
  // fails the whole answer.
  const Row rows[] = {
      {"remaining_today text", [&] { AvailableAdProvider::fromJson(withKey(provider, "remaining_today", "3")); }, false},
      {"remaining_today fraction", [&] { AvailableAdProvider::fromJson(withKey(provider, "remaining_today", 3.0)); }, false},
      {"remaining_today null", [&] { AvailableAdProvider::fromJson(withKey(provider, "remaining_today", nullptr)); }, true},
      {"provider missing", [&] { AvailableAdProvider::fromJson(withKey(provider, "provider", Json(Json::value_t::discarded))); }, false},
      {"reward not an object", [&] { AvailableAdProvider::fromJson(withKey(provider, "reward", 5)); }, false},
      {"dropped batch_complete typed", [&] { AvailableAdProvider::fromJson(withKey(provider, "batch_complete", "yes")); }, false},
      {"whole providers answer", [&] {
         AvailableProvidersResponse::fromJson(Json{{"providers", Json::array({withKey(provider, "remaining_today", "3")})}});
       }, false},
      {"session complete", [&] { AdSession::fromJson(Json::parse(kSession)); }, true},
      {"session without expires_at", [&] { AdSession::fromJson(withKey(kSession, "expires_at", Json(Json::value_t::discarded))); }, false},
      {"session bad created_at", [&] { AdSession::fromJson(withKey(kSession, "created_at", "yesterday")); }, false},
      {"stats can_watch_ad text", [&] { UserAdStats::fromJson(Json{{"can_watch_ad", "true"}}); }, false},
      {"stats reward_credits whole", [&] { UserAdStats::fromJson(Json{{"reward_credits", 1}}); }, true},
      {"bonus without type", [&] { ActiveBonusesResponse::fromJson(Json{{"bonuses", Json::array({Json::object()})}}); }, false},
      {"streak bonus text", [&] { UserAdStreak::fromJson(Json{{"streak_bonus", "1.5"}}); }, false},
  };
  for (const Row& row : rows) EXPECT_EQ(brelmx::testing::readsWithoutTypeError(row.parse), row.ok) << row.name;
}

// With only the provider name given, the display name falls back to it and the numbers take their
// defaults.
TEST(AdRecords, ProviderDefaultsAndLookups) {
  const AvailableAdProvider p = AvailableAdProvider::fromJson(Json{{"provider", "yandex"}});
  EXPECT_EQ(p.displayName, "yandex");
  EXPECT_EQ(p.rewardSeconds, 180);
  EXPECT_DOUBLE_EQ(p.rewardCredits, 0.3);
  EXPECT_EQ(p.ecpmRank, 100);
  EXPECT_EQ(p.batchLimit, 5);
  EXPECT_EQ(p.batchRemaining, 5);

  const auto a = AvailableProvidersResponse::fromJson(
      Json{{"providers", Json::array({Json{{"provider", "unity_ads"}}, Json{{"provider", "yandex"}}})},
           {"recommended_provider", "adivery"},
           {"current_provider", "adivery"}});
  // Neither named provider is in the list. The recommended lookup then falls back to the first
  // entry, unity_ads, while the current one gives null. ASSERT ends the test here on null, before
  // the next line dereferences it.
  ASSERT_NE(a.recommendedProviderObject(), nullptr);
  EXPECT_EQ(a.recommendedProviderObject()->provider, "unity_ads");
  EXPECT_EQ(a.currentProviderObject(), nullptr);
  EXPECT_EQ(a.switchToProviderObject(), nullptr);
}

TEST(AdRecords, AvailabilityInOrOutOfTheDataEnvelope) {
  // The same body, once wrapped in "data" and once bare, must read alike; without a stats key the
  // optional stays empty.
  for (const Json& body : {Json{{"data", {{"can_watch", true}}}}, Json{{"can_watch", true}}}) {
    const AdAvailability a = AdAvailability::fromJson(JsonReader::dataObjectElseWhole(body));
    EXPECT_TRUE(a.canWatch);
    EXPECT_FALSE(a.stats.has_value());
  }
}

// Credits earned turn the reward into credits; the minutes equivalent wins over rounding.
TEST(AdRecords, RewardRuleTable) {
  struct Row {
    Json body;
    const char* type;
    qint64 amount;
  };
  // 2.5 credits round up to 3, but a minutes equivalent of 45 is taken as the amount while the
  // type stays "credits". Zero credits don't count as earned: the top-level type and amount stand,
  // or "vpn_seconds" and 0 where those are absent.
  const Row rows[] = {
      {Json{{"success", true}, {"reward", {{"credits_earned", 2.5}}}}, "credits", 3},
      {Json{{"success", true}, {"reward", {{"credits_earned", 2.5}, {"vpn_minutes_equivalent", 45}}}}, "credits", 45},
      {Json{{"success", true}, {"reward", {{"credits_earned", 0}}}}, "vpn_seconds", 0},
      {Json{{"success", true}, {"reward_type", "tokens"}, {"reward_amount", 5}, {"reward", {{"credits_earned", 0}}}},
       "tokens", 5},
      {Json{{"success", true}, {"reward_amount", 180}}, "vpn_seconds", 180},
  };
  for (const Row& row : rows) {
    const AdRewardResponse r = AdRewardResponse::fromJson(row.body);
    EXPECT_EQ(r.rewardType, row.type) << row.body.dump();
    EXPECT_EQ(r.rewardAmount, row.amount) << row.body.dump();
  }
  // Credits beyond any whole number are no reward to show.
  EXPECT_THROW(AdRewardResponse::fromJson(Json{{"success", true}, {"reward", {{"credits_earned", 1e300}}}}),
               brelmx::JsonTypeError);
}

TEST(AdRecords, ProviderNameMapping) {
  // Matching ignores case, several API names may lead to one network, and an unknown name gives no
  // network instead of a default.
  const std::pair<const char*, std::optional<AdNetwork>> rows[] = {
      {"unity_ads", AdNetwork::unity}, {"UNITY", AdNetwork::unity},       {"Unity_Ads", AdNetwork::unity},
      {"admob", AdNetwork::levelplay}, {"IronSource", AdNetwork::levelplay}, {"levelplay", AdNetwork::levelplay},
      {"adivery", AdNetwork::adivery}, {"Yandex", AdNetwork::yandex},       {"applovin", std::nullopt},
  };
  for (const auto& [name, network] : rows) EXPECT_EQ(adNetworkFromApiName(QString::fromLatin1(name)), network) << name;
  // Each network's own API name must map back to it. The round trip alone would also pass with
  // "unity", which is an accepted alias, so the next line pins the exact spelling.
  for (const AdNetwork n : kAllAdNetworks) EXPECT_EQ(adNetworkFromApiName(adNetworkApiName(n)), n);
  EXPECT_EQ(adNetworkApiName(AdNetwork::unity), "unity_ads");
}

TEST(AdRecords, CooldownRemainingText) {
  const QDateTime now = QDateTime::fromString(QStringLiteral("2026-12-16T08:00:00Z"), Qt::ISODate);
  UserAdStats s;
  EXPECT_EQ(s.cooldownRemaining(now), "");
  // Under 60 seconds the text counts seconds, from there whole minutes rounded down, so 179 gives
  // "2m". The exact moment still reads "0s"; a past time gives an empty text, as does an unset
  // one.
  const std::pair<qint64, const char*> rows[] = {{59, "59s"}, {60, "1m"}, {179, "2m"}, {0, "0s"}, {-5, ""}};
  for (const auto& [seconds, text] : rows) {
    s.nextAvailableAt = now.addSecs(seconds);
    EXPECT_EQ(s.cooldownRemaining(now), text) << seconds;
  }
}

TEST(AdRecords, StatsCacheFormReadsBackEqual) {
  UserAdStats s;
  s.userId = 4;
  s.dailyLimit = 12;
  s.rewardCredits = 1.0;
  // The quarter second makes the comparison fail if the written form drops milliseconds.
  s.nextAvailableAt = QDateTime::fromString(QStringLiteral("2026-12-16T08:00:00.250Z"), Qt::ISODateWithMs);
  // Without a zone suffix Qt reads this as local time, so a non-UTC value goes through the round
  // trip as well.
  s.lastWatchedAt = QDateTime::fromString(QStringLiteral("2026-12-15T20:00:00"), Qt::ISODate);
  const Json written = s.toJson();
  // Equality can't catch 1.0 being written as a whole 1, since the parser accepts that too; hence
  // the check on the stored number kind.
  EXPECT_TRUE(written.at("reward_credits").is_number_float());
  EXPECT_EQ(UserAdStats::fromJson(written), s);
}

TEST(AdRecords, AchievementAndStreakPercentages) {
  // Columns are requirement, progress, percent. 25 of 10 is capped at 100, a requirement of 0
  // gives 0, 4 of 1000 (0.4) rounds down to 0, and 1 of 8 (12.5) rounds up to 13.
  const std::tuple<qint64, qint64, int> rows[] = {{10, 3, 30}, {10, 25, 100}, {0, 5, 0}, {1000, 4, 0}, {8, 1, 13}};
  for (const auto& [requirement, progress, percent] : rows) {
    AdAchievement a;
    a.requirementValue = requirement;
    a.progress = progress;
    EXPECT_EQ(a.progressPercentage(), percent) << requirement << "/" << progress;
  }
  // The bonus is a multiplier and the percentage is its part above 1, so 1.5 gives 50 and 1.0
  // gives 0.
  for (const auto& [multiplier, percent] : {std::pair{1.5, 50}, {1.0, 0}, {1.25, 25}}) {
    UserAdStreak s;
    s.streakBonus = multiplier;
    EXPECT_EQ(s.bonusPercentage(), percent);
  }
}

TEST(AdRegion, LocaleTable) {
  using R = RegionService::UserRegion;
  // Both separators work, a script part such as Hans is skipped, and the country comes out in
  // upper case. The country outweighs the language: "en_ir" is Iran. Without a country, "fa" still
  // implies IR, while "de" leaves it empty and falls to international.
  const std::tuple<const char*, std::optional<QString>, R> rows[] = {
      {"ru_RU", QStringLiteral("RU"), R::russia}, {"fa-IR", QStringLiteral("IR"), R::iran},
      {"zh_Hans_CN", QStringLiteral("CN"), R::china}, {"en_US", QStringLiteral("US"), R::international},
      {"fa", QStringLiteral("IR"), R::iran},      {"de", std::nullopt, R::international},
      {"en_ir", QStringLiteral("IR"), R::iran},
  };
  for (const auto& [locale, country, region] : rows) {
    RegionService s;
    s.initialize(QString::fromLatin1(locale));
    EXPECT_EQ(s.countryCode, country) << locale;
    EXPECT_EQ(s.region, region) << locale;
    // The locale fills in countryCode alone; the SIM country must stay unset.
    EXPECT_FALSE(s.simCountryCode.has_value());
  }
}

}  // namespace BRELM_TEST_FILE
