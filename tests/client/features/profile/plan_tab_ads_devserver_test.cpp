#include <QSignalSpy>
#include <QtTest>

#include "app_localizations.h"
#include "core/services/network_analyzer.h"
#include "core/services/preferences_store.h"
#include "devserver_shell_rig.h"
#include "features/ads/ad_provider_manager.h"
#include "features/ads/ads_feature.h"
#include "features/profile/profile_feature.h"
#include "features/profile/screens/profile_plan_tab.h"
#include "features/profile/screens/profile_screen_controller.h"
#include "features/usage/usage_feature.h"
#include "scripted_ad_network.h"
#include "qttest_batch.h"
#include "task_runner.h"
#include "temp_dir.h"

namespace BRELM_TEST_FILE {

using brelmx::testing::finish;

namespace {

class WiredConnectivity final : public brelmx::ConnectivityMonitor {
 public:
  QList<brelmx::ConnectivityResult> current() const override { return {brelmx::ConnectivityResult::ethernet}; }
};

// What the ads part stands on, in place before the shell makes the features' parts.
struct AdsGround {
  brelm::testing::TempDir dir{"plan-tab-ads"};
  WiredConnectivity connectivity;
  brelmx::NetworkAnalyzer analyzer{connectivity, brelmx::NetworkEndpoints{}};

  AdsGround() {
    brelmx::PreferencesStore::setInstance(
        std::make_unique<brelmx::PreferencesStore>(QString::fromStdString((dir.path() / "prefs.json").string())));
    brelmx::serviceLocator.registerExisting(analyzer);
  }
};

}  // namespace

// The profile's plan tab as the program makes it: its Watch Ad asks the root view's ads manager.
class PlanTabAdsDevserverTest : public QObject {
  Q_OBJECT

  struct Rig : AdsGround, brelmx::testing::DevserverShellRig {
    Rig()
        : DevserverShellRig([] {
            brelmx::ProfileFeature::joinStartup();
            brelmx::UsageFeature::joinStartup();
            brelmx::AdsFeature::joinStartup();
          }) {
      QVERIFY(finish(shell->auth()->login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password"))));
    }
    brelmx::AdProviderManager& ads() const { return *brelmx::AdsFeature::managerOf(*shell); }
    // The plan tab of the profile screen the feature makes for `screen`.
    brelmx::ProfilePlanTab* planTab(QObject& screen) const {
      auto* controller = qobject_cast<brelmx::ProfileScreenController*>(
          brelmx::ProfileFeature().createController(shell.get(), &screen, 1));
      return controller ? controller->planTab() : nullptr;
    }
  };

 private slots:
  // With the day's ads spent the tab's Watch Ad says so, as the manager's statistics tell; a
  // tab without the manager would only ever answer "not available".
  void watchAdAsksTheAdsManager() {
    Rig rig;
    QVERIFY(brelmx::AdsFeature::managerOf(*rig.shell));
    rig.stack.script("GET", "/ad/providers/available", 200,
                     R"({"data": {"providers": [], "can_watch_any": false, "total_remaining_today": 0}})");
    rig.stack.script("GET", "/ad/stats", 200,
                     R"({"data": {"can_watch_ad": false, "remaining_today": 0, "daily_limit": 5, "reward_credits": 3}})");
    finish(rig.ads().loadStats());
    QVERIFY(rig.ads().stats().has_value());
    QCOMPARE(rig.ads().remainingAdsToday(), 0);

    QObject screen;
    brelmx::ProfilePlanTab* tab = rig.planTab(screen);
    QVERIFY(tab);
    QSignalSpy said(tab, &brelmx::ProfilePlanTab::snackbar);
    tab->watchAdTapped();
    QCOMPARE(said.size(), 1);
    const auto en = brelmx::l10n::lookupAppLocalizations(QStringLiteral("en"));
    QCOMPARE(said.at(0).at(0).toString(), en->dailyLimitReached());
    QVERIFY(said.at(0).at(0).toString() != en->adNotAvailable());
  }

  // On a desktop with no ad network the backend's own figures stand: the card's chip promises
  // the minutes an ad earns (as the rewards page's hint does), and Watch Ad says no ad can be shown,
  // not that the day's ads are spent while none was watched.
  void withNoNetworkTheTabAgreesWithTheBackendsDay() {
    brelmx::AdsFeature::setAdNetworks({});
    Rig rig;
    finish(rig.ads().loadStats());
    QVERIFY(rig.ads().stats().has_value());
    QCOMPARE(rig.ads().stats()->todayWatched, 0);
    QCOMPARE(rig.ads().stats()->dailyLimit, 5);
    QCOMPARE(rig.ads().stats()->rewardAmount / 60, 3);

    QObject screen;
    brelmx::ProfilePlanTab* tab = rig.planTab(screen);
    QVERIFY(tab);
    QTRY_VERIFY(!tab->vpnTime().isEmpty());
    const QVariantList chips = tab->vpnTime().value(QStringLiteral("chips")).toList();
    QVERIFY(!chips.isEmpty());
    QCOMPARE(chips.at(0).toMap().value(QStringLiteral("text")).toString(), QStringLiteral("+3 min/ad"));
    QSignalSpy said(tab, &brelmx::ProfilePlanTab::snackbar);
    tab->watchAdTapped();
    QCOMPARE(said.size(), 1);
    const auto en = brelmx::l10n::lookupAppLocalizations(QStringLiteral("en"));
    QCOMPARE(said.at(0).at(0).toString(), en->adNotAvailable());
  }

  // Watch Ad plays the shell's own manager's ad: shown to the end, credited by the backend, the
  // tab says the time was earned. Only the network is the test's, given where the program gives it.
  void watchAdPlaysTheShellsAd() {
    brelmx::testing::ScriptedAdNetwork* unity = nullptr;
    brelmx::AdsFeature::setAdNetworks([&unity] {
      brelmx::AdsRuntime::Networks networks;
      auto scripted = std::make_unique<brelmx::testing::ScriptedAdNetwork>(brelmx::AdNetwork::unity);
      unity = scripted.get();
      networks.push_back(std::move(scripted));
      return networks;
    });
    Rig rig;
    brelmx::AdsFeature::setAdNetworks({});
    QVERIFY(unity);
    finish(rig.ads().loadStats());
    finish(rig.ads().preloadAd());
    QTRY_VERIFY(rig.ads().hasAdReady());

    QObject screen;
    brelmx::ProfilePlanTab* tab = rig.planTab(screen);
    QVERIFY(tab);
    QSignalSpy said(tab, &brelmx::ProfilePlanTab::snackbar);
    tab->watchAdTapped();
    QTRY_VERIFY(unity->showing);
    QCOMPARE(said.size(), 0);
    unity->end(brelmx::AdNetworkAdapter::ShowOutcome::rewarded);
    QTRY_COMPARE_WITH_TIMEOUT(said.size(), 1, 10000);
    const auto en = brelmx::l10n::lookupAppLocalizations(QStringLiteral("en"));
    QCOMPARE(said.at(0).at(0).toString(), en->vpnTimeEarned());
    QCOMPARE(said.at(0).at(1).toBool(), false);
  }
};

BRELM_QTEST_GUILESS_MAIN(PlanTabAdsDevserverTest)

#include "plan_tab_ads_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
