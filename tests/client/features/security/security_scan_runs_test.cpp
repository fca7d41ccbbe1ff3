/*
 * Runs the Pegasus, spyware and app scan controllers from start to finish or to an early close,
 * with no screen, against a devserver. Two kinds of time are in play: the steps wait on the manual
 * clock and move only with advance(), while requests and replies take real time and need the event
 * loop, hence qWaitFor and qWait. Where requests are counted, lastSeq() is noted before the start
 * so that only later ones count. Destroying a controller stands for closing its screen.
 */
#include <QtTest>

#include <memory>

#include "features/security/app_security_provider.h"
#include "features/security/screens/app_scanner_controller.h"
#include "features/security/screens/pegasus_check_controller.h"
#include "features/security/screens/spyware_scan_controller.h"
#include "manual_clock.h"
#include "security_devserver.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::PegasusCheckController;
using brelmx::SpywareScanController;
using brelmx::testing::ManualClock;
using brelmx::testing::SecurityDevserver;
using std::chrono::milliseconds;

namespace {

// A signed-in service, the client's clock under the test's hand and the app-security state.
struct ScanRig {
  ScanRig() { guard.signIn(); }
  // Must stay ahead of provider, which is built from guard.client: members are constructed in this
  // order and destroyed in reverse, so the service is still there when the provider goes.
  SecurityDevserver guard;
  ManualClock clock;
  brelmx::AppSecurityProvider provider{guard.client};
};

}  // namespace

// Each slot builds its own ScanRig, so no clock time, scripted reply or logged request carries
// over to the next. The controllers are created after the rig and therefore go before the clock
// and provider they were given.
class SecurityScanRunsTest : public QObject {
  Q_OBJECT

 private slots:
  // Five steps of 800 ms on the client's clock, and only then the one request.
  void stepsComeBeforeTheRequest() {
    ScanRig rig;
    SecurityDevserver& guard = rig.guard;
    ManualClock& clock = rig.clock;
    brelmx::AppSecurityProvider& provider = rig.provider;
    PegasusCheckController run(provider, clock);
    const std::uint64_t since = guard.lastSeq();
    run.startScan();
    QVERIFY(run.isScanning());
    QCOMPARE(run.scanStatusKey(), QStringLiteral("initializingScanStatus"));
    // The last step stops at 95: the rest of the bar waits for the reply.
    const std::vector<int> percents = {20, 40, 60, 80, 95};
    for (int percent : percents) {
      // Checked ahead of every step, the fifth included, so a request sent before the last step
      // would be caught.
      QVERIFY(guard.requestsTo("/app/pegasus-check", since).empty());
      // One millisecond short of the step the old value must still stand: at 799 ms the progress
      // is below 20, at 800 ms it is 20.
      clock.advance(milliseconds(799));
      QVERIFY(run.scanProgress() < percent);
      clock.advance(milliseconds(1));
      QCOMPARE(run.scanProgress(), percent);
    }
    QCOMPARE(run.scanStatusKey(), QStringLiteral("generatingReportProgress"));
    // The reply arrives in real time, so the clock is left alone here and the event loop is run
    // for up to ten seconds.
    QVERIFY(QTest::qWaitFor([&] { return run.scanProgress() == 100; }, 10000));
    QCOMPARE(guard.requestsTo("/app/pegasus-check", since).size(), 1u);
    const auto body = nlohmann::json::parse(guard.requestsTo("/app/pegasus-check", since)[0].at("body").get<std::string>());
    QCOMPARE(body.at("device_info").at("model").get<std::string>(), std::string("Pixel 7"));
    // A full bar is not yet the end: the run stays in scanning until kCompleteHold has passed on
    // the manual clock.
    QVERIFY(run.isScanning());
    clock.advance(PegasusCheckController::kCompleteHold);
    QVERIFY(!run.isScanning());
    QVERIFY(provider.pegasusResult());
    QVERIFY(run.isDemonstration());
  }

  // Closing the screen during a step ends the run: nothing is ever sent.
  void closingDuringAStepSendsNothing() {
    ScanRig rig;
    SecurityDevserver& guard = rig.guard;
    ManualClock& clock = rig.clock;
    brelmx::AppSecurityProvider& provider = rig.provider;
    auto run = std::make_unique<PegasusCheckController>(provider, clock);
    const std::uint64_t since = guard.lastSeq();
    run->startScan();
    // Two whole steps take 1600 ms, so this lands 400 ms into the third, with a step still pending
    // when the controller goes.
    clock.advance(milliseconds(2000));
    QCOMPARE(run->scanProgress(), 40);
    run.reset();
    // More clock time than the remaining steps need, so a step that outlived the controller would
    // fire now. The real wait after it gives a stray request time to arrive.
    clock.advance(milliseconds(10000));
    QTest::qWait(300);
    QVERIFY(guard.requestsTo("/app/pegasus-check", since).empty());
    QVERIFY(!provider.isCheckingPegasus());
  }

  // Closing it while the request is out lets the provider keep the reply.
  void closingDuringTheRequestKeepsTheVerdict() {
    ScanRig rig;
    SecurityDevserver& guard = rig.guard;
    ManualClock& clock = rig.clock;
    brelmx::AppSecurityProvider& provider = rig.provider;
    guard.script("POST", "/app/pegasus-check", 200, R"({"is_pegasus_detected":true,"risk_score":91})", 1, 500);
    auto run = std::make_unique<PegasusCheckController>(provider, clock);
    run->startScan();
    clock.advance(milliseconds(4000));
    // Confirms that the request is out before the controller goes; otherwise this would only
    // repeat the close during a step.
    QVERIFY(provider.isCheckingPegasus());
    run.reset();
    QVERIFY(QTest::qWaitFor([&] { return !provider.isCheckingPegasus(); }, 10000));
    // The result may be unset, so it is tested before it is dereferenced.
    QVERIFY(provider.pegasusResult() && provider.pegasusResult()->isPegasusDetected);
  }

  // Six phases of 1500 ms: after the third the progress reads 50 %; the check follows them.
  void spywarePhasesThenTheCheck() {
    ScanRig rig;
    SecurityDevserver& guard = rig.guard;
    ManualClock& clock = rig.clock;
    brelmx::AppSecurityProvider& provider = rig.provider;
    SpywareScanController run(provider, clock);
    const std::uint64_t since = guard.lastSeq();
    run.startScan();
    QCOMPARE(run.statusKey(), QStringLiteral("analyzingSystemServices"));
    // Three of six phases are 4500 ms, and 3 / 6 gives the 0.5 below.
    clock.advance(SpywareScanController::kPhaseDelay * 3);
    QCOMPARE(run.progress(), 0.5);
    QCOMPARE(run.currentPhase(), 3);
    QCOMPARE(run.statusKey(), QStringLiteral("detectingSuspiciousBehaviors"));
    QVERIFY(guard.requestsTo("/app/stalkerware-check", since).empty());
    clock.advance(SpywareScanController::kPhaseDelay * 3);
    QVERIFY(QTest::qWaitFor([&] { return !run.isScanning(); }, 10000));
    QCOMPARE(run.statusKey(), QStringLiteral("scanCompleteStatus"));
    const auto sent = guard.requestsTo("/app/stalkerware-check", since);
    QCOMPARE(sent.size(), 1u);
    QCOMPARE(nlohmann::json::parse(sent[0].at("body").get<std::string>()).at("installed_packages").size(), 8u);
    // With no scripted reply, the devserver's own answer reports none of the eight packages.
    QVERIFY(provider.detected().empty());
  }

  // Closing the screen during the third phase: no request at all.
  void closingTheSpywareScanSendsNothing() {
    ScanRig rig;
    SecurityDevserver& guard = rig.guard;
    ManualClock& clock = rig.clock;
    brelmx::AppSecurityProvider& provider = rig.provider;
    auto run = std::make_unique<SpywareScanController>(provider, clock);
    const std::uint64_t since = guard.lastSeq();
    run->startScan();
    // 2 * 1500 + 700 = 3700 ms, inside the third phase, which would end at 4500 ms.
    clock.advance(SpywareScanController::kPhaseDelay * 2 + milliseconds(700));
    run.reset();
    clock.advance(milliseconds(20000));
    QTest::qWait(300);
    QVERIFY(guard.requestsTo("/app/stalkerware-check", since).empty());
  }

  // 15 sample apps at 150 ms each, then one analysis; closing mid-run sends nothing.
  void appScanStepsThenOneRequest() {
    ScanRig rig;
    auto run = std::make_unique<brelmx::AppScannerController>(rig.provider, rig.clock);
    const std::uint64_t since = rig.guard.lastSeq();
    run->startScan();
    QCOMPARE(run->totalApps(), 15);
    // 3 * 150 = 450 ms scans three apps, and 3 / 15 gives a progress of 0.2. The twelve steps
    // further down complete the fifteen.
    rig.clock.advance(brelmx::AppScannerController::kStepDelay * 3);
    QCOMPARE(run->scannedApps(), 3);
    QCOMPARE(run->currentApp(), QStringLiteral("Facebook"));
    QCOMPARE(run->scanProgress(), 0.2);
    rig.clock.advance(brelmx::AppScannerController::kStepDelay * 12);
    QVERIFY(QTest::qWaitFor([&] { return !run->isScanning(); }, 10000));
    QCOMPARE(rig.provider.results().size(), 15u);
    QCOMPARE(rig.guard.requestsTo("/app/batch-analyze", since).size(), 1u);

    // A finished controller can be started again. The new mark keeps the first run's request out
    // of the second count.
    const std::uint64_t later = rig.guard.lastSeq();
    run->startScan();
    rig.clock.advance(brelmx::AppScannerController::kStepDelay * 7);
    run.reset();
    rig.clock.advance(std::chrono::milliseconds(5000));
    QTest::qWait(300);
    QVERIFY(rig.guard.requestsTo("/app/batch-analyze", later).empty());
  }
};

// The moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
BRELM_QTEST_GUILESS_MAIN(SecurityScanRunsTest)

#include "security_scan_runs_test.moc"

}  // namespace BRELM_TEST_FILE
