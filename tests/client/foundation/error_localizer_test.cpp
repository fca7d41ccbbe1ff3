/*
 * Checks how error codes turn into message keys and keys into text. A code goes through
 * messageKey() to a key, and localizeErrorKey() asks the lookup for that key's message.
 * FakeMessageLookup puts angle brackets around each message it finds, which tells a real hit from
 * a key handed back unchanged.
 */
#include "core/error/error_localizer.h"

#include <gtest/gtest.h>

#include "core/error/auth_error_code.h"
#include "core/error/security_error_code.h"
#include "fake_message_lookup.h"

namespace brelmx {
namespace BRELM_TEST_FILE {

TEST(ErrorLocalizerTest, KnownKeysUseTheLookupAndOthersStayUnchanged) {
  const testing::FakeMessageLookup l10n;
  EXPECT_EQ(localizeErrorKey(l10n, QStringLiteral("errorSessionExpired")),
            QStringLiteral("<Session expired. Please login again.>"));
  EXPECT_EQ(localizeErrorKey(l10n, QStringLiteral("statusPasswordChanged")), QStringLiteral("<Password changed>"));
  // Keys are case-sensitive: the lower-case spelling is not found and comes back as it was given.
  EXPECT_EQ(localizeErrorKey(l10n, QStringLiteral("errorsessionexpired")), QStringLiteral("errorsessionexpired"));
  EXPECT_EQ(localizeErrorKey(l10n, QStringLiteral("Something plain")), QStringLiteral("Something plain"));
  // No key at all gives an empty string.
  EXPECT_EQ(localizeErrorKey(l10n, std::nullopt), QString());
}

TEST(ErrorLocalizerTest, EveryCodeNamesAKeyThatLocalizes) {
  const testing::FakeMessageLookup l10n;
  // The codes are listed by hand, so a new enumerator is covered only once it is added here.
  for (AuthErrorCode code : {AuthErrorCode::networkConnection, AuthErrorCode::requestTimeout,
                             AuthErrorCode::invalidCredentials, AuthErrorCode::emailExists, AuthErrorCode::invalidInput,
                             AuthErrorCode::sessionExpired, AuthErrorCode::rateLimited, AuthErrorCode::serverError,
                             AuthErrorCode::generic}) {
    // A key the lookup lacks would come back without the leading '<' and fail, with the code's
    // name in the message.
    EXPECT_TRUE(localizeErrorKey(l10n, messageKey(code)).startsWith(QLatin1Char('<'))) << toString(code).toStdString();
  }
  for (SecurityErrorCode code :
       {SecurityErrorCode::currentPasswordIncorrect, SecurityErrorCode::invalidVerificationCode,
        SecurityErrorCode::sessionExpired, SecurityErrorCode::requestTimeout, SecurityErrorCode::generic}) {
    EXPECT_TRUE(localizeErrorKey(l10n, messageKey(code)).startsWith(QLatin1Char('<'))) << toString(code).toStdString();
  }
  // This key has no "error" prefix, unlike the other keys spelled out in these tests, so it is
  // pinned by name.
  EXPECT_EQ(messageKey(AuthErrorCode::rateLimited), QStringLiteral("tooManyAttemptsPleaseWait"));
  EXPECT_EQ(toString(AuthErrorCode::invalidCredentials), QStringLiteral("AuthErrorCode.invalidCredentials"));
  EXPECT_EQ(toString(SecurityErrorCode::invalidVerificationCode),
            QStringLiteral("SecurityErrorCode.invalidVerificationCode"));
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx
