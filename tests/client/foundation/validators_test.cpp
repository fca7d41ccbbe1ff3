/*
 * Checks the email and password validators against tables of inputs and the exact message each
 * should give. Both tests walk an array of rows and compare the validator's result with the row's
 * error, where an empty optional means the input is accepted. A mismatch doesn't stop the loop,
 * because EXPECT_EQ lets the remaining rows run.
 */
#include "core/utils/validators.h"

#include <gtest/gtest.h>

namespace brelmx {
namespace BRELM_TEST_FILE {

struct Row {
  // An absent value and an empty string are separate inputs; both tables expect the "required"
  // message for either.
  std::optional<QString> value;
  std::optional<QString> error;
};

TEST(ValidatorsTest, Email) {
  // A one-letter ending or one with a digit in it is refused, and so are spaces and a trailing
  // newline: the value is not trimmed first.
  const Row rows[] = {
      {std::nullopt, QStringLiteral("Email is required")},
      {QString(), QStringLiteral("Email is required")},
      {QStringLiteral("ana.b+tag@mail.example.io"), std::nullopt},
      {QStringLiteral("ana@example.de"), std::nullopt},
      {QStringLiteral("ana@example.d"), QStringLiteral("Please enter a valid email address")},
      {QStringLiteral("ana b@example.com"), QStringLiteral("Please enter a valid email address")},
      {QStringLiteral(" ana@example.com"), QStringLiteral("Please enter a valid email address")},
      {QStringLiteral("ana@example.com\n"), QStringLiteral("Please enter a valid email address")},
      {QStringLiteral("ana@example.c0m"), QStringLiteral("Please enter a valid email address")},
      {QStringLiteral("anaexample.com"), QStringLiteral("Please enter a valid email address")},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Validators::validateEmail(row.value), row.error) << row.value.value_or(QStringLiteral("<none>")).toStdString();
  }
}

TEST(ValidatorsTest, Password) {
  // 126 letters and one digit make 127 characters, the longest accepted password; one more
  // character gives 128, which is refused.
  const QString letters127 = QString(126, QLatin1Char('a')) + QLatin1Char('1');
  const Row rows[] = {
      {std::nullopt, QStringLiteral("Password is required")},
      {QString(), QStringLiteral("Password is required")},
      {QStringLiteral("abc1234"), QStringLiteral("Password must be at least 8 characters")},
      {QStringLiteral("abcdefg1"), std::nullopt},
      {QStringLiteral("abcdefgh"), QStringLiteral("Password must contain at least one number")},
      {QStringLiteral("12345678"), QStringLiteral("Password must contain at least one letter")},
      // Non-ASCII letters and digits do not count.
      {QStringLiteral("ééééééé1"), QStringLiteral("Password must contain at least one letter")},
      {QStringLiteral("abcdefg\u0661"), QStringLiteral("Password must contain at least one number")},
      {letters127, std::nullopt},
      {letters127 + QLatin1Char('b'), QStringLiteral("Password must be less than 128 characters")},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Validators::validatePassword(row.value), row.error) << row.value.value_or(QStringLiteral("<none>")).toStdString();
  }
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx
