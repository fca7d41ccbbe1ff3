/*
 * Checks how the profile records are read from JSON and turned into the texts the user sees,
 * without a server or an event loop. Missing fields take defaults, while a field of the wrong JSON
 * type throws JsonTypeError, and the tests hold both sides of that line. Records that need the
 * current time get a ManualClock, so the results do not depend on when the tests run.
 */
#include <gtest/gtest.h>

#include "core/utils/json_reader.h"
#include "features/profile/profile_update.h"
#include "features/profile/records/active_connection.h"
#include "features/profile/records/bandwidth_status.h"
#include "features/profile/records/byte_text.h"
#include "features/profile/records/credit_warning_level.h"
#include "features/profile/records/referral_info.h"
#include "features/profile/records/server_location_names.h"
#include "features/profile/records/user_device.h"
#include "features/profile/records/vpn_usage_stats.h"
#include "manual_clock.h"

namespace brelmx {
namespace BRELM_TEST_FILE {

using Json = nlohmann::ordered_json;

// Turns Qt text into std::string so that EXPECT_EQ can compare it with plain literals and print
// both sides readably.
std::string utf8(const QString& text) { return text.toStdString(); }

TEST(ProfileRecordsTest, ActiveConnectionNamesAndCountries) {
  testing::ManualClock clock;
  struct Row {
    const char* json;
    const char* displayName;
    const char* countryCode;
  };
  // The rows fix which source wins. For the number, "server_id" comes first, then the last part of
  // the name ("de-fra-12" gives #12), then the whole name; an empty id drops the "#" part. A known
  // region beats the stated country, so "westeurope" with Germany is Amsterdam, NL. An unknown
  // city falls back to the country, so "pluto" with "de" is Frankfurt, and with no usable country
  // the city is split into words.
  const Row rows[] = {
      {R"({"server_city":"westus2","server_id":4})", "Washington #4", "US"},
      // "westus" comes first in the region table and is contained in "westus2".
      {R"({"server_city":"West US 2","server_id":4})", "California #4", "US"},
      {R"({"server_name":"de-fra-12"})", "fra #12", ""},
      {R"({"server_name":"Tokyo"})", "Tokyo #Tokyo", "JP"},
      {R"({"server_name":"Germany - Frankfurt 2","server_id":"x"})", "Frankfurt #x", "DE"},
      {R"({"server_name":"nl-westeurope-3","server_country":"Germany"})", "Amsterdam #3", "NL"},
      {R"({"server_city":"westeurope","server_country":"Germany","server_id":1})", "Amsterdam #1", "NL"},
      {R"({"server_city":"pluto","server_country":"de","server_id":9})", "Frankfurt #9", "DE"},
      {R"({"server_city":"eastUs9x","server_country":" de ","server_id":""})", "Virginia", "DE"},
      {R"({"server_city":"nowhereLand9","server_country":"ZZ9"})", "Nowhere Land 9 #Unknown Server", ""},
  };
  for (const Row& row : rows) {
    // The checks below do not stop the loop, so the trace names the row to which a failure
    // belongs.
    SCOPED_TRACE(row.json);
    const ActiveConnection c = ActiveConnection::fromJson(Json::parse(row.json), clock);
    EXPECT_EQ(utf8(c.displayName()), row.displayName);
    EXPECT_EQ(utf8(c.countryCode()), row.countryCode);
  }
}

TEST(ProfileRecordsTest, ActiveConnectionDefaultsAndStrictTypes) {
  testing::ManualClock clock;
  const ActiveConnection bare = ActiveConnection::fromJson(Json::parse(R"({"connected_at":"not a date"})"), clock);
  EXPECT_EQ(utf8(bare.serverName), "Unknown Server");
  EXPECT_EQ(utf8(bare.serverCity), "Unknown Server");
  EXPECT_EQ(utf8(bare.protocol), "unknown");
  // A date that is text but cannot be parsed becomes the clock's present time. It does not throw,
  // because its JSON type is right.
  EXPECT_EQ(bare.connectedAt, clock.now());
  // The fields read and dropped are held to their types as well.
  for (const char* json : {R"({"bytes_in":"12"})", R"({"status":1})", R"({"server_name":3})", R"({"last_activity":2})"}) {
    SCOPED_TRACE(json);
    EXPECT_THROW(ActiveConnection::fromJson(Json::parse(json), clock), JsonTypeError);
  }
}

TEST(ProfileRecordsTest, RegionNamesAreWordsWithKnownAbbreviations) {
  // A capital letter and a digit each start a new word, and "us" is a known abbreviation: eastUs2
  // becomes east, Us, 2 and then "East US 2".
  EXPECT_EQ(utf8(ServerLocationNames::formatRegionName(QStringLiteral("eastUs2"))), "East US 2");
  EXPECT_EQ(utf8(ServerLocationNames::formatRegionName(QStringLiteral("frankfurt"))), "Frankfurt");
  // Both blanks survive: words are changed in place and the spacing between them is not
  // normalised.
  EXPECT_EQ(utf8(ServerLocationNames::formatRegionName(QStringLiteral("uae  north"))), "UAE  North");
  EXPECT_EQ(utf8(ServerLocationNames::formatRegionName(QString())), "");
}

TEST(ProfileRecordsTest, UserDeviceIsStrict) {
  // Shows the accepted alternatives: a numeric id becomes text, "platform" fills os, and
  // "updated_at" fills lastActive when no earlier key is present.
  const UserDevice d = UserDevice::fromJson(Json::parse(
      R"({"id":7,"device_id":"abc","device_name":"Laptop","platform":"linux","updated_at":"2026-01-02T03:04:05Z",
          "is_active":true})"));
  EXPECT_EQ(utf8(d.id), "7");
  EXPECT_EQ(utf8(d.name), "Laptop");
  EXPECT_EQ(utf8(d.os.value_or(QString())), "linux");
  // ASSERT and not EXPECT, because the next line dereferences the optional.
  ASSERT_TRUE(d.lastActive);
  // Compares seconds since the epoch, so the time zone in which either value is held does not
  // matter.
  EXPECT_EQ(d.lastActive->toSecsSinceEpoch(), QDateTime::fromString("2026-01-02T03:04:05Z", Qt::ISODate).toSecsSinceEpoch());
  EXPECT_FALSE(d.isCurrent);
  EXPECT_TRUE(d.isActive);
  EXPECT_EQ(utf8(UserDevice::fromJson(Json::object()).name), "Unknown Device");
  // An unparsable first date is no date, and the next key is not consulted.
  EXPECT_FALSE(UserDevice::fromJson(Json::parse(R"({"last_active":"soon","updated_at":"2026-01-02T03:04:05Z"})")).lastActive);
  EXPECT_THROW(UserDevice::fromJson(Json::parse(R"({"is_current":"true"})")), JsonTypeError);
}

TEST(ProfileRecordsTest, ByteAndDurationTexts) {
  // The values sit on both sides of each limit. The unit is chosen before rounding: 1048575 is
  // still below 1 MB, and divided by 1024 it is 1023.999, which prints as "1024.0 KB". Gigabytes
  // get two decimals, the smaller units one.
  const std::pair<qint64, const char*> bytes[] = {
      {0, "0 B"},           {1023, "1023 B"},          {1024, "1.0 KB"},          {1048575, "1024.0 KB"},
      {1048576, "1.0 MB"}, {1073741823, "1024.0 MB"}, {1073741824, "1.00 GB"}};
  for (const auto& [value, text] : bytes) EXPECT_EQ(utf8(byteText(value)), text) << value;
  // Durations are cut, not rounded: 3599 seconds are 59m with 59 seconds dropped, and 7500 are 2h
  // and 300 seconds, so 2h 5m. Minutes are still written when they are 0 after an hour.
  const std::pair<int, const char*> durations[] = {{0, "0m"}, {3599, "59m"}, {3600, "1h 0m"}, {7500, "2h 5m"}};
  for (const auto& [seconds, text] : durations) {
    const VpnUsageStats s = VpnUsageStats::fromJson(Json{{"total_duration_seconds", seconds}});
    EXPECT_EQ(utf8(s.formattedDuration()), text) << seconds;
  }
  // The two directions use differently formed keys here, and both must be understood.
  const VpnUsageStats s = VpnUsageStats::fromJson(Json::parse(R"({"download":2048,"bytes_uploaded":5})"));
  EXPECT_EQ(utf8(s.formattedDownload()), "2.0 KB");
  EXPECT_EQ(utf8(s.formattedUpload()), "5 B");
}

TEST(ProfileRecordsTest, BandwidthQuota) {
  // No total in the reply means no limit. The percentage is then 0, as there is nothing to divide
  // by.
  const BandwidthStatus unlimited = BandwidthStatus::fromJson(Json::parse(R"({"used_bytes":10})"));
  EXPECT_TRUE(unlimited.isUnlimited);
  EXPECT_EQ(utf8(unlimited.formattedTotal()), "Unlimited");
  EXPECT_EQ(unlimited.usagePercent, 0);
  const BandwidthStatus quota = BandwidthStatus::fromJson(Json::parse(R"({"bytes_used":25,"quota_bytes":100})"));
  EXPECT_FALSE(quota.isUnlimited);
  EXPECT_DOUBLE_EQ(quota.usagePercent, 25);
  EXPECT_EQ(utf8(quota.formattedTotal()), "100 B");
  // A percentage sent by the backend wins over the calculated one: 25 of 100 would be 25, but 7 is
  // kept.
  EXPECT_DOUBLE_EQ(BandwidthStatus::fromJson(Json::parse(R"({"used_bytes":25,"total_bytes":100,"usage_percent":7})"))
                       .usagePercent,
                   7);
  // Byte counts must be whole numbers; a fraction is refused and not cut.
  EXPECT_THROW(BandwidthStatus::fromJson(Json::parse(R"({"used_bytes":1.5})")), JsonTypeError);
}

TEST(ProfileRecordsTest, ReferralSummaryAndStatistics) {
  const ReferralInfo info = ReferralInfo::fromJson(
      Json::parse(R"({"code":"C1","total_referrals":2,"total_earnings":1,"geo_info":{"is_enabled":false}})"));
  EXPECT_FALSE(info.isEnabled);
  // Without "geo_info" the programme counts as enabled, so only an explicit false turns it off.
  EXPECT_TRUE(ReferralInfo::fromJson(Json::object()).isEnabled);
  // Returns a new record in which the keys present in the statistics replace the old values and
  // the others stay. Here two values are added, while the code, the 2 referrals, the earnings of 1
  // and the disabled state come from the summary.
  const ReferralInfo updated = info.withStatistics(Json::parse(R"({"active_referrals":3,"pending_earnings":2.5})"));
  EXPECT_EQ(utf8(updated.code.value_or(QString())), "C1");
  EXPECT_EQ(updated.totalReferrals, 2);
  EXPECT_EQ(updated.activeReferrals, 3);
  EXPECT_DOUBLE_EQ(updated.totalEarnings, 1);
  EXPECT_DOUBLE_EQ(updated.pendingEarnings, 2.5);
  EXPECT_FALSE(updated.isEnabled);
  EXPECT_THROW(ReferralInfo::fromJson(Json::parse(R"({"geo_info":true})")), JsonTypeError);
}

TEST(ProfileRecordsTest, ProfileUpdateSendsOnlyGivenFieldsAndEmptyClears) {
  ProfileUpdate update;
  update.telegramUsername = QStringLiteral("demo");
  // Given but empty, so it must appear as "" in the JSON. Fields that were never assigned must not
  // appear at all.
  update.firstName = QString();
  update.city = QStringLiteral("Berlin");
  // The comparison is by text, so it fixes the order of the keys as well. That order belongs to
  // toJson(): the Telegram name was assigned first and still comes last.
  EXPECT_EQ(update.toJson().dump(), R"({"first_name":"","city":"Berlin","telegram_username":"demo"})");
  EXPECT_EQ(utf8(creditWarningLevelText(CreditWarningLevel::critical)), "CreditWarningLevel.critical");
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx
