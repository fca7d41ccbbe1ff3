#include <gtest/gtest.h>

#include "data/models/auth_response.h"
#include "data/models/plan_name.h"
#include "data/models/two_factor_required_exception.h"
#include "data/models/user.h"
#include "manual_clock.h"

namespace brelmx {
namespace BRELM_TEST_FILE {

using Json = nlohmann::ordered_json;

const QDateTime kNow = QDateTime::fromString(QStringLiteral("2026-03-01T12:00:00Z"), Qt::ISODate);

class AccountRecordsTest : public ::testing::Test {
 protected:
  User read(Json json) {
    if (!json.contains("email")) json["email"] = "ana@example.com";
    return User::fromJson(json, clock);
  }
  UserSubscription plan(const Json& json) { return UserSubscription::fromJson(json, clock); }
  Json daysFromNow(int days) { return kNow.addDays(days).toString(Qt::ISODate).toStdString(); }

  testing::ManualClock clock{kNow};
};

TEST_F(AccountRecordsTest, ProfileKeysWinOverTheTopLevelUnlessNull) {
  EXPECT_EQ(read({{"city", "Top"}, {"profile", {{"city", "Inner"}}}}).city, QStringLiteral("Inner"));
  EXPECT_EQ(read({{"city", "Top"}, {"profile", {{"city", nullptr}}}}).city, QStringLiteral("Top"));
  EXPECT_EQ(read({{"city", "Top"}, {"profile", Json::object()}}).city, QStringLiteral("Top"));
  EXPECT_EQ(read({{"profile", {{"first_name", "Ana"}}}}).firstName, QStringLiteral("Ana"));
}

TEST_F(AccountRecordsTest, IdentifierTakesTheTextFormOfAnyValue) {
  struct Row {
    Json id;
    const char* expected;
  };
  const Row rows[] = {{7, "7"}, {"u-7", "u-7"}, {nullptr, "null"}, {4.5, "4.5"}};
  for (const Row& row : rows) EXPECT_EQ(read({{"id", row.id}}).id, QString::fromUtf8(row.expected)) << row.id.dump();
  EXPECT_EQ(read(Json::object()).id, QStringLiteral("null"));
}

TEST_F(AccountRecordsTest, ActiveFallsBackToEnabledThenTrue) {
  EXPECT_FALSE(read({{"active", false}, {"enabled", true}}).active);
  EXPECT_FALSE(read({{"enabled", false}}).active);
  EXPECT_TRUE(read(Json::object()).active);
  EXPECT_FALSE(read(Json::object()).emailVerified);
}

TEST_F(AccountRecordsTest, DatesAreLenientOnTheAccount) {
  struct Row {
    Json value;
    std::optional<QDateTime> expected;
  };
  const QDateTime utc = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 120), Qt::UTC);
  const Row rows[] = {
      {"1990-05-17", QDateTime(QDate(1990, 5, 17), QTime(0, 0))},
      {"17.05.1990", std::nullopt},
      {"2024-01-02T03:04:05.120Z", utc},
      {"2024-01-02T05:04:05.120+02:00", utc},
      {"2024-01-02T03:04:05", QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))},
      {19900517, std::nullopt},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(read({{"profile", {{"birth_date", row.value}}}}).birthDate, row.expected) << row.value.dump();
    EXPECT_EQ(read({{"createdAt", row.value}}).createdAt, row.expected) << row.value.dump();
  }
}

TEST_F(AccountRecordsTest, WrongTypesFailTheRead) {
  const Json rows[] = {
      {{"username", 5}},          {{"active", "yes"}},        {{"profile", "x"}},
      {{"subscription", 3}},      {{"subscription", {{"max_devices", 2.5}}}},
      {{"subscription", {{"duration", "30"}}}},
      {{"subscription", {{"expires_at", "soon"}}}},           {{"subscription", {{"created_at", 5}}}},
      {{"email", 1}},
  };
  for (const Json& row : rows) EXPECT_THROW(read(row), std::invalid_argument) << row.dump();
  EXPECT_THROW(User::fromJson(Json{{"id", 1}}, clock), std::invalid_argument);
}

TEST_F(AccountRecordsTest, PlanFromAGroupObject) {
  const UserSubscription read = plan({{"group", {{"id", 3}, {"name", "premium_plus"}}}});
  EXPECT_EQ(read.groupId, QStringLiteral("3"));
  EXPECT_EQ(read.planName, QStringLiteral("premium_plus"));
  EXPECT_EQ(read.maxDevices, 1);
  EXPECT_EQ(read.displayPlanName(), QStringLiteral("Premium Plus"));

  const UserSubscription defaults = plan(Json::object());
  EXPECT_EQ(defaults.groupId, QStringLiteral("0"));
  EXPECT_EQ(defaults.planName, QStringLiteral("Unknown Plan"));
  EXPECT_EQ(plan({{"group_id", "g9"}, {"group", {{"id", 3}}}, {"id", 4}}).groupId, QStringLiteral("g9"));
  EXPECT_EQ(plan({{"id", 4}, {"maxDevices", 5}}).groupId, QStringLiteral("4"));
  EXPECT_EQ(plan({{"id", 4}, {"maxDevices", 5}}).maxDevices, 5);
}

