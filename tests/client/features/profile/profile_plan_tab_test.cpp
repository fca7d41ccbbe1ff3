/*
 * Feeds hand-made plan names, dates, counts and balances to ProfilePlanTab's static functions and
 * compares the texts, colours and card maps they return. No tab object, server or event loop takes
 * part, since the language, the current time and the figures are all passed in as arguments. The
 * table-driven tests pair a _data slot, which lists the rows, with a slot of the same name that
 * runs once per row. The cards come back as QVariantMap, so the checks depend on key names and on
 * the order of the chips.
 */
#include <QtTest>

#include "app_localizations.h"
#include "features/profile/screens/profile_plan_tab.h"
#include "features/usage/records/credit_balance.h"
#include "features/usage/records/user_bandwidth.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::CreditBalance;
using brelmx::CreditWarningLevel;
using brelmx::ProfilePlanTab;

// The Current plan tab's rules: plan titles, days-left bands, the device, data and VPN-time
// cards, on a fixed clock.
class ProfilePlanTabTest : public QObject {
  Q_OBJECT

  std::unique_ptr<brelmx::l10n::AppLocalizations> m_en = brelmx::l10n::lookupAppLocalizations(QStringLiteral("en"));
  // The English texts are looked up once per test object and lent out by reference, so the result
  // must not outlive the object.
  const brelmx::l10n::AppLocalizations& en() const { return *m_en; }

 private slots:
  // Matching ignores case and goes by words in the name: "Family" gives Ultimate and "Annual"
  // gives Yearly. An empty name counts as Free.
  void planTitles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::newRow("empty") << "" << "Free";
    QTest::newRow("free") << "Free" << "Free";
    QTest::newRow("token based") << "Token_Based Plan" << "Free";
    QTest::newRow("premium") << "premium" << "Premium";
    QTest::newRow("monthly") << "Premium Monthly" << "Premium (Monthly)";
    QTest::newRow("family annual") << "Family Annual" << "Ultimate (Yearly)";
    QTest::newRow("basic yearly") << "Basic Yearly" << "Basic (Yearly)";
    // An unrecognised name comes back whole: the "Yearly" in it is not rewritten to "(Yearly)"
    // when the plan itself is unknown.
    QTest::newRow("unknown") << "Gold Yearly" << "Gold Yearly";
  }
  void planTitles() {
    QFETCH(QString, name);
    QFETCH(QString, title);
    QCOMPARE(ProfilePlanTab::localizedPlanName(name, en()), title);
  }

  // Takes backend-style identifiers in either case, and a billing suffix such as _MONTHLY does not
  // stop a plan from being free.
  void freePlans() {
    for (const char* name : {"ad_supported", "AD_SUPPORTED_MONTHLY", "free", "token_based"}) {
      // The name is passed as the failure message because a loop, unlike data rows, would not show
      // which plan failed.
      QVERIFY2(ProfilePlanTab::isFreePlan(QLatin1String(name)), name);
    }
    QVERIFY(!ProfilePlanTab::isFreePlan(QStringLiteral("premium_monthly")));
  }

  // The values are wrapped in qint64 because Qt Test requires the streamed type to match the
  // column's type exactly; a plain int would abort the test.
  void daysLeftBands_data() {
    QTest::addColumn<qint64>("hours");
    QTest::addColumn<qint64>("days");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QString>("card");
    QTest::newRow("23 h") << qint64(23) << qint64(0) << "Expires today" << "pink" << "red";
    // Part days are cut towards zero: -30 h is -1.25 days and becomes -1, where rounding down
    // would give -2 and "Expired 2 days ago".
    QTest::newRow("30 h ago") << qint64(-30) << qint64(-1) << "Expired 1 day ago" << "red" << "red";
    QTest::newRow("one day") << qint64(24) << qint64(1) << "1 day" << "pink" << "red";
    QTest::newRow("a week") << qint64(7 * 24) << qint64(7) << "7 days" << "lime" << "red";
    // The two colour scales differ on purpose of the same day count: 30 days is already lime in
    // the details but still pink on the card, which turns neutral at 31.
    QTest::newRow("30 days") << qint64(30 * 24) << qint64(30) << "30 days" << "lime" << "pink";
    QTest::newRow("31 days") << qint64(31 * 24 + 1) << qint64(31) << "31 days" << "lime" << "neutral";
  }
  void daysLeftBands() {
    QFETCH(qint64, hours);
    QFETCH(qint64, days);
    QFETCH(QString, text);
    QFETCH(QString, details);
    QFETCH(QString, card);
    const QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-01T12:00:00Z"), Qt::ISODate);
    // The expiry is built from the same fixed instant, so a row's hours are the exact distance and
    // the run's date has no effect.
    QCOMPARE(ProfilePlanTab::daysLeft(now.addSecs(hours * 3600), now), days);
    QCOMPARE(ProfilePlanTab::daysLeftText(days, en(), QStringLiteral("en")), text);
    QCOMPARE(ProfilePlanTab::expiryColour(days), details);
    QCOMPARE(ProfilePlanTab::remainingColour(days), card);
  }

  void deviceCard_data() {
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("max");
    QTest::addColumn<QString>("accent");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("openSlots");
    QTest::addColumn<double>("fill");
    QTest::newRow("2 of 5") << qint64(2) << qint64(5) << "lime" << "devices" << "Devices linked to your account"
                            << "3 slots" << 0.4;
    // One free slot triggers the warning: 5 - 4 = 1 gives pink, the danger icon and the singular
    // "1 slot", with the ring at 4 / 5 = 0.8.
    QTest::newRow("4 of 5") << qint64(4) << qint64(5) << "pink" << "danger" << "Almost at device limit" << "1 slot"
                            << 0.8;
    QTest::newRow("5 of 5") << qint64(5) << qint64(5) << "red" << "devices" << "Maximum devices registered"
                            << "0 slots" << 1.0;
    // Over the limit the fill stops at 1.0, while the slot count is not clamped and shows 5 - 6 =
    // -1.
    QTest::newRow("6 of 5") << qint64(6) << qint64(5) << "red" << "devices" << "Maximum devices registered"
                            << "-1 slot" << 1.0;
    // A maximum of zero counts as full, yet the fill is 0.0, so the ratio 0 / 0 must not reach the
    // card.
    QTest::newRow("0 of 0") << qint64(0) << qint64(0) << "red" << "devices" << "Maximum devices registered"
                            << "0 slots" << 0.0;
  }
  void deviceCard() {
    QFETCH(qint64, count);
    QFETCH(qint64, max);
    QFETCH(QString, accent);
    QFETCH(QString, icon);
    QFETCH(QString, line);
    QFETCH(QString, openSlots);
    QFETCH(double, fill);
    const QVariantMap card = ProfilePlanTab::deviceCard(count, max, en(), QStringLiteral("en"));
    QCOMPARE(card.value("accent").toString(), accent);
    QCOMPARE(card.value("icon").toString(), QStringLiteral("assets/icons/%1.svg").arg(icon));
    QCOMPARE(card.value("line").toString(), line);
    // The open slots are read from the second chip, so reordering the chips breaks this check.
    QCOMPARE(card.value("chips").toList()[1].toMap().value("text").toString(), openSlots);
    QCOMPARE(card.value("fill").toDouble(), fill);
  }

  void bandwidthCard() {
    brelmx::UserBandwidth low;
    low.totalQuotaGb = 5;
    low.usedGb = 4;
    low.remainingGb = 1;
    low.usagePercent = 80;
    QVariantMap card = ProfilePlanTab::bandwidthCard(low, false, true, en(), QStringLiteral("en"));
    QCOMPARE(card.value("accent").toString(), QStringLiteral("pink"));
    QCOMPARE(card.value("line").toString(), QStringLiteral("Running low on data"));
    QCOMPARE(card.value("centre").toString(), QStringLiteral("1.0"));
    // The ring shows what is left, not what is used: 1 of 5 GB gives 0.2 at 80 percent usage.
    QCOMPARE(card.value("fill").toDouble(), 0.2);
    QCOMPARE(card.value("chips").toList()[0].toMap().value("text").toString(), QStringLiteral("4.0 used"));
    QCOMPARE(card.value("chips").toList()[1].toMap().value("text").toString(), QStringLiteral("5 total"));
    // Large amounts lose their decimals by cutting, not rounding: 150.7 reads "150", while 1 above
    // kept its decimal as "1.0".
    low.remainingGb = 150.7;
    QCOMPARE(ProfilePlanTab::bandwidthCard(low, false, true, en(), "en").value("centre").toString(), QStringLiteral("150"));
    // Digits follow the language too, so both the Persian texts and the "fa" code are passed.
    QCOMPARE(ProfilePlanTab::bandwidthCard(low, false, true, *brelmx::l10n::lookupAppLocalizations("fa"), "fa")
                 .value("centre").toString(),
             QStringLiteral("۱۵۰"));
    // An unlimited plan shows a full ring and a single chip, in place of the used and total pair.
    brelmx::UserBandwidth unlimited;
    unlimited.isUnlimited = true;
    card = ProfilePlanTab::bandwidthCard(unlimited, false, false, en(), QStringLiteral("en"));
    QCOMPARE(card.value("fill").toDouble(), 1.0);
    QCOMPARE(card.value("line").toString(), QStringLiteral("Unlimited high-speed data"));
    QCOMPARE(card.value("chips").toList().size(), 1);
  }

  // Boundaries are tested on both sides: 6 is fine, 5 is low, 1 is critical and 0 is depleted.
  void vpnTimeLevels() {
    const auto balance = [](double credits, qint64 minutes, const char* text = "") {
      CreditBalance b;
      b.credits = credits;
      b.vpnMinutes = minutes;
      b.vpnTimeFormatted = QLatin1String(text);
      return std::optional<CreditBalance>(b);
    };
    QCOMPARE(ProfilePlanTab::warningLevel(balance(6, 6)), CreditWarningLevel::none);
    QCOMPARE(ProfilePlanTab::warningLevel(balance(5, 5)), CreditWarningLevel::low);
    QCOMPARE(ProfilePlanTab::warningLevel(balance(1, 1)), CreditWarningLevel::critical);
    // Half a credit with zero minutes is still critical, so depletion is not decided by the
    // minutes alone.
    QCOMPARE(ProfilePlanTab::warningLevel(balance(0.5, 0)), CreditWarningLevel::critical);
    QCOMPARE(ProfilePlanTab::warningLevel(balance(0, 0)), CreditWarningLevel::depleted);
    QCOMPARE(ProfilePlanTab::warningLevel(std::nullopt), CreditWarningLevel::depleted);

    // The formatted text is empty here, so the centre comes from the minutes: 125 = 2 × 60 + 5,
    // split into "2h" and a smaller "5m".
    QVariantMap card = ProfilePlanTab::vpnTimeCard(balance(125, 125), 3, en(), QStringLiteral("en"));
    QCOMPARE(card.value("centre").toString(), QStringLiteral("2h"));
    QCOMPARE(card.value("centreSmall").toString(), QStringLiteral("5m"));
    QCOMPARE(card.value("button").toString(), QStringLiteral("Watch Ad for +3m VPN"));
    QCOMPARE(card.value("chips").toList()[0].toMap().value("text").toString(), QStringLiteral("+3 min/ad"));
    card = ProfilePlanTab::vpnTimeCard(balance(59, 59, "59m"), 3, en(), QStringLiteral("en"));
    QCOMPARE(card.value("centre").toString(), QStringLiteral("59m"));
    // A missing balance is shown as a depleted one, not as an empty card.
    card = ProfilePlanTab::vpnTimeCard(std::nullopt, std::nullopt, en(), QStringLiteral("en"));
    QCOMPARE(card.value("centre").toString(), QStringLiteral("0m"));
    QCOMPARE(card.value("title").toString(), QStringLiteral("Time Depleted"));
    QCOMPARE(card.value("button").toString(), QStringLiteral("Watch Ad to Connect"));
    // Without an ad manager no reward is promised.
    QCOMPARE(card.value("chips").toList().size(), 1);
  }

  // The wait text is used when the first argument is true, even with 5 ads left. Otherwise 0
  // remaining means the daily limit, and any left, such as 3, gives the general refusal.
  void adRefusals() {
    QCOMPARE(ProfilePlanTab::adRefusal(true, QStringLiteral("2m"), 5, en()),
             QStringLiteral("Please wait 2m before watching another ad"));
    QCOMPARE(ProfilePlanTab::adRefusal(false, QString(), 0, en()),
             QStringLiteral("Daily ad limit reached. Try again tomorrow!"));
    QCOMPARE(ProfilePlanTab::adRefusal(false, QString(), 3, en()), QStringLiteral("Ad not available right now"));
  }
};

BRELM_QTEST_GUILESS_MAIN(ProfilePlanTabTest)

#include "profile_plan_tab_test.moc"

}  // namespace BRELM_TEST_FILE
