/*
 * Drives the dark web controller with a hand-advanced clock and checks the texts, colours and
 * cards it offers for display. A check takes three seconds of clock time, two under the first
 * message and one under the second, before a sample result replaces them. That result is computed
 * from the address text, so the tests search for an address with the wanted number of breaches
 * instead of faking a database.
 */
#include "features/security_tools/dark_web/dark_web_monitor_controller.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "features/security_tools/dark_web/breach_view.h"
#include "manual_clock.h"
#include "qstring_printer.h"

namespace brelmx::security_tools {
namespace BRELM_TEST_FILE {

using namespace std::chrono_literals;

// The first address of the form "user<n>@example.com" whose made-up outcome has `count` breaches.
QString addressWith(qsizetype count) {
  // The search has no upper bound, so ask for a count that does occur: 0, 2 or 3. With a count of
  // 1 it would not stop at a result, since outcomes of that size are not produced for these
  // addresses.
  for (int n = 0;; ++n) {
    const QString address = QStringLiteral("user%1@example.com").arg(n);
    if (DarkWebMonitorModel::outcomeFor(address).size() == count) return address;
  }
}

class DarkWebMonitorControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { controller.setLanguage(QStringLiteral("en")); }
  void runCheck(const QString& address) {
    controller.check(address);
    // Covers both waits of a check, 2 s and 1 s, so the result is in place when this returns.
    clock.advance(3s);
  }
  // Declared before the controller, which is built on it and, by reverse order of destruction, is
  // gone before the clock is.
  testing::ManualClock clock;
  DarkWebMonitorController controller{clock};
};

// The hero card's title, subtitle and tone before, during and after checks with and without breaches.
TEST_F(DarkWebMonitorControllerTest, HeroFollowsTheChecks) {
  EXPECT_EQ(controller.heroTitle(), QStringLiteral("Monitor Your Data"));
  EXPECT_EQ(controller.heroTone(), QStringLiteral("pink"));
  EXPECT_TRUE(controller.showsInfoSection());

  // The spy records signals from its construction on, so it has to exist before the check starts.
  const QSignalSpy finished(&controller, &DarkWebMonitorController::checkFinished);
  controller.check(addressWith(0));
  EXPECT_EQ(controller.heroTitle(), QStringLiteral("Scanning dark web databases..."));
  EXPECT_EQ(controller.heroSubtitle(), QStringLiteral("Please wait..."));
  EXPECT_EQ(controller.checkButtonText(), QStringLiteral("Scanning..."));
  EXPECT_FALSE(controller.showsInfoSection()) << "hidden while the first check runs";
  clock.advance(2s);
  EXPECT_EQ(controller.heroTitle(), QStringLiteral("Checking breach records..."));
  clock.advance(1s);
  EXPECT_EQ(finished.count(), 1);
  // Made from the address: a sample, never a statement about the user's address.
  EXPECT_EQ(controller.heroTitle(), QStringLiteral("Sample result: No Breaches Detected"));
  EXPECT_EQ(controller.heroSubtitle(), QStringLiteral("Your address was not looked up in any breach database"));
  EXPECT_EQ(controller.heroTone(), QStringLiteral("success"));
  EXPECT_FALSE(controller.showsBreaches());
  EXPECT_FALSE(controller.showsInfoSection()) << "gone for good after the first check";

  controller.check(addressWith(3));
  EXPECT_EQ(controller.heroTone(), QStringLiteral("success")) << "a running check keeps the shown colour";
  clock.advance(3s);
  EXPECT_EQ(controller.heroTitle(), QStringLiteral("Sample result: 3 Breaches Found"));
  EXPECT_EQ(controller.heroSubtitle(), QStringLiteral("In a real check, this would mean your data may be at risk"));
  EXPECT_EQ(controller.heroTone(), QStringLiteral("danger"));
  EXPECT_EQ(controller.resultsTitle(), QStringLiteral("Sample result: Breaches Found (3)"));
  EXPECT_EQ(controller.checkButtonText(), QStringLiteral("Check Now"));
}

// The breach cards: unpadded month and year, upper-cased severity and its colour.
TEST_F(DarkWebMonitorControllerTest, BreachCards) {
  runCheck(addressWith(3));
  const QVariantList cards = controller.breaches();
  ASSERT_EQ(cards.size(), 3);
  const QStringList dates{QStringLiteral("6/2021"), QStringLiteral("10/2013"), QStringLiteral("7/2012")};
  const QStringList severities{QStringLiteral("HIGH"), QStringLiteral("CRITICAL"), QStringLiteral("HIGH")};
  for (int i = 0; i < 3; ++i) {
    // Both HIGH and CRITICAL give the danger tone. The dates show the missing zero padding: June
    // 2021 is 6/2021, not 06/2021.
    const auto card = cards.at(i).value<BreachView>();
    EXPECT_EQ(card.date, dates.at(i));
    EXPECT_EQ(card.dateLine, QStringLiteral("Breach Date: ") + dates.at(i));
    EXPECT_EQ(card.severity, severities.at(i));
    EXPECT_EQ(card.tone, QStringLiteral("danger"));
  }
  // The extra parentheses keep the preprocessor from splitting the braced list into several macro
  // arguments at its commas.
  EXPECT_EQ(cards.at(1).value<BreachView>().dataTypes,
            (QStringList{QStringLiteral("Email"), QStringLiteral("Password Hash"), QStringLiteral("Username")}));
  // Matching is case-sensitive, so a tone has to be taken from the lower-case severity, not from
  // the upper-cased text on the card.
  EXPECT_EQ(DarkWebMonitorController::severityTone(QStringLiteral("medium")), QStringLiteral("pink"));
  EXPECT_EQ(DarkWebMonitorController::severityTone(QStringLiteral("High")), QStringLiteral("pink"))
      << "only the exact lower-case words are alarming";
}

// Monitored addresses: each text once, in the order of its first check; counts in the language's digits.
TEST_F(DarkWebMonitorControllerTest, MonitoredAddresses) {
  const QString a = addressWith(2);
  runCheck(a);
  // The leading space is not trimmed, so this counts as a second address with an outcome of its
  // own.
  runCheck(QStringLiteral(" ") + a);
  // Adds no third entry, but makes the latest result that of `a` again, which is why the title
  // below can rely on 2 breaches.
  runCheck(a);
  EXPECT_EQ(controller.monitoredEmails(), (QStringList{a, QStringLiteral(" ") + a}));
  EXPECT_EQ(controller.monitoredTitle(), QStringLiteral("Monitored Emails (2)"));
  controller.removeMonitored(a);
  EXPECT_EQ(controller.monitoredEmails(), QStringList{QStringLiteral(" ") + a});
  EXPECT_EQ(controller.heroTitle(), QStringLiteral("Sample result: 2 Breaches Found")) << "removal leaves the results";

  // No new check is run: the texts already on display must follow the language, with U+06F2 for
  // the 2 breaches and U+06F1 for the one address left.
  controller.setLanguage(QStringLiteral("fa"));
  EXPECT_TRUE(controller.heroTitle().contains(QChar(0x06F2))) << controller.heroTitle().toStdString();
  EXPECT_TRUE(controller.monitoredTitle().contains(QChar(0x06F1)));
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx::security_tools
