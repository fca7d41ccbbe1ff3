/*
 * Checks how names and texts sent by the backend are turned into localized ones. The fake lookup
 * puts its messages in angle brackets, so <Gold> shows that the text came from the lookup, while a
 * result without brackets is either the input passed through or one of the built-in Persian and
 * Russian texts. Unknown input must come back as it was sent, so new backend entries stay
 * readable.
 */
#include "core/utils/backend_l10n.h"

#include <gtest/gtest.h>

#include <QSet>
#include <tuple>

#include "fake_message_lookup.h"

namespace brelmx {
namespace BRELM_TEST_FILE {

TEST(BackendL10nTest, NamesAreMatchedTrimmedAndCaseInsensitively) {
  const testing::FakeMessageLookup l10n;
  struct Row {
    // The three name functions have the same signature, so a function pointer lets one table cover
    // them all.
    QString (*fn)(const QString&, const MessageLookup&);
    QString input;
    QString expected;
  };
  // Besides case and outer blanks, some names have a second spelling: "Banking And Payment" finds
  // the entry with the ampersand and "Monthly Marvel" finds Monthly Master. "Monthly Mover" is
  // close to these but unknown, so it stays as it is.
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

// Ticket categories by their slug, whatever name they came with; an unknown slug keeps its name.
TEST(BackendL10nTest, SupportCategoriesByTheirSlug) {
  const testing::FakeMessageLookup l10n;
  // The slug decides: a German name with the slug bug becomes the bug report category, and blanks
  // and case around " Billing " do not matter. The slug feature is unknown and an empty slug
  // matches nothing, so both rows keep the name they came with.
  const std::tuple<const char*, const char*, const char*> rows[] = {
      {"Connection", "connection", "<Connection>"},  {"Billing", " Billing ", "<Billing>"},
      {"Fehler melden", "bug", "<Bug report>"},      {"Feature ideas", "feature", "Feature ideas"},
      {"Privacy", "", "Privacy"}};
  for (const auto& [name, slug, expected] : rows) {
    EXPECT_EQ(BackendL10n::supportCategoryName(QString::fromUtf8(name), QString::fromUtf8(slug), l10n),
              QString::fromUtf8(expected))
        << slug;
  }
}

TEST(BackendL10nTest, AchievementDescriptions) {
  const testing::FakeMessageLookup l10n;
  struct Row {
    QString input;
    QString locale;
    QString expected;
  };
  // The number is taken out of the text and written in the digits of the locale, so 25 becomes ۲۵
  // for fa. The pattern has to fit the whole text: a trailing "today" stops the match, while
  // "every week" after the hours is accepted and dropped.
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

TEST(BackendL10nTest, DocsTitlesHavePersianAndRussianForEveryEntry) {
  // 32 entries, in lower case because matching ignores case. A new translated entry belongs in
  // this list, and the total checked at the end then grows by two.
  const char* const entries[] = {"account management", "advanced features", "dns management", "getting started",
                                 "lumvo ai assistant", "brelmmesh network", "platform guides", "security suite",
                                 "support & help", "vpn features", "brelm wallet", "app not launching",
                                 "authentication issues", "billing & subscription", "connection issues",
                                 "location services", "mimicry profiles", "performance optimization",
                                 "protocol selection", "security & privacy", "server connection",
                                 "slow connection speed", "smart connect & auto failover", "ssh tunnel & ossh",
                                 "transport modes", "brelmconnect protocol", "wireguard® protocol",
                                 "reality transport (vless)", "vless protocol", "ssh tunnel protocol", "troubleshoot",
                                 "services"};
  const testing::FakeMessageLookup l10n;
  QSet<QString> titles;
  for (const char* entry : entries) {
    const QString english = QString::fromUtf8(entry);
    for (const QString& language : {QStringLiteral("fa"), QStringLiteral("ru")}) {
      const QString title = BackendL10n::docsTitle(english, language);
      // A title without a translation is returned unchanged, so a mere difference from the English
      // shows that the entry exists in this language.
      EXPECT_NE(title, english) << entry << " " << language.toStdString();
      titles.insert(title);
      // "sent" takes the place of the backend's own description, which comes back when there is no
      // localized one. Getting it here would mean a missing translation.
      const QString description = BackendL10n::docsCategoryDescription(english, QStringLiteral("sent"), l10n, language);
      EXPECT_NE(description, QStringLiteral("sent")) << entry << " " << language.toStdString();
    }
    // German is not among the built-in languages, so the title passes through.
    EXPECT_EQ(BackendL10n::docsTitle(english, QStringLiteral("de")), english);
  }
  // 32 entries in two languages make 64 titles. A set drops duplicates, so two entries with the
  // same text would lower the count.
  EXPECT_EQ(titles.size(), 64);  // no entry borrowed another's text
}

TEST(BackendL10nTest, DocsCategoryNamesAndDescriptions) {
  const testing::FakeMessageLookup l10n;
  EXPECT_EQ(BackendL10n::docsTitle(QStringLiteral("  Getting STARTED "), QStringLiteral("ru")),
            QStringLiteral("Начало работы"));
  EXPECT_EQ(BackendL10n::docsTitle(QStringLiteral("Release notes"), QStringLiteral("fa")), QStringLiteral("Release notes"));
  // Guides goes through the message lookup whatever the language is, even an empty one.
  for (const QString& language : {QString(), QStringLiteral("fa"), QStringLiteral("ja")}) {
    EXPECT_EQ(BackendL10n::docsCategoryName(QStringLiteral(" Guides"), l10n, language), QStringLiteral("<Guides>"));
  }
  // Without a language this name stays English; the same name with fa is taken from the built-in
  // titles.
  EXPECT_EQ(BackendL10n::docsCategoryName(QStringLiteral("Troubleshoot"), l10n), QStringLiteral("Troubleshoot"));
  EXPECT_EQ(BackendL10n::docsCategoryName(QStringLiteral("Troubleshoot"), l10n, QStringLiteral("fa")),
            QStringLiteral("عیب‌یابی"));

  const QString guidesDescription = QStringLiteral("<Get started with BrelmVPN — setup guides and walkthroughs>");
  EXPECT_EQ(BackendL10n::docsCategoryDescription(QStringLiteral("Guides"), QStringLiteral("x"), l10n, QString()),
            guidesDescription);
  // The category name is not Guides here, so the match comes from the description: trimmed, it
  // begins with the known sentence, and the extra word at the end does not matter.
  EXPECT_EQ(BackendL10n::docsCategoryDescription(QStringLiteral("Start here"), QStringLiteral(" Get started with BrelmVPN fast"),
                                                 l10n, QStringLiteral("de")),
            guidesDescription);
  // The category is known but has no German text, so the description that was sent is kept.
  EXPECT_EQ(BackendL10n::docsCategoryDescription(QStringLiteral("VPN Features"), QStringLiteral("Protocols"), l10n,
                                                 QStringLiteral("de")),
            QStringLiteral("Protocols"));
  EXPECT_EQ(BackendL10n::docsCategoryDescription(QStringLiteral("Services"), QStringLiteral("All of it"), l10n,
                                                 QStringLiteral("ru")),
            QStringLiteral("Все сервисы BrelmVPN в одном месте"));
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx
