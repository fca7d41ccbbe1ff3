/*
 * Checks the plain functions behind the security screens, each called with values and compared by
 * its result, with no screen, provider or server. They cover the dashboard's score and tool
 * routes, number and text formatting, the feed search, icon names and the chat's markup. Two
 * checks form chains: the score is handed on to the tone and the status key, and a tool's route is
 * looked up in the route table. Tones, status keys and icons come back as names, so the exact
 * spelling matters.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "features/security/records/threat_item.h"
#include "features/security/screens/app_scanner_controller.h"
#include "features/security/screens/model_settings_controller.h"
#include "features/security/screens/scam_guard_chat_controller.h"
#include "features/security/screens/security_dashboard_controller.h"
#include "features/security/screens/security_format.h"
#include "features/security/screens/threat_feed_controller.h"
#include "presentation/localization/screen_language.h"
#include "presentation/navigation/app_routes.h"

namespace BRELM_TEST_FILE {

using brelmx::SecurityDashboardController;
using brelmx::SecurityFormat;

namespace {

// Threats take ten points each, at most fifty; Pegasus takes fifty more.
TEST(SecurityScreenLogic, ScoreToneAndStatus) {
  // Tone and status change at different scores: 70 keeps the accent tone but already reads
  // goodProtection, while 60 changes both.
  struct Case {
    int threats;
    bool pegasus;
    int score;
    const char* tone;
    const char* status;
  };
  // Four threats give 100 - 40 = 60. Eight would take 80 but are capped at 50, which leaves 50.
  // Five threats with Pegasus take 50 + 50 and reach 0, and since the cap holds, forty threats
  // cannot push the score below that.
  const Case cases[] = {{0, false, 100, "accent", "excellentProtection"},
                        {1, false, 90, "accent", "excellentProtection"},
                        {3, false, 70, "accent", "goodProtection"},
                        {4, false, 60, "pink", "needsAttentionProtection"},
                        {8, false, 50, "pink", "needsAttentionProtection"},
                        {0, true, 50, "pink", "needsAttentionProtection"},
                        {5, true, 0, "danger", "atRiskActionRequired"},
                        {40, true, 0, "danger", "atRiskActionRequired"}};
  for (const Case& c : cases) {
    const int score = SecurityDashboardController::securityScore(c.threats, c.pegasus);
    EXPECT_EQ(score, c.score) << c.threats << " threats";
    EXPECT_EQ(SecurityDashboardController::toneOf(score), QLatin1String(c.tone)) << score;
    EXPECT_EQ(SecurityDashboardController::statusKey(score), QLatin1String(c.status)) << score;
  }
}

TEST(SecurityScreenLogic, CompactCounts) {
  // Counts below 1000 are written out whole, with no decimal and no letter.
  EXPECT_EQ(SecurityFormat::compactCount(QStringLiteral("en"), 0), QStringLiteral("0"));
  EXPECT_EQ(SecurityFormat::compactCount(QStringLiteral("en"), 999), QStringLiteral("999"));
  EXPECT_EQ(SecurityFormat::compactCount(QStringLiteral("en"), 1000), QStringLiteral("1.0K"));
  EXPECT_EQ(SecurityFormat::compactCount(QStringLiteral("en"), 1500), QStringLiteral("1.5K"));
  // The unit is chosen from the count itself, before rounding: 999,999 is below a million, so it
  // is divided by 1000, and 999.999 rounds to 1000.0K, not to 1.0M.
  EXPECT_EQ(SecurityFormat::compactCount(QStringLiteral("en"), 999'999), QStringLiteral("1000.0K"));
  EXPECT_EQ(SecurityFormat::compactCount(QStringLiteral("en"), 1'000'000), QStringLiteral("1.0M"));
  EXPECT_EQ(SecurityFormat::compactCount(QStringLiteral("en"), 2'345'678), QStringLiteral("2.3M"));
  // Persian digits, and the letter stays.
  EXPECT_EQ(SecurityFormat::compactCount(QStringLiteral("fa"), 1500).right(1), QStringLiteral("K"));
  // A Latin 1 in the result would mean that the digits were left untranslated.
  EXPECT_FALSE(SecurityFormat::compactCount(QStringLiteral("fa"), 1500).contains(QLatin1Char('1')));
}

TEST(SecurityScreenLogic, ShortenedDetail) {
  // Forty characters is the longest text left whole. With 41, the first forty stay and the dots
  // are added after them, so the result is 43 characters long.
  const QString forty(40, QLatin1Char('a'));
  EXPECT_EQ(SecurityFormat::shortened(forty), forty);
  EXPECT_EQ(SecurityFormat::shortened(forty + QLatin1Char('b')), forty + QStringLiteral("..."));
}

// The value, type, source or a tag holds the lower-cased text, untrimmed.
TEST(SecurityScreenLogic, FeedSearchAndTypeIcons) {
  // The fields and the queries mix upper and lower case on purpose: a match such as "EVIL" in
  // "Evil.Example" works only if both sides are compared without regard to case.
  brelmx::ThreatItem item;
  item.value = QStringLiteral("Evil.Example");
  item.type = QStringLiteral("DOMAIN");
  item.source = QStringLiteral("abuse feed");
  item.tags = {QStringLiteral("Phishing")};
  // An empty search text matches, so a cleared search field hides nothing.
  EXPECT_TRUE(brelmx::ThreatFeedController::matches(item, QString()));
  EXPECT_TRUE(brelmx::ThreatFeedController::matches(item, QStringLiteral("EVIL")));
  EXPECT_TRUE(brelmx::ThreatFeedController::matches(item, QStringLiteral("domain")));
  // The only space in the item is in its source, "abuse feed", so that field alone makes this
  // match. Once the source is "abuse", the same query fails.
  EXPECT_TRUE(brelmx::ThreatFeedController::matches(item, QStringLiteral(" ")));
  EXPECT_TRUE(brelmx::ThreatFeedController::matches(item, QStringLiteral("phish")));
  // The leading space counts as part of the query, and no field has a space before "evil";
  // trimming the text would make this match.
  EXPECT_FALSE(brelmx::ThreatFeedController::matches(item, QStringLiteral(" evil")));
  item.source = QStringLiteral("abuse");
  EXPECT_FALSE(brelmx::ThreatFeedController::matches(item, QStringLiteral(" ")));
  EXPECT_EQ(brelmx::ThreatFeedController::typeIcon(QStringLiteral("IP")), QStringLiteral("router"));
  EXPECT_EQ(brelmx::ThreatFeedController::typeIcon(QStringLiteral("cve")), QStringLiteral("shield"));
  EXPECT_EQ(brelmx::ModelSettingsController::modelIcon(QStringLiteral("intent_model")), QStringLiteral("dna"));
  EXPECT_EQ(brelmx::ModelSettingsController::modelIcon(QStringLiteral("other")), QStringLiteral("server"));
}

TEST(SecurityScreenLogic, PermissionPrefixGoesEverywhere) {
  EXPECT_EQ(brelmx::AppScannerController::permissionText(QStringLiteral("android.permission.CAMERA")), QStringLiteral("CAMERA"));
  // The prefix is removed wherever it occurs, not just at the start of the text. A permission with
  // another prefix keeps its full name.
  EXPECT_EQ(brelmx::AppScannerController::permissionText(QStringLiteral("a|android.permission.X|android.permission.Y")),
            QStringLiteral("a|X|Y"));
  EXPECT_EQ(brelmx::AppScannerController::permissionText(QStringLiteral("com.example.READ")), QStringLiteral("com.example.READ"));
}

// Whole-line bold, bold pieces inside a line, a break between lines, and markup in the user's
// text kept as its characters for the screen to escape.
TEST(SecurityScreenLogic, ChatSpans) {
  using brelmx::ScamGuardChatController;
  // Flattens each span to "style:text" and joins them with "|", so one comparison covers the
  // order, the style and the text. A break has no text and shows as "break:".
  auto shown = [](const QString& text) {
    QStringList out;
    for (const QVariant& span : ScamGuardChatController::spans(text)) {
      const QVariantMap map = span.toMap();
      out << map.value(QStringLiteral("style")).toString() + QLatin1Char(':') + map.value(QStringLiteral("text")).toString();
    }
    return out.join(QLatin1Char('|'));
  };
  // Two marks with nothing between them give no span at all, not an empty bold one.
  EXPECT_EQ(shown(QStringLiteral("**")), QString());
  EXPECT_EQ(shown(QStringLiteral("**Word**")), QStringLiteral("bold:Word"));
  // The spaces around the bold piece stay with the plain spans beside it, so the pieces join up
  // without losing a gap.
  EXPECT_EQ(shown(QStringLiteral("a **b** c")), QStringLiteral("plain:a |bold:b|plain: c"));
  EXPECT_EQ(shown(QStringLiteral("one\n<i>two</i>")), QStringLiteral("plain:one|break:|plain:<i>two</i>"));
  EXPECT_EQ(shown(QStringLiteral("**<img src=\"https://t.example/p.png\">**")),
            QStringLiteral("bold:<img src=\"https://t.example/p.png\">"));
}

// A tool's tile opens a screen of the route table; the QR scanner is the one tool not built.
TEST(SecurityDashboard, BuiltToolsOpenRoutesOfTheTable) {
  // The expected routes come from the table itself, so a tool whose route is renamed on one side
  // only fails here, and the message names the tool.
  const QStringList routes = brelmx::AppRoutes::names();
  for (const char* tool : {"smsChecker", "urlChecker", "appScanner", "pegasusCheck", "darkWebMonitor", "digitalFootprint",
                           "threatFeed"}) {
    const QString route = SecurityDashboardController::toolRoute(QString::fromLatin1(tool));
    EXPECT_TRUE(routes.contains(route)) << tool << " -> " << route.toStdString();
  }
  // An empty route marks a tool without a screen; the dashboard answers a tap on that tile with a
  // coming soon message.
  EXPECT_TRUE(SecurityDashboardController::toolRoute(QStringLiteral("qrScanner")).isEmpty());
}

}  // namespace

}  // namespace BRELM_TEST_FILE
