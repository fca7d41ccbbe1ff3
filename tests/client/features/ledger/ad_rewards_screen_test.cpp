#include <QtTest>

#include "../../ui_kit/screen_rig_case.h"
#include "../ads/ads_devserver_rig.h"
#include "brelmx_qml_plugins.h"
#include "features/ads/ads_runtime.h"
#include "features/ledger/screens/wallet_screen_controller.h"
#include "features/ledger/wallet_provider.h"
#include "presentation/providers/navigation_provider.h"

namespace {

const QUrl kScreen(QStringLiteral("qrc:/qt/qml/BrelmX/Ledger/WalletScreen.qml"));

// The wallet screen with the root view's ads manager as this desktop makes it (no network can
// show an ad), over one devserver signed in as the demo account.
struct RewardsRig {
  brelmx::testing::AdsDevserverRig ads;
  brelmx::AdsRuntime runtime{
      {ads.stack.client, ads.connectivity, ads.prefs, ads.clock, nullptr, QStringLiteral("en_US"), ads.queuePath()}};
  brelmx::ledger::WalletProvider wallet{ads.stack.client, brelmx::Clock::current()};
  brelmx::NavigationProvider navigation;
  brelmx::ledger::WalletScreenController controller{wallet, navigation, 0};
};

}  // namespace

class AdRewardsScreenTest : public brelmx::testing::ScreenRigCase<RewardsRig> {
  Q_OBJECT

  void showRewards() {
    m_harness->view().setInitialProperties(
        {{QStringLiteral("controller"), QVariant::fromValue(&m_rig->controller)},
         {QStringLiteral("adsManager"), QVariant::fromValue(&m_rig->runtime.manager())}});
    QCOMPARE(m_harness->show(kScreen, QSize(420, 860)), QString());
    m_rig->controller.switchToTab(5);
    QTRY_COMPARE(item("walletPager")->property("currentIndex").toInt(), 5);
    QTRY_VERIFY_WITH_TIMEOUT(showing("rewardsAchievement0"), 10000);
    QTRY_VERIFY(!m_rig->controller.refreshing());
  }

 private slots:
  void initTestCase() { registerFonts(); }
  void init() { startRig(); }
  void cleanup() { stopRig(); }

  // The demo account's streak, today's progress, achievements and totals, as this desktop
  // shows them with no ad network; in English and Persian, dark and light.
  void rewardsPageShowsTheAccountsProgress() {
    showRewards();
    QCOMPARE(text("walletHeaderTitle"), QStringLiteral("Rewards"));
    QVERIFY(!m_rig->runtime.manager().canWatchAd());
    QVERIFY(showing("rewardsStreakBanner"));
    QVERIFY(text("rewardsStreakTitle").endsWith(QStringLiteral(" Day Streak")));
    QTRY_COMPARE(text("rewardsTodayWatched"), QStringLiteral("0 of 5 ads"));
    QCOMPARE(text("rewardsTodayPercent"), QStringLiteral("0%"));
    QCOMPARE(text("rewardsTodayHintText"), QStringLiteral("Each ad rewards 3 min of VPN time"));
    QCOMPARE(text("rewardsAchievementName0"), QStringLiteral("First Steps"));
    QCOMPARE(text("rewardsStatValue0"), QStringLiteral("9"));
    QCOMPARE(text("rewardsStatValue1"), QStringLiteral("27m"));
    themedScreenshotsInEnglishAndPersian(QStringLiteral("wallet-rewards-%1"));
    l10n()->setProperty("language", QStringLiteral("fa"));
    // The backend's English names are translated.
    QTRY_VERIFY(text("rewardsAchievementName0") != QStringLiteral("First Steps"));
    l10n()->setProperty("language", QStringLiteral("en"));
  }

  // A chip keeps its category; one without achievements shows the empty card while the
  // header still counts them all; a pull reloads the statistics.
  void filterAndPullToRefresh() {
    showRewards();
    const QString all = text("rewardsSummaryText");
    tap("rewardsCategory_daily");
    QTRY_VERIFY(showing("rewardsAchievement0"));
    QVERIFY(!showing("rewardsAchievement1"));
    tap("rewardsCategory_milestone");
    QTRY_VERIFY(showing("rewardsAchievement1"));
    QCOMPARE(text("rewardsSummaryText"), all);
    m_rig->ads.script("GET", "/ad/achievements", 200, R"({"achievements": []})");
    const int stats = m_rig->ads.requestsTo("GET", "/ad/stats");
    QVERIFY(QMetaObject::invokeMethod(item("adRewardsPage")->property("controller").value<QObject*>(), "refresh"));
    QTRY_VERIFY(showing("rewardsNoAchievements"));
    QVERIFY(m_rig->ads.requestsTo("GET", "/ad/stats") > stats);
    QCOMPARE(text("rewardsSummaryText"), QStringLiteral("0/0"));
    themedScreenshots(QStringLiteral("wallet-rewards-empty-en"));
  }
};

QTEST_MAIN(AdRewardsScreenTest)
#include "ad_rewards_screen_test.moc"
