/*
 * Runs the referral API wrapper, and the provider on top of it, against a devserver process, and
 * checks both the provider's state and the requests that reached the server. A test signs in
 * through its own rig, scripts an answer for a path where the seeded one won't do, then starts a
 * call and runs it to its end with finish. The order matters: an answer has to be scripted before
 * the call that is to receive it. Request counts show which calls went out and which the provider
 * settled by itself.
 */
#include <QtTest>

#include "devserver_sign_in_stack.h"
#include "features/referral/referral_provider.h"
#include "manual_clock.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::ReferralProvider;
using brelmx::testing::finish;
using Json = nlohmann::json;

namespace {

// The provider is built from the stack's client and the clock, so both are declared before it and
// outlive it. Its copy callback writes into copied through this, which lets a test read what would
// have gone to the clipboard.
struct Rig {
  brelmx::testing::DevserverSignInStack stack;
  brelmx::testing::ManualClock clock{QDateTime::currentDateTimeUtc()};
  QStringList copied;
  ReferralProvider provider{stack.client, clock, QStringLiteral("https://brelm.example"),
                            {[this](const QString& text) { copied << text; }, {}}};

  Rig() { finish(stack.repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password"))); }
  // Counts over the whole request log, whatever the method. The path must match in full, so a
  // count for /referral/leaderboard leaves out /referral/leaderboard/mlm/downline.
  int requestsTo(const std::string& path) const {
    int n = 0;
    for (const auto& entry : stack.server.requests()) n += entry.at("path") == "/api/v1" + path ? 1 : 0;
    return n;
  }
  // Ids start again at 1 on each call, so two scripted pages carry the same ids. The paging test
  // therefore also shows that rows are appended without dropping repeated ids.
  static std::string commissionsOf(int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) list.push_back(Json{{"id", i + 1}, {"level", 1}, {"token_amount", 1.5}});
    return Json{{"commissions", list}}.dump();
  }
};

}  // namespace

// Each test builds a new Rig, so scripted answers, the request log and the once-only flags don't
// carry over from one test to the next.
class ReferralDevserverTest : public QObject {
  Q_OBJECT

 private slots:
  // The answer shapes each call opens: the data object, the whole body, a named list.
  void unwrapTable() {
    Rig rig;
    brelmx::ReferralsApi api(rig.stack.client);
    // The last row has a data field that is a text and not an object; the body is then kept whole.
    const std::pair<std::string, Json> codes[] = {
        {R"({"data":{"code":"AB12"}})", Json{{"code", "AB12"}}},
        {R"({"code":"AB12"})", Json{{"code", "AB12"}}},
        {R"({"data":"x"})", Json{{"data", "x"}}},
    };
    for (const auto& [body, expected] : codes) {
      rig.stack.script("GET", "/referral/code", 200, body);
      // Parsing the dump again gives the test's own Json type, so the two sides compare by content
      // and key order doesn't matter.
      QCOMPARE(Json::parse(finish(api.getReferralCode()).dump()), expected);
    }
    // The named list wins over data: the second row gives 2, not 1. An unknown name or a bare
    // array gives an empty list, not an error.
    const std::pair<std::string, size_t> lists[] = {
        {R"({"data":[{"id":1}]})", 1},
        {R"({"commissions":[{"id":1},{"id":2}],"data":[{"id":3}]})", 2},
        {R"({"items":[{"id":1}]})", 0},
        {R"([{"id":1}])", 0},
    };
    for (const auto& [body, size] : lists) {
      rig.stack.script("GET", "/referral/commissions", 200, body);
      QCOMPARE(finish(api.getCommissions(0)).size(), size);
    }
    // A failed read of the statistics comes back empty, while a failed payout request throws, so
    // the caller can tell that no payout was made.
    rig.stack.script("GET", "/referral/stats", 500, R"({"detail":"down"})");
    QVERIFY(finish(api.getReferralStats()).empty());
    rig.stack.script("POST", "/referral/payouts/request", 500, R"({"detail":"down"})");
    bool threw = false;
    try {
      finish(api.requestPayout(std::nullopt));
    } catch (const std::exception&) {
      threw = true;
    }
    QVERIFY(threw);
  }

  // Rows add up as 50 + 50 + 12 = 112. A full page of 50 leaves hasMoreCommissions set; the page
  // of 12 clears it.
  void pagingStopsAtAShortPage() {
    Rig rig;
    rig.stack.script("GET", "/referral/commissions", 200, Rig::commissionsOf(50), 2);
    finish(rig.provider.loadCommissions());
    QVERIFY(rig.provider.hasMoreCommissions);
    finish(rig.provider.loadCommissions());
    rig.stack.script("GET", "/referral/commissions", 200, Rig::commissionsOf(12));
    finish(rig.provider.loadCommissions());
    QCOMPARE(rig.provider.commissions.size(), 112u);
    QVERIFY(!rig.provider.hasMoreCommissions);
    // With no more pages expected, this fourth load sends nothing, so the count stays at 3.
    finish(rig.provider.loadCommissions());
    QCOMPARE(rig.requestsTo("/referral/commissions"), 3);
  }

