#include <QtTest>

#include "../ads/ads_devserver_rig.h"
#include "../ads/scripted_ad_network.h"
#include "core/utils/clock.h"
#include "features/ads/ads_root_part.h"
#include "features/ledger/ledger_ad_balances.h"
#include "features/ledger/screens/wallet_screen_controller.h"
#include "features/ledger/wallet_provider.h"
#include "features/usage/credit_provider.h"
#include "presentation/providers/navigation_provider.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::AdsRootPart;
using brelmx::testing::AdsDevserverRig;
using brelmx::testing::RecordingVpnPause;

namespace {

// The root view's ads part as the program makes it, over a devserver of its own, with the
// wallet and credit state of that account and a VPN that records what is done to it.
struct PartRig {
  AdsDevserverRig ads;
  brelmx::ledger::WalletProvider wallet{ads.stack.client, brelmx::Clock::current()};
  brelmx::CreditProvider credit{ads.stack.client, brelmx::Clock::current()};
  RecordingVpnPause* vpn = nullptr;
  int balancesMade = 0;
  std::unique_ptr<AdsRootPart> part;

  PartRig() {
    auto recording = std::make_unique<RecordingVpnPause>();
    vpn = recording.get();
    part = std::make_unique<AdsRootPart>(
        brelmx::AdsRuntime::Platform{ads.stack.client, ads.connectivity, ads.prefs, ads.clock, nullptr,
                                     QStringLiteral("en_US"), ads.queuePath()},
        [this]() -> std::unique_ptr<brelmx::AdBalanceTargets> {
          ++balancesMade;
          return std::make_unique<brelmx::ledger::LedgerAdBalances>(wallet, &credit);
        },
        std::move(recording));
  }
  brelmx::AdProviderManager& manager() { return part->manager(); }
};

}  // namespace

class AdsHomeHandOverTest : public QObject {
  Q_OBJECT

 private slots:
  // The home page hands over the connection, the wallet and the credit state, then the
  // statistics load; the wallet and credit state are made once for every later page.
  void homeStartHandsOverAndLoads() {
    PartRig rig;
    QTRY_VERIFY(rig.manager().refreshTimerRunning());
    const int stats = rig.ads.requestsTo("GET", "/ad/stats");
    rig.part->homeStarted();
    QCOMPARE(rig.manager().vpnPause(), rig.vpn);
    QVERIFY(rig.manager().balanceTargets() && rig.manager().balanceTargets()->hasCreditBalance());
    QVERIFY(rig.ads.waitForRequests("GET", "/ad/stats", stats + 1));
    QTRY_VERIFY(rig.manager().stats().has_value());
    rig.part->homeStarted();
    QCOMPARE(rig.balancesMade, 1);
  }

  // With this desktop's networks a watch started after the hand-over never touches the
  // connected tunnel, and opens no ad session.
  void aWatchOnThisDesktopLeavesTheTunnelAlone() {
    PartRig rig;
    QTRY_VERIFY(rig.manager().refreshTimerRunning());
    rig.part->homeStarted();
    const bool watched = brelmx::testing::finish(rig.manager().watchAdForVPNTime());
    QVERIFY(!watched);
    QCOMPARE(rig.vpn->pauses, 0);
    QCOMPARE(rig.vpn->resumes, 0);
    QVERIFY(rig.vpn->connected);
    QCOMPARE(rig.ads.requestsTo("POST", "/ad/session"), 0);
  }

  // The main shell's background mode stops the manager's timers and the analytics' flush,
  // and the front starts the refresh and the flush again (the cooldown waits for a load).
  void backgroundModeStopsAndRestartsTheTimers() {
    PartRig rig;
    QTRY_VERIFY(rig.manager().refreshTimerRunning());
    QVERIFY(rig.part->analytics().flushTimerRunning());
    QVERIFY(QMetaObject::invokeMethod(rig.part.get(), "setManagerBackgroundMode", Q_ARG(bool, true)));
    QVERIFY(QMetaObject::invokeMethod(rig.part.get(), "setAnalyticsBackgroundMode", Q_ARG(bool, true)));
    QVERIFY(!rig.manager().refreshTimerRunning() && !rig.manager().cooldownTimerRunning());
    QVERIFY(!rig.part->analytics().flushTimerRunning());
    rig.part->setManagerBackgroundMode(false);
    rig.part->setAnalyticsBackgroundMode(false);
    QVERIFY(rig.manager().refreshTimerRunning());
    QVERIFY(rig.part->analytics().flushTimerRunning());
  }

  // A wallet screen that goes takes back only what it handed over: the home page's hand-over
  // made after it stays with the manager.
  void aWalletScreenThatGoesKeepsTheHomeHandOver() {
    PartRig rig;
    QTRY_VERIFY(rig.manager().refreshTimerRunning());
    brelmx::NavigationProvider navigation;
    {
      brelmx::ledger::WalletScreenController screen(rig.wallet, navigation, 0);
      screen.start(&rig.manager());
      QVERIFY(rig.manager().balanceTargets() && !rig.manager().balanceTargets()->hasCreditBalance());
      rig.part->homeStarted();
      QTRY_VERIFY(!screen.refreshing());
    }
    QCOMPARE(rig.manager().vpnPause(), rig.vpn);
    QVERIFY(rig.manager().balanceTargets() && rig.manager().balanceTargets()->hasCreditBalance());
    {
      brelmx::ledger::WalletScreenController screen(rig.wallet, navigation, 0);
      screen.start(&rig.manager());
      QTRY_VERIFY(!screen.refreshing());
    }
    QVERIFY(!rig.manager().vpnPause() && !rig.manager().balanceTargets());
  }
};

BRELM_QTEST_GUILESS_MAIN(AdsHomeHandOverTest)

#include "ads_home_hand_over_test.moc"

}  // namespace BRELM_TEST_FILE
