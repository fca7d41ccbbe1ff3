/*
 * Checks the pure text functions behind the security sheets: labels, icon paths, relative dates,
 * code filtering and password validation. Each test passes plain values or hand-built models and
 * compares the returned strings, mostly through tables of input and expected output. No server or
 * controller takes part, and the current time is passed in as an argument, so results do not
 * depend on when the tests run. The English lookup is shared by the tests that need localized
 * text.
 */
#include <gtest/gtest.h>

#include "presentation/localization/app_message_lookup.h"
#include "presentation/screens/account/security_sheets/security_sheet_text.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {
namespace BRELM_TEST_FILE {

namespace text = security_sheet_text;

const AppMessageLookup kEnglish{QStringLiteral("en")};

// Fills in only the two fields the label functions are tested on; the rest keep the model's
// defaults.
LoginActivity event(QString type, std::optional<QString> method = std::nullopt) {
  LoginActivity activity;
  activity.eventType = std::move(type);
  activity.authMethod = std::move(method);
  return activity;
}

TEST(SecuritySheetTextTest, EventTypesAndMethods) {
  // The last two rows have no label and come back unchanged. The lower-case one shows that the
  // match is case-sensitive.
  const std::pair<const char*, const char*> types[] = {
      {"LOGIN_SUCCESS", "Signed in"},       {"LOGIN_FAILED", "Failed to sign in"},
      {"LOGOUT", "Signed out"},             {"TOKEN_REFRESH", "Session refreshed"},
      {"PASSWORD_RESET", "Password reset"}, {"PASSWORD_CHANGE", "Password changed"},
      {"UNKNOWN", "UNKNOWN"},               {"login_success", "login_success"},
  };
  for (const auto& [type, expected] : types) {
    EXPECT_EQ(text::localizedEventType(event(QString::fromLatin1(type)), kEnglish), QString::fromUtf8(expected));
  }
  const std::pair<const char*, const char*> methods[] = {
      {"PASSWORD", "Password"},  {"TOTP", "2FA Code"},       {"PASSKEY", "Passkey"},
      {"TOKEN_REFRESH", "Token"}, {"OAUTH_GOOGLE", "Google"}, {"OAUTH_APPLE", "Apple"},
      {"MAGIC", "MAGIC"},
  };
  for (const auto& [method, expected] : methods) {
    // The event type is a filler here, since the label comes from the method.
    EXPECT_EQ(text::localizedAuthMethod(event(QStringLiteral("X"), QString::fromLatin1(method)), kEnglish),
              QString::fromUtf8(expected));
  }
  // The localized method name is itself the argument of another message, so the two lookups must
  // fit together to give "via Google".
  EXPECT_EQ(kEnglish.message(QStringLiteral("viaMethod"), {text::localizedAuthMethod(
                                                               event(QStringLiteral("X"), QStringLiteral("OAUTH_GOOGLE")),
                                                               kEnglish)}),
            QStringLiteral("via Google"));
}

TEST(SecuritySheetTextTest, DeviceIcons) {
  // Platforms arrive with versions or other words attached, as in "iOS 17" or "Firefox browser",
  // and still find their icon. A missing or unlisted platform gets the generic one.
  const std::pair<std::optional<QString>, const char*> rows[] = {
      {std::nullopt, "devices"},
      {QStringLiteral("iOS 17"), "iphone"},
      {QStringLiteral("iPhone"), "iphone"},
      {QStringLiteral("Android 14"), "smartphone"},
      {QStringLiteral("macOS"), "laptop"},
      {QStringLiteral("Windows 11"), "monitor"},
      {QStringLiteral("Web"), "globe"},
      {QStringLiteral("Firefox browser"), "globe"},
      {QStringLiteral("Linux"), "devices"},
  };
  for (const auto& [platform, icon] : rows) {
    EXPECT_EQ(text::deviceIcon(platform), QStringLiteral("assets/icons/%1.svg").arg(QString::fromLatin1(icon)));
  }
}

TEST(SecuritySheetTextTest, RelativeDates) {
  const QDateTime now(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
  // The rows sit on the edges of each unit, and values round down: 1439 minutes is one short of a
  // day and gives 23h, and six days and an hour gives 6d. A time slightly ahead of now, as with
  // clocks that disagree, reads "Just now".
  const std::pair<QDateTime, const char*> rows[] = {
      {now.addSecs(5), "Just now"},
      {now.addSecs(-59), "Just now"},
      {now.addSecs(-59 * 60), "59m ago"},
      {now.addSecs(-60 * 60), "1h ago"},
      {now.addSecs(-(24 * 60 - 1) * 60), "23h ago"},
      {now.addDays(-3), "3d ago"},
      {now.addDays(-6).addSecs(-3600), "6d ago"},
  };
  for (const auto& [when, expected] : rows) {
    EXPECT_EQ(text::formatDate(when, now, kEnglish, QStringLiteral("en")), QString::fromUtf8(expected))
        << when.toString(Qt::ISODate).toStdString();
  }
  // From seven days on, a calendar date replaces the relative text. The expected value goes
  // through the same helper and local time, so the check holds in any time zone.
  const QDateTime weekAgo = now.addDays(-7);
  EXPECT_EQ(text::formatDate(weekAgo, now, kEnglish, QStringLiteral("en")),
            ui::RtlHelper::formatDate(QStringLiteral("en"), weekAgo.toLocalTime()));
}

TEST(SecuritySheetTextTest, SessionTiles) {
  // The same session gains fields step by step. The name falls back from device name to operating
  // system to "Unknown device", and the bullet in the detail appears only when both address and
  // location are there.
  LoginSession windows;
  windows.os = QStringLiteral("Windows 10 Pro");
  EXPECT_EQ(text::sessionName(windows, kEnglish), QStringLiteral("Windows 10 Pro"));
  EXPECT_EQ(text::deviceIcon(windows.os), QStringLiteral("assets/icons/monitor.svg"));
  EXPECT_EQ(text::sessionDetail(windows), QString());
  EXPECT_EQ(text::sessionName(LoginSession{}, kEnglish), QStringLiteral("Unknown device"));
  windows.deviceName = QStringLiteral("Desk");
  windows.ipAddress = QStringLiteral("10.0.0.2");
  EXPECT_EQ(text::sessionName(windows, kEnglish), QStringLiteral("Desk"));
  EXPECT_EQ(text::sessionDetail(windows), QStringLiteral("10.0.0.2"));
  windows.location = QStringLiteral("Berlin, Germany");
  EXPECT_EQ(text::sessionDetail(windows), QStringLiteral("10.0.0.2 \u2022 Berlin, Germany"));
}

TEST(SecuritySheetTextTest, CodeFieldKeepsSixDigits) {
  // Non-digits are removed before the cut to six, so "12a3-4 5" keeps all five digits.
  // Arabic-Indic digits are dropped too, although Unicode classes them as digits.
  const std::pair<const char*, const char*> rows[] = {
      {"12345", "12345"}, {"1234567", "123456"}, {"12a3-4 5", "12345"}, {"abc", ""}, {"١٢٣", ""},
  };
  for (const auto& [typed, kept] : rows) {
    EXPECT_EQ(text::codeFieldText(QString::fromUtf8(typed)), QString::fromUtf8(kept)) << typed;
  }
}

TEST(SecuritySheetTextTest, PasswordFormTable) {
  struct Row {
    const char* current;
    const char* next;
    const char* confirmation;
    const char* currentError;
    const char* nextError;
    const char* confirmationError;
  };
  // Each field reports one error at a time: "abcdefgh" lacks both an uppercase letter and a
  // number, but only the first is named. Only ASCII counts, so neither "Ü" nor "١" meets a rule.
  // The confirmation is compared untrimmed, so a trailing space is a mismatch.
  const Row rows[] = {
      {"", "", "", "Please enter your current password", "Please enter a new password", "Please confirm your password"},
      {"old", "abcdefgh", "abcdefgh", "", "Password must contain an uppercase letter", ""},
      {"old", "Abcdefgh", "Abcdefgh", "", "Password must contain a number", ""},
      {"old", "Abcdefg1", "Abcdefg1", "", "", ""},
      {"old", "Ab1", "Ab1", "", "Password must be at least 8 characters", ""},
      {"old", "Abcdefg1", "Abcdefg1 ", "", "", "Passwords do not match"},
      {"old", "Ünicode1", "Ünicode1", "", "Password must contain an uppercase letter", ""},
      {"old", "Abcdefg١", "Abcdefg١", "", "Password must contain a number", ""},
  };
  for (const Row& row : rows) {
    const auto errors = text::validatePasswordForm(QString::fromUtf8(row.current), QString::fromUtf8(row.next),
                                                   QString::fromUtf8(row.confirmation), kEnglish);
    EXPECT_EQ(errors.current, QString::fromUtf8(row.currentError)) << row.next;
    EXPECT_EQ(errors.next, QString::fromUtf8(row.nextError)) << row.next;
    EXPECT_EQ(errors.confirmation, QString::fromUtf8(row.confirmationError)) << row.next;
    // Dereferencing a C string yields its first character, which is zero for "". So ok() must be
    // true exactly when all three messages are empty.
    EXPECT_EQ(errors.ok(), !*row.currentError && !*row.nextError && !*row.confirmationError);
  }
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx
