#include <QtTest>

#include "../../ui_kit/screen_rig_case.h"
#include "../ads/ads_devserver_rig.h"
#include "features/ads/ads_runtime.h"
#include "features/ledger/screens/wallet_screen_controller.h"
#include "features/ledger/wallet_provider.h"
#include "presentation/providers/navigation_provider.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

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
    // The page as the wallet screen names it; the pager slides to it, and taps land only once it
    // stands in the window.
    QVERIFY(item("walletPage5"));
    QTRY_COMPARE(item("walletPage5")->mapToScene(QPointF(0, 0)).x(), 0.0);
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
    // Mirrored, every line stays in the window and starts at the right, the reading edge.
    QVERIFY(nextFrame());
    const qreal width = m_harness->view().width();
    for (const char* name :
         {"rewardsStreakTitle", "rewardsTodayWatched", "rewardsAchievementName0", "rewardsStatValue0"}) {
      const QRectF words = brelmx::testing::paintedInScene(item(name));
      QVERIFY2(words.left() >= 0 && words.right() <= width && words.right() > width / 2, name);
    }
    // A locked achievement's three lines stay inside its card.
    const QRectF card = brelmx::testing::paintedInScene(item("rewardsAchievement2"));
    QVERIFY(!item("rewardsAchievementProgress2")->property("text").toString().isEmpty());
    for (const char* name : {"rewardsAchievementName2", "rewardsAchievementProgress2"})
      QVERIFY2(card.contains(brelmx::testing::paintedInScene(item(name))), name);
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
    QQuickItem* page = item("walletPage5");
    QVERIFY(page);
    QVERIFY(QMetaObject::invokeMethod(page->property("controller").value<QObject*>(), "refresh"));
    QTRY_VERIFY(showing("rewardsNoAchievements"));
    QVERIFY(m_rig->ads.requestsTo("GET", "/ad/stats") > stats);
    QCOMPARE(text("rewardsSummaryText"), QStringLiteral("0/0"));
    themedScreenshots(QStringLiteral("wallet-rewards-empty-en"));
  }
};

BRELM_QTEST_MAIN(AdRewardsScreenTest)

#include "ad_rewards_screen_test.moc"

}  // namespace BRELM_TEST_FILE