TEST_F(AccountRecordsTest, ActiveFlagOfThePlan) {
  struct Row {
    Json json;
    bool active;
  };
  const Row rows[] = {
      {{{"status", "EXPIRED"}}, true},
      {{{"status", "EXPIRED"}, {"expires_at", daysFromNow(-1)}}, false},
      {{{"status", "ACTIVE"}, {"expires_at", daysFromNow(-1)}}, true},
      {{{"status", "active"}, {"expiresAt", daysFromNow(-1)}}, false},
      {{{"expires_at", daysFromNow(2)}}, true},
  };
  for (const Row& row : rows) EXPECT_EQ(plan(row.json).isActive, row.active) << row.json.dump();
}

TEST_F(AccountRecordsTest, DaysRemainingAndProgress) {
  EXPECT_EQ(plan({{"expires_at", daysFromNow(45)}, {"duration", 30}}).progressPercentage(clock), 1.0);
  EXPECT_EQ(plan({{"expires_at", daysFromNow(15)}, {"duration", 30}}).progressPercentage(clock), 0.5);
  EXPECT_EQ(plan({{"expires_at", daysFromNow(0)}, {"duration", 30}}).progressPercentage(clock), 0.0);
  EXPECT_EQ(plan({{"expires_at", daysFromNow(10)}, {"duration", 0}}).progressPercentage(clock), std::nullopt);
  EXPECT_EQ(plan({{"duration", 30}}).progressPercentage(clock), std::nullopt);

  const Json almostTwoDaysAgo = kNow.addSecs(-47 * 3600).toString(Qt::ISODate).toStdString();
  EXPECT_EQ(plan({{"expires_at", almostTwoDaysAgo}}).daysRemaining(clock), -1);
  EXPECT_EQ(plan(Json::object()).daysRemaining(clock), std::nullopt);
}

TEST(PlanNameTest, DisplayNames) {
  const std::pair<const char*, const char*> rows[] = {
      {"FREE", "Free Plan"},         {"Token_Based", "Free Plan"}, {"free_plan", "Free Plan"},
      {"premium_plus", "Premium Plus"}, {"ULTRA-MAX", "Ultra Max"}, {"a__b", "A  B"},
      {"_pro_", "Pro"},              {"", ""},
  };
  for (const auto& [name, display] : rows) EXPECT_EQ(toDisplayName(QString::fromUtf8(name)), QString::fromUtf8(display)) << name;
}

TEST_F(AccountRecordsTest, WritesTheJsonView) {
  const User user = read({{"id", 42},
                          {"email", "ana@example.com"},
                          {"country", "DE"},
                          {"email_verified", true},
                          {"profile", {{"city", "Berlin"}}},
                          {"subscription", {{"group_id", 12}, {"plan_name", "pro"}, {"expires_at", "2026-04-01T00:00:00Z"}}},
                          {"created_at", "2024-01-02T03:04:05Z"}});
  const Json json = AuthResponse{QStringLiteral("tok"), user}.toJson();
  EXPECT_EQ(json.dump(),
            R"({"accessToken":"tok","user":{"id":"42","uuid":null,"email":"ana@example.com","username":null,)"
            R"("display_name":null,"role":null,"country":"DE","active":true,"profile":{"first_name":null,)"
            R"("last_name":null,"phone":null,"address":null,"city":"Berlin","state":null,"country":"DE",)"
            R"("postal_code":null,"locale":null,"language":null,"birth_date":null,"telegram_username":null},)"
            R"("subscription":{"group":{"id":12,"name":"pro"},"max_devices":1,"expiresAt":"2026-04-01T00:00:00.000Z",)"
            R"("duration":null,"created_at":null},"created_at":"2024-01-02T03:04:05.000Z","updated_at":null,)"
            R"("last_login_at":null}})");
  // email_verified is not written, so only it differs after a round trip.
  User back = User::fromJson(json["user"], clock);
  EXPECT_FALSE(back.emailVerified);
  back.emailVerified = true;
  EXPECT_EQ(back, user);
}

TEST(TwoFactorRequiredExceptionTest, TextIsTheMessage) {
  EXPECT_EQ(TwoFactorRequiredException().toString(), QStringLiteral("Two-factor authentication required"));
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx
