#include "core/utils/backend_l10n.h"

#include <gtest/gtest.h>

#include "fake_message_lookup.h"

namespace brelmx {
namespace {

TEST(BackendL10nTest, NamesAreMatchedTrimmedAndCaseInsensitively) {
  const testing::FakeMessageLookup l10n;
  struct Row {
    QString (*fn)(const QString&, const MessageLookup&);
    QString input;
    QString expected;
  };
  const Row rows[] = {
      {&BackendL10n::dnsCategory, QStringLiteral("  Banking And Payment "), QStringLiteral("<Banking & Payment>")},
      {&BackendL10n::dnsCategory, QStringLiteral("TECH & SOCIAL"), QStringLiteral("<Tech & Social>")},
      {&BackendL10n::dnsCategory, QStringLiteral("Gaming"), QStringLiteral("Gaming")},
      {&BackendL10n::achievementName, QStringLiteral("Monthly Marvel"), QStringLiteral("<Monthly Master>")},
      {&BackendL10n::achievementName, QStringLiteral("Monthly Mover"), QStringLiteral("Monthly Mover")},
      {&BackendL10n::achievementName, QStringLiteral("week warrior"), QStringLiteral("<Weekly Warrior>")},
      {&BackendL10n::achievementName, QStringLiteral("Three's Company"), QStringLiteral("<Three's Company>")},
      {&BackendL10n::tierName, QStringLiteral("GOLD"), QStringLiteral("<Gold>")},
      {&BackendL10n::tierName, QStringLiteral("titanium"), QStringLiteral("titanium")},
  };
  for (const Row& row : rows) EXPECT_EQ(row.fn(row.input, l10n), row.expected) << row.input.toStdString();
}

TEST(BackendL10nTest, AchievementDescriptions) {
  const testing::FakeMessageLookup l10n;
  struct Row {
    QString input;
    QString locale;
    QString expected;
  };
  const Row rows[] = {
      {QStringLiteral("watch 25 ads"), QStringLiteral("fa"), QStringLiteral("<Watch ۲۵ ads>")},
      {QStringLiteral("Watch 1 ad"), QStringLiteral("en"), QStringLiteral("<Watch 1 ads>")},
      {QStringLiteral("Watch 25 ads today"), QStringLiteral("en"), QStringLiteral("Watch 25 ads today")},
      {QStringLiteral("Earn 5 hours of VPN time every week"), QStringLiteral("en"),
       QStringLiteral("<Earn 5 hours of VPN time>")},
      {QStringLiteral("Watch ads 7 days in a row"), QStringLiteral("en"), QStringLiteral("<Watch ads 7 days in a row>")},
      {QStringLiteral("30-day watching streak"), QStringLiteral("en"), QStringLiteral("<30-day watching streak>")},
      {QStringLiteral("  Watch your first ad "), QStringLiteral("en"), QStringLiteral("<Watch your first ad>")},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(BackendL10n::achievementDescription(row.input, l10n, row.locale), row.expected) << row.input.toStdString();
  }
}

}  // namespace
}  // namespace brelmx
