/*
 * Checks how usage records are read from JSON and how durations are turned into text. The record
 * cases hand fromJson a small document and look at the fields that come out, or at the
 * JsonTypeError thrown for a value of the wrong type. The add-on and history cases pass the fixed
 * kNow as the current time, so their results do not depend on the day they run.
 */
#include <gtest/gtest.h>

#include "core/utils/json_reader.h"
#include "features/usage/records/bandwidth_addon.h"
#include "features/usage/records/consumption_log_entry.h"
#include "features/usage/records/user_bandwidth.h"
#include "features/usage/vpn_time_formatter.h"

namespace BRELM_TEST_FILE {

using brelmx::BandwidthAddon;
using brelmx::ConsumptionLogEntry;
using brelmx::JsonTypeError;
using brelmx::UserBandwidth;
using brelmx::VpnTimeFormatter;
using Json = nlohmann::ordered_json;

namespace {

const QDateTime kNow = QDateTime(QDate(2026, 12, 16), QTime(9, 0), Qt::UTC);

TEST(UsageRecords, FormatSecondsTable) {
  // At most two units are shown and a zero second unit is dropped: 5400 is "1h 30m" but 7200 is "2
  // hr". 30 days is 4 * 7 + 2, so "4w 2d", while 10 days still counts in days.
  const std::pair<qint64, const char*> cases[] = {
      {0, "0 sec"},        {-5, "0 sec"},          {45, "45 sec"},         {90, "1m 30s"},
      {120, "2 min"},      {5400, "1h 30m"},       {7200, "2 hr"},         {90000, "1d 1h"},
      {86400, "1d"},       {10 * 86400, "10d"},    {30 * 86400, "4w 2d"},  {35 * 86400, "5w"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(VpnTimeFormatter::formatSeconds(seconds), QString::fromLatin1(text)) << seconds;
  // format takes minutes, not seconds: 0.75 * 60 gives 45 seconds.
  EXPECT_EQ(VpnTimeFormatter::format(0.75), QStringLiteral("45 sec"));
  EXPECT_EQ(VpnTimeFormatter::format(-3), QStringLiteral("0 sec"));
}

TEST(UsageRecords, WholeMinutesAsText) {
  const std::pair<qint64, const char*> cases[] = {{0, "0 min"}, {59, "59 min"}, {60, "1 hr"}, {125, "2 hr 5 min"}, {90, "1 hr 30 min"}};
  for (const auto& [minutes, text] : cases) EXPECT_EQ(VpnTimeFormatter::formatMinutes(minutes), QString::fromLatin1(text));
}

TEST(UsageRecords, StatusIsStrictAboutTypes) {
  // 1.0 is a whole number by value but a JSON float, and the byte count accepts integers only. The
  // reverse passes below: an integer 50 is fine for the percentage.
  EXPECT_THROW(UserBandwidth::fromJson(Json::parse(R"({"total_quota_bytes":1.0})")), JsonTypeError);
  EXPECT_THROW(UserBandwidth::fromJson(Json::parse(R"({"usage_percent":"50"})")), JsonTypeError);
  const UserBandwidth b = UserBandwidth::fromJson(Json::parse(R"({"usage_percent":50,"reset_date":"soon"})"));
  EXPECT_DOUBLE_EQ(b.usagePercent, 50);
  EXPECT_FALSE(b.resetDate);
}

TEST(UsageRecords, AddonExpiryInWholeDays) {
  const auto addonExpiringIn = [](qint64 hours) {
    Json json = Json::object();
    json["expires_at"] = kNow.addSecs(hours * 3600).toString(Qt::ISODate).toStdString();
    return BandwidthAddon::fromJson(json, kNow);
  };
  EXPECT_EQ(addonExpiringIn(20).daysUntilExpiry(kNow), 0);
  EXPECT_EQ(addonExpiringIn(36).daysUntilExpiry(kNow), 1);
  // Partial days are cut toward zero: -30 hours is -1.25 days and gives -1, where rounding down
  // would give -2.
  EXPECT_EQ(addonExpiringIn(-30).daysUntilExpiry(kNow), -1);
  EXPECT_TRUE(addonExpiringIn(-30).isExpired(kNow));
  // Without an expiry date the days are 0 too, so only isExpired tells an open add-on from one
  // that has run out.
  const BandwidthAddon open = BandwidthAddon::fromJson(Json::object(), kNow);
  EXPECT_TRUE(open.isActive);
  EXPECT_FALSE(open.isExpired(kNow));
  EXPECT_EQ(open.daysUntilExpiry(kNow), 0);
  EXPECT_EQ(open.createdAt, kNow);
  EXPECT_THROW(BandwidthAddon::fromJson(Json::parse(R"({"created_at":"not a date"})"), kNow), JsonTypeError);
  EXPECT_THROW(BandwidthAddon::fromJson(Json::parse(R"({"id":"3"})"), kNow), JsonTypeError);
}

TEST(UsageRecords, HistoryEntryKindAndDate) {
  const ConsumptionLogEntry fallback =
      ConsumptionLogEntry::fromJson(Json::parse(R"({"consumption_type":"bandwidth","created_at":"later"})"), kNow);
  EXPECT_EQ(fallback.type, QStringLiteral("bandwidth"));
  // An unreadable date falls back to the time passed in, whereas the add-on above throws for one.
  EXPECT_EQ(fallback.createdAt, kNow);
  EXPECT_EQ(ConsumptionLogEntry::fromJson(Json::object(), kNow).type, QStringLiteral("vpn_time"));
  EXPECT_THROW(ConsumptionLogEntry::fromJson(Json::parse(R"({"credits_consumed":"1.5"})"), kNow), JsonTypeError);
  EXPECT_THROW(ConsumptionLogEntry::fromJson(Json::parse(R"({"id":1.5})"), kNow), JsonTypeError);
}

}  // namespace

}  // namespace BRELM_TEST_FILE
