/*
 * Tests the dark web model in two parts. The static outcome function must map an address to the
 * same breaches on every call, with fixed shares of 0, 2 and 3 breaches. The timed check then
 * passes through its two waits, publishes that same outcome and records the address as monitored.
 */
#include "features/security_tools/dark_web/dark_web_monitor_model.h"

#include <gtest/gtest.h>

#include "manual_clock.h"
#include "presentation/localization/app_message_lookup.h"
#include "qstring_printer.h"

namespace brelmx::security_tools {
namespace BRELM_TEST_FILE {

using namespace std::chrono_literals;

QStringList names(const QList<BreachResult>& breaches) {
  QStringList out;
  for (const BreachResult& b : breaches) out.append(b.name);
  return out;
}

TEST(DarkWebMonitorModel, GoldenOutcomes) {
  // Fixed here so that every build and every process must give the same outcome.
  const QList<QPair<QString, QStringList>> golden{
      {"alice@example.com", {"LinkedIn", "Adobe", "Dropbox"}},
      {"heidi@example.com", {"LinkedIn", "Adobe"}},
      {"dave@example.net", {}},
      {"ivan@example.com", {}},
      {"Alice@example.com", {"LinkedIn", "Adobe", "Dropbox"}},
  };
  // A hash seeded per process would break these values between runs. The order of the names counts
  // too, since whole lists are compared.
  for (const auto& [email, expected] : golden) {
    EXPECT_EQ(names(DarkWebMonitorModel::outcomeFor(email)), expected) << email.toStdString();
    EXPECT_EQ(DarkWebMonitorModel::outcomeFor(email), DarkWebMonitorModel::outcomeFor(email));
  }
}

TEST(DarkWebMonitorModel, OutcomeShares) {
  int none = 0;
  int three = 0;
  for (int i = 0; i < 2000; ++i) {
    const qsizetype n = DarkWebMonitorModel::outcomeFor(QStringLiteral("user%1@example.com").arg(i)).size();
    ASSERT_TRUE(n == 0 || n == 2 || n == 3);
    none += n == 0 ? 1 : 0;
    three += n == 3 ? 1 : 0;
  }
  // Tolerance of 0.05 on 2000 addresses accepts about 500 to 700 without breaches and 600 to 800
  // with three. The addresses are fixed, so the figures do not vary from run to run.
  EXPECT_NEAR(none / 2000.0, 0.30, 0.05);
  EXPECT_NEAR(three / 2000.0, 0.35, 0.05);
}

class DarkWebMonitorModelTest : public ::testing::Test {
 protected:
  AppMessageLookup messages{QStringLiteral("en")};
  testing::ManualClock clock;
  DarkWebMonitorModel model{messages, clock};
};

TEST_F(DarkWebMonitorModelTest, CheckRunsTwoWaitsAndMonitorsOnce) {
  // Text without an @ and empty text are dropped before any scan starts.
  model.checkEmail(QStringLiteral("no-at-sign"));
  model.checkEmail(QString());
  EXPECT_FALSE(model.scanning());
  int finished = 0;
  QObject::connect(&model, &DarkWebMonitorModel::checkFinished, [&] { ++finished; });
  const QString email = QStringLiteral("alice@example.com");
  model.checkEmail(email);
  EXPECT_EQ(model.status(), QStringLiteral("Scanning dark web databases..."));
  clock.advance(2s);
  EXPECT_EQ(model.status(), QStringLiteral("Checking breach records..."));
  model.checkEmail(QStringLiteral("other@example.com"));  // ignored while one runs
  clock.advance(1s);
  EXPECT_FALSE(model.scanning());
  EXPECT_TRUE(model.hasSearched());
  // One signal, together with the breaches and the single monitored address below, shows that the
  // second request was dropped and not queued.
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(model.breaches(), DarkWebMonitorModel::outcomeFor(email));
  EXPECT_EQ(model.monitoredEmails(), QStringList{email});

  model.checkEmail(email);
  clock.advance(3s);
  EXPECT_EQ(model.monitoredEmails(), QStringList{email});
  // Monitoring and results are separate: removing the address leaves the breaches of the last
  // check in place.
  model.removeMonitoredEmail(email);
  EXPECT_TRUE(model.monitoredEmails().isEmpty());
  EXPECT_EQ(model.breaches(), DarkWebMonitorModel::outcomeFor(email));
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx::security_tools