  // The seeded history of 120 comes in 50, 100, then 120 rows.
  void theSeededHistoryPagesToTheEnd() {
    Rig rig;
    QList<size_t> sizes;
    // The flag has to be true before anything is loaded, or the loop would never start. The last
    // page brings 20 rows, which ends it.
    while (rig.provider.hasMoreCommissions) {
      finish(rig.provider.loadCommissions());
      sizes << rig.provider.commissions.size();
    }
    QCOMPARE(sizes, (QList<size_t>{50, 100, 120}));
    QVERIFY(rig.provider.commissionsLoaded);
  }

  void loadAllAndTheOnceOnlySections() {
    Rig rig;
    finish(rig.provider.loadAll());
    QVERIFY(rig.provider.referralCode);
    QCOMPARE(rig.provider.levels.size(), 3u);
    QVERIFY(rig.provider.hasConcreteOffer());
    QVERIFY(!rig.provider.isGeoRestricted());
    QCOMPARE(rig.provider.leaderboardPosition->percentile(), QStringLiteral("Top 20.0%"));
    finish(rig.provider.loadDownline());
    QCOMPARE(rig.provider.downline->children.size(), 5u);
    finish(rig.provider.loadEarningsByLevel());
    QCOMPARE(rig.provider.earningsByLevel.size(), 3u);
    finish(rig.provider.loadLeaderboard());
    QCOMPARE(rig.provider.leaderboard.size(), 8u);
    // The second loads of these two sections are answered from what is already held, so each path
    // is counted once.
    finish(rig.provider.loadDownline());
    finish(rig.provider.loadLeaderboard());
    QCOMPARE(rig.requestsTo("/referral/leaderboard"), 1);
    QCOMPARE(rig.requestsTo("/referral/leaderboard/mlm/downline"), 1);
    rig.provider.copyReferralUrl();
    QCOMPARE(rig.copied, QStringList{QStringLiteral("https://brelm.example/ref/") + rig.provider.referralCode->code});
    // A failed statistics load keeps the old statistics; a failed levels load empties the list.
    rig.stack.script("GET", "/referral/stats", 500, "{}");
    rig.stack.script("GET", "/referral/levels", 500, "{}");
    // Unlike those sections, loadAll asks again when called again. The scripted failures must not
    // escape it as an exception, since finish would pass that on and fail the test.
    finish(rig.provider.loadAll());
    QVERIFY(rig.provider.stats);
    QVERIFY(rig.provider.levels.empty());
  }

  // The sheet's address: trimmed, empty asks for the saved wallet, anything else must pass the
  // address rule before a request goes out.
  void thePayoutAddressField() {
    Rig rig;
    finish(rig.provider.loadPayoutSummary());
    QVERIFY(rig.provider.canRequestPayout());
    using Outcome = ReferralProvider::PayoutOutcome;
    // No address rule is set yet, and the address is refused without a request.
    QCOMPARE(finish(rig.provider.requestPayoutFromField(QStringLiteral("0xabc"))), Outcome::addressInvalid);
    QCOMPARE(rig.stack.bodies("/referral/payouts/request").size(), 0u);
    const QString address = QStringLiteral("0x52908400098527886E0F7030069857D2E4169EE7");
    // The rule keeps a reference to address, so address must live as long as the rule is called.
    // It matches the exact text only, so the padded input below passes only if it is trimmed
    // first.
    rig.provider.setAddressRule([&](const QString& a) { return a == address; });
    QCOMPARE(finish(rig.provider.requestPayoutFromField(QStringLiteral("  0xabc "))), Outcome::addressInvalid);
    QCOMPARE(finish(rig.provider.requestPayoutFromField(QStringLiteral("  ") + address + QStringLiteral("\n"))),
             Outcome::requested);
    QCOMPARE(rig.stack.bodies("/referral/payouts/request").back(), (Json{{"wallet_address", address.toStdString()}}));
    QVERIFY(!rig.provider.canRequestPayout());
    // Blank input skips the rule, which would refuse an empty text. The outcome is failed and not
    // addressInvalid because a request did go out, with an empty object as its body, even though
    // canRequestPayout is false by now.
    QCOMPARE(finish(rig.provider.requestPayoutFromField(QStringLiteral("   "))), Outcome::failed);
    QCOMPARE(rig.stack.bodies("/referral/payouts/request").back(), Json::object());
  }
};

BRELM_QTEST_GUILESS_MAIN(ReferralDevserverTest)

#include "referral_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
