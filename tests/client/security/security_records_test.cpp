/*
 * Pins down how the security models read server JSON and how failures become text, feeding literal
 * bodies to the fromJson functions and comparing the resulting fields. The fixture hands its
 * manual clock to the session and activity parsers, so a missing date resolves to a known instant
 * instead of the real time. The cases cover three outcomes: a fallback to another key, a default
 * for a missing value, and an exception for a value of the wrong type. The error text test at the
 * end needs no fixture because it calls a static function.
 */
#include <gtest/gtest.h>

#include "data/models/login_activity.h"
#include "data/models/login_session.h"
#include "data/models/security_status.h"
#include "data/models/totp_setup.h"
#include "manual_clock.h"
#include "presentation/providers/security_provider.h"

namespace brelmx {
namespace BRELM_TEST_FILE {

using Json = nlohmann::ordered_json;

// The instant the fixture's clock stands at. A date equal to kNow in these tests means the parser
// found no usable value and took the clock's time.
const QDateTime kNow = QDateTime::fromString(QStringLiteral("2026-03-01T12:00:00Z"), Qt::ISODate);
// The same instant as the string 2026-02-01T12:00:00Z used in the bodies. Qt::UTC matters: a
// local-time noon would differ from it on machines outside UTC.
const QDateTime kNoon = QDateTime(QDate(2026, 2, 1), QTime(12, 0), Qt::UTC);

class SecurityRecordsTest : public ::testing::Test {
 protected:
  LoginSession session(const Json& json) { return LoginSession::fromJson(json, clock); }
  LoginActivity event(const Json& json) { return LoginActivity::fromJson(json, clock); }
  // GoogleTest builds a new fixture for each test, so each one starts with its clock at kNow.
  testing::ManualClock clock{kNow};
};

// The fields may sit under "data" or at the top level. The third body shows that a null "data"
// counts as absent, so the top-level fields are still read.
TEST_F(SecurityRecordsTest, StatusIsReadFromDataOrFromTheTopLevel) {
  const Json inner{{"totp_enabled", true}, {"email_verified", true}};
  for (const Json& body : {Json{{"data", inner}}, inner, Json{{"data", nullptr}, {"totp_enabled", true},
                                                                {"email_verified", true}}}) {
    const SecurityStatus status = SecurityStatus::fromJson(body);
    EXPECT_TRUE(status.totpEnabled) << body.dump();
    EXPECT_TRUE(status.emailVerified) << body.dump();
  }
  const SecurityStatus empty = SecurityStatus::fromJson(Json::object());
  EXPECT_FALSE(empty.totpEnabled);
  EXPECT_FALSE(empty.emailVerified);
  EXPECT_EQ(empty.passkeysCount, 0);
}

// Without passkeys_count the length of the list is used, so three entries give 3. With a count and
// no list, the count stands alone and the list stays empty.
TEST_F(SecurityRecordsTest, PasskeyCountFallsBackToTheList) {
  const Json three = Json::array({Json{{"id", 1}}, Json{{"id", 2}}, Json{{"id", 3}}});
  EXPECT_EQ(SecurityStatus::fromJson({{"passkeys", three}}).passkeysCount, 3);
  const SecurityStatus five = SecurityStatus::fromJson({{"passkeys_count", 5}});
  EXPECT_EQ(five.passkeysCount, 5);
  EXPECT_TRUE(five.passkeys.isEmpty());
  // Numbers are not parsed out of strings, and a list entry that is not an object is an error, not
  // something to skip.
  EXPECT_THROW(SecurityStatus::fromJson({{"passkeys_count", "5"}}), std::exception);
  EXPECT_THROW(SecurityStatus::fromJson({{"passkeys", Json::array({"x"})}}), std::exception);
}

TEST_F(SecurityRecordsTest, PasskeyFields) {
  // The braces nest as pair, object, array: the value of "passkeys" is a list holding the one
  // object with id 7. The numeric id becomes the text "7".
  const Passkey unnamed = SecurityStatus::fromJson({{"passkeys", {{{"id", 7}}}}}).passkeys.at(0);
  EXPECT_EQ(unnamed.id, QStringLiteral("7"));
  EXPECT_EQ(unnamed.name, QStringLiteral("Unnamed Passkey"));
  // QString() compares equal to any empty string, so this checks for empty and not for null.
  EXPECT_EQ(Passkey::fromJson(Json::object()).id, QString());

  // An unreadable last_used_at text is dropped to nullopt, while a number there throws.
  EXPECT_EQ(Passkey::fromJson({{"last_used_at", "yesterday"}}).lastUsedAt, std::nullopt);
  EXPECT_EQ(Passkey::fromJson({{"last_used_at", "2026-02-01T12:00:00Z"}}).lastUsedAt, kNoon);
  EXPECT_THROW(Passkey::fromJson({{"last_used_at", 5}}), std::exception);
  // A created_at that is not ISO 8601 fails the whole status.
  EXPECT_THROW(SecurityStatus::fromJson({{"passkeys", {{{"id", 1}, {"created_at", "yesterday"}}}}}), std::exception);
  EXPECT_THROW(Passkey::fromJson({{"credential_id", 9}}), std::exception);
}

TEST_F(SecurityRecordsTest, TotpSetupKeysAndQrText) {
  // With qr_code alone, it fills qrCodeUrl, and qrText() falls back to that because otpauthUrl is
  // empty.
  const TOTPSetup onlyQrCode = TOTPSetup::fromJson({{"data", {{"secret", "S"}, {"qr_code", "https://qr/1"}}}});
  EXPECT_EQ(onlyQrCode.qrCodeUrl, QStringLiteral("https://qr/1"));
  EXPECT_EQ(onlyQrCode.otpauthUrl, QString());
  EXPECT_EQ(onlyQrCode.qrText(), QStringLiteral("https://qr/1"));
  // With all keys present, qr_code_url wins over qr_code, and qrText() prefers the otpauth address
  // to either.
  const TOTPSetup both = TOTPSetup::fromJson({{"qr_code_url", "a"}, {"qr_code", "b"}, {"otpauth_url", "otpauth://x"}});
  EXPECT_EQ(both.qrCodeUrl, QStringLiteral("a"));
  EXPECT_EQ(both.qrText(), QStringLiteral("otpauth://x"));
  EXPECT_THROW(TOTPSetup::fromJson({{"recovery_codes", "abc"}}), std::exception);
}

TEST_F(SecurityRecordsTest, SessionLocationAndIdentity) {
  struct Row {
    Json json;
    std::optional<QString> location;
  };
  // An explicit location beats city and country. Otherwise the parts that exist are joined with a
  // comma, and with none the result is nullopt, not an empty string.
  const Row rows[] = {
      {{{"city", "Berlin"}}, QStringLiteral("Berlin")},
      {{{"city", "Berlin"}, {"country", "Germany"}}, QStringLiteral("Berlin, Germany")},
      {{{"country", "Germany"}}, QStringLiteral("Germany")},
      {{{"location", "Here"}, {"city", "Berlin"}, {"country", "Germany"}}, QStringLiteral("Here")},
      {Json::object(), std::nullopt},
  };
  for (const Row& row : rows) EXPECT_EQ(session(row.json).location, row.location) << row.json.dump();

  // device_id stands in for a missing id, and a number is turned into text. When both are given,
  // id wins.
  EXPECT_EQ(session({{"device_id", 12}}).id, QStringLiteral("12"));
  EXPECT_EQ(session({{"id", "a"}, {"device_id", 12}}).id, QStringLiteral("a"));
  EXPECT_EQ(session(Json::object()).id, QString());
  EXPECT_EQ(session({{"device_model", "M"}, {"name", "N"}}).deviceName, QStringLiteral("M"));
  EXPECT_EQ(session({{"platform", "Windows 11"}}).os, QStringLiteral("Windows 11"));
  EXPECT_EQ(session({{"last_ip", "10.0.0.1"}}).ipAddress, QStringLiteral("10.0.0.1"));
  EXPECT_THROW(session({{"device_name", 3}}), std::exception);
}

TEST_F(SecurityRecordsTest, SessionActivityAndDates) {
  // A session is active unless told otherwise. is_blocked turns that off, but an explicit
  // is_active overrides it.
  EXPECT_TRUE(session(Json::object()).isActive);
  EXPECT_FALSE(session({{"is_blocked", true}}).isActive);
  EXPECT_TRUE(session({{"is_blocked", true}, {"is_active", true}}).isActive);
  EXPECT_FALSE(session(Json::object()).isCurrent);

  // "soon" does not parse, so the reader moves on to last_active instead of failing.
  const LoginSession lastActive =
      session({{"last_active_at", "soon"}, {"last_active", "2026-02-01T12:00:00Z"}, {"login_date", 17}});
  EXPECT_EQ(lastActive.lastActiveAt, kNoon);
  EXPECT_EQ(lastActive.loginDate, kNow);  // a number counts as absent here
  EXPECT_EQ(session({{"created_at", "2026-02-01T12:00:00Z"}}).loginDate, kNoon);
  // The logout date is returned even though the login date, absent here, would default to the
  // later kNow. The result is therefore not simply the latest of the dates.
  EXPECT_EQ(session({{"logout_date", "2026-02-01T12:00:00Z"}}).latestActivity(), kNoon);
}

TEST_F(SecurityRecordsTest, ActivityFields) {
  const LoginActivity bare = event(Json::object());
  EXPECT_EQ(bare.eventType, QStringLiteral("UNKNOWN"));
  EXPECT_EQ(bare.createdAt, kNow);
  EXPECT_FALSE(bare.success);
  // Activities are stricter than sessions: an unreadable created_at throws, and so does an id
  // given as text.
  EXPECT_THROW(event({{"created_at", "yesterday"}}), std::exception);
  EXPECT_THROW(event({{"id", "7"}}), std::exception);
  EXPECT_EQ(event({{"created_at", "2026-02-01T12:00:00Z"}}).createdAt, kNoon);

  struct Row {
    Json json;
    std::optional<QString> location;
  };
  // The region is used when city and country are both null, and is left out once a country is
  // known.
  const Row rows[] = {
      {{{"city", nullptr}, {"country", nullptr}, {"region", "Bavaria"}}, QStringLiteral("Bavaria")},
      {{{"city", "Munich"}, {"country", "Germany"}, {"region", "Bavaria"}}, QStringLiteral("Munich, Germany")},
      {{{"country", "Germany"}, {"region", "Bavaria"}}, QStringLiteral("Germany")},
      {Json::object(), std::nullopt},
  };
  for (const Row& row : rows) EXPECT_EQ(event(row.json).location(), row.location) << row.json.dump();

  EXPECT_EQ(event({{"auth_method", "OAUTH_GOOGLE"}}).authMethodDisplay(), QStringLiteral("Google"));
  EXPECT_EQ(event({{"auth_method", "OAUTH_APPLE"}}).authMethodDisplay(), QStringLiteral("Apple"));
  // A method or type without a display name of its own is shown as the server sent it.
  EXPECT_EQ(event({{"auth_method", "SMS"}}).authMethodDisplay(), QStringLiteral("SMS"));
  EXPECT_EQ(event({{"event_type", "ODD"}}).eventTypeDisplay(), QStringLiteral("ODD"));
}

TEST(SecurityErrorTextTest, FailuresBecomeAPhraseOrAKey) {
  struct Row {
    const char* failure;
    const char* expected;
  };
  // Text after "message:" is cut at the comma or closing brace and trimmed, so "Too weak , try
  // again" gives "Too weak". Other failures map to a localization key, with errorGeneric for
  // whatever matches nothing.
  const Row rows[] = {
      {"code 400, message: Too weak , try again", "Too weak"},
      {"{message: Locked}", "Locked"},
      {"Connection timeout. Please check your network.", "errorRequestTimeout"},
      {"HTTP 401", "errorSessionExpired"},
      {"Unauthorized", "errorSessionExpired"},
      {"Current password is incorrect", "errorCurrentPasswordIncorrect"},
      {"Invalid password", "errorCurrentPasswordIncorrect"},
      {"Invalid code", "errorInvalidVerificationCode"},
      {"Something else", "errorGeneric"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(SecurityProvider::extractErrorMessage(std::runtime_error(row.failure)), QString::fromUtf8(row.expected))
        << row.failure;
  }
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx
