/*
 * Exercises the add-on and credit providers against a signed-in development server, checking both
 * the state they end with and the requests they send. Each test builds its own Rig, so no provider
 * state carries over. A load is run to its end with finish(), after which the provider's getters
 * are read. Canned replies are queued for a method and path before the load that should receive
 * them, and mark() with requestsSince() cuts out the requests of one stretch.
 */
#include <QtTest>

#include "core/utils/clock.h"
#include "features/usage/addon_provider.h"
#include "features/usage/credit_provider.h"
#include "signed_in_devserver.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::AddonProvider;
using brelmx::Clock;
using brelmx::CreditProvider;
using brelmx::testing::finish;

namespace {

// The server comes first because both providers are built from its client, and it has to outlive
// them.
struct Rig {
  brelmx::testing::SignedInDevserver dev;
  AddonProvider addons{dev.stack.client, Clock::current()};
  CreditProvider credits{dev.stack.client, Clock::current()};
};

// The fields are pasted in as raw JSON after a comma, so at least one is needed.
// `"usage_percent":80` gives {"data":{"user_id":2,"usage_percent":80}}.
std::string statusBody(const char* fields) { return std::string(R"({"data":{"user_id":2,)") + fields + "}}"; }

}  // namespace

class UsageProvidersDevserverTest : public QObject {
  Q_OBJECT

 private slots:
  void refreshSendsTheThreeLoadsOnce() {
    Rig rig;
    const auto mark = rig.dev.mark();
    finish(rig.addons.refresh());
    auto lines = rig.dev.requestsSince(mark);
    // Sorted because the test does not care in which order the three loads reach the server, only
    // that each is sent once.
    std::sort(lines.begin(), lines.end());
    QCOMPARE(lines, (std::vector<std::string>{"GET /bandwidth/addons?include_expired=false", "GET /bandwidth/status",
                                              "GET /device-addons/stats"}));
    QVERIFY(rig.addons.bandwidthStatus());
    QVERIFY(rig.addons.deviceStats());
    QCOMPARE(rig.addons.deviceStats()->maxDevices, 5);
    // The seeded expired pack is not asked for; both live ones are active.
    QCOMPARE(rig.addons.addons().size(), 2u);
    QCOMPARE(rig.addons.activeBandwidthAddons().size(), 2u);
    // 46 of 65 GB: below the warning line.
    QVERIFY(!rig.addons.isNearLimit());
    QVERIFY(!rig.addons.isOverLimit());
    QVERIFY(!rig.addons.isLoadingBandwidth());
    QVERIFY(!rig.addons.errorMessage());

    // initialize loads nothing that is held already.
    const auto again = rig.dev.mark();
    finish(rig.addons.initialize());
    QVERIFY(rig.dev.requestsSince(again).empty());
  }

  void aWrongTypeFailsTheStatusAndKeepsTheOldRecord() {
    Rig rig;
    finish(rig.addons.loadBandwidthStatus());
    const auto before = rig.addons.bandwidthStatus();
    QVERIFY(before);
    // The reply has status 200, yet 1.0 is refused where a whole number is expected. A bad field
    // must fail the whole load instead of leaving a half-read record.
    rig.dev.failNext("GET", "/bandwidth/status", 200, statusBody(R"("total_quota_bytes":1.0)"));
    finish(rig.addons.loadBandwidthStatus());
    QCOMPARE(rig.addons.errorMessage().value_or(QString()), QStringLiteral("Failed to load bandwidth status"));
    QVERIFY(rig.addons.bandwidthStatus() == before);
    // Cleared so that the next error can only come from the device load.
    rig.addons.clearError();
    QVERIFY(!rig.addons.errorMessage());
    rig.dev.failNext("GET", "/device-addons/stats", 500, R"({"detail":"down"})");
    finish(rig.addons.loadDeviceStats());
    QCOMPARE(rig.addons.errorMessage().value_or(QString()), QStringLiteral("Failed to load device information"));
    // Nothing was held before this failure, so nothing is held after it, and the limit flag reads
    // false rather than blocking on unknown numbers.
    QVERIFY(!rig.addons.deviceStats());
    QVERIFY(!rig.addons.isDeviceAtLimit());
  }

  void limitFlagsAtTheirBoundaries() {
    struct Case {
      const char* fields;
      bool near;
      bool over;
    };
    // The warning starts at 80 percent inclusive: 79.9 is still below it. "Over" follows the
    // remaining bytes, at zero or less. An unlimited plan switches both flags off, even at 100
    // percent with nothing left.
    const Case cases[] = {
        {R"("usage_percent":80,"remaining_bytes":5)", true, false},
        {R"("usage_percent":79.9,"remaining_bytes":5)", false, false},
        {R"("usage_percent":100,"remaining_bytes":0)", true, true},
        {R"("usage_percent":100,"remaining_bytes":-4)", true, true},
        {R"("usage_percent":100,"remaining_bytes":0,"is_unlimited":true)", false, false},
    };
    Rig rig;
    for (const Case& c : cases) {
      // Despite its name, failNext also serves replies with status 200, which is how each case
      // gets its numbers.
      rig.dev.failNext("GET", "/bandwidth/status", 200, statusBody(c.fields));
      finish(rig.addons.loadBandwidthStatus());
      QVERIFY2(rig.addons.isNearLimit() == c.near, c.fields);
      QVERIFY2(rig.addons.isOverLimit() == c.over, c.fields);
    }
    // Zero free slots alone puts the account at its limit. The reply leaves out the device
    // maximum, which is then read as 1.
    rig.dev.failNext("GET", "/device-addons/stats", 200, R"({"available_slots":0})");
    finish(rig.addons.loadDeviceStats());
    QVERIFY(rig.addons.isDeviceAtLimit());
    QCOMPARE(rig.addons.deviceStats()->maxDevices, 1);
  }

  void balanceReadsTheServiceOnlyPartLeniently() {
    struct Case {
      const char* balance;
      double credits;
      qint64 minutes;
      const char* text;
    };
    // The first column is raw JSON, so a text keeps its quotes. 125.7 credits are cut to 125
    // minutes, that is 2 * 60 + 5. A number inside a text is read, and anything unreadable counts
    // as 0.
    const Case cases[] = {{"125.7", 125.7, 125, "2 hr 5 min"}, {R"("90")", 90, 90, "1 hr 30 min"},
                          {R"("n/a")", 0, 0, "0 min"},        {"0.5", 0.5, 0, "0 min"}};
    Rig rig;
    for (const Case& c : cases) {
      // "balance" is 10 in every reply and must never show up: the credits come from the
      // service-only part.
      rig.dev.failNext("GET", "/tokens/balance", 200,
                       std::string(R"({"data":{"balance":10,"user_id":2,"service_only_balance":)") + c.balance + "}}");
      finish(rig.credits.loadCreditBalance());
      QVERIFY2(rig.credits.creditBalance(), c.balance);
      QCOMPARE(rig.credits.creditBalance()->credits, c.credits);
      QCOMPARE(rig.credits.creditBalance()->vpnMinutes, c.minutes);
      QCOMPARE(rig.credits.creditBalance()->vpnTimeFormatted, QString::fromLatin1(c.text));
    }
    // Here the data is a list and not an object, which is beyond lenient reading: the load fails,
    // and the 0.5 of the last case above stays.
    rig.dev.failNext("GET", "/tokens/balance", 200, R"({"data":[1]})");
    finish(rig.credits.loadCreditBalance());
    QCOMPARE(rig.credits.errorMessage().value_or(QString()), QStringLiteral("Failed to load credit balance"));
    QCOMPARE(rig.credits.creditBalance()->credits, 0.5);
  }

  void historyPagesAppendAndAFilterStartsOver() {
    Rig rig;
    const auto mark = rig.dev.mark();
    // The last argument starts the list afresh. Pages 2 and 3 go without it and are appended: 20 +
    // 20 + 8 = 48.
    finish(rig.credits.loadConsumptionHistory(1, std::nullopt, true));
    QCOMPARE(rig.credits.historyTotalCount(), 48);
    QCOMPARE(rig.credits.consumptionHistory().size(), 20u);
    finish(rig.credits.loadConsumptionHistory(2, std::nullopt));
    finish(rig.credits.loadConsumptionHistory(3, std::nullopt));
    QCOMPARE(rig.credits.consumptionHistory().size(), 48u);
    finish(rig.credits.loadConsumptionHistory(1, QStringLiteral("earn"), true));
    QCOMPARE(rig.credits.historyTotalCount(), 8);
    for (const auto& entry : rig.credits.consumptionHistory()) QCOMPARE(entry.type, QStringLiteral("earn"));
    // No sorting here, since each load is finished before the next begins. Without a filter the
    // address has no type parameter at all.
    QCOMPARE(rig.dev.requestsSince(mark),
             (std::vector<std::string>{"GET /credits/history?page=1&page_size=20", "GET /credits/history?page=2&page_size=20",
                                       "GET /credits/history?page=3&page_size=20",
                                       "GET /credits/history?page=1&page_size=20&type=earn"}));

    rig.dev.failNext("GET", "/credits/history", 500, R"({"detail":"down"})");
    // A restart that fails leaves an empty list and a count of 0, not the rows of the earlier
    // filter. The balance, by contrast, keeps its old value on failure.
    finish(rig.credits.loadConsumptionHistory(1, std::nullopt, true));
    QVERIFY(rig.credits.consumptionHistory().empty());
    QCOMPARE(rig.credits.historyTotalCount(), 0);
    QVERIFY(!rig.credits.isLoadingHistory());
  }

  // A page asked for before the filter changed is dropped when it comes: the list, its count and
  // the loading flag are the new filter's.
  void aPageOfTheOldFilterAnsweringLateIsDropped() {
    Rig rig;
    finish(rig.credits.loadConsumptionHistory(1, std::nullopt, true));
    // An empty page with a total of 99 cannot be mistaken for the filter's 8 entries, so if it
    // were applied the checks below would show it.
    rig.dev.failNext("GET", "/credits/history", 200, R"({"data":{"content":[],"total_elements":99}})", 1, 800);
    brelmx::testing::Running<bool> stale(brelmx::testing::asBool(rig.credits.loadConsumptionHistory(2, std::nullopt)));
    // Lets the page 2 request go out and take the canned reply first; otherwise the filtered load,
    // which asks the same path, could get it.
    QTest::qWait(100);
    finish(rig.credits.loadConsumptionHistory(1, QStringLiteral("earn"), true));
    QVERIFY(!rig.credits.isLoadingHistory());
    // The old page has to arrive before the checks that follow, or they would pass without having
    // tested anything.
    QVERIFY(stale.wait());
    QCOMPARE(rig.credits.historyTotalCount(), 8);
    QCOMPARE(rig.credits.consumptionHistory().size(), 8u);
    for (const auto& entry : rig.credits.consumptionHistory()) QCOMPARE(entry.type, QStringLiteral("earn"));
    QVERIFY(!rig.credits.isLoadingHistory());
  }
};

BRELM_QTEST_GUILESS_MAIN(UsageProvidersDevserverTest)

#include "usage_providers_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
