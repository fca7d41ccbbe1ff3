#include <QtTest>

#include "../../ui_kit/screen_rig_case.h"
#include "ads_devserver_rig.h"
#include "features/ads/ads_runtime.h"
#include "features/ads/screens/achievements_controller.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/providers/navigation_provider.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

namespace {

const QUrl kScreen(QStringLiteral("qrc:/qt/qml/BrelmX/Ads/AchievementsScreen.qml"));

// The achievements route over the shell's real navigation and route stack.
struct AchievementsRig {
  brelmx::NavigationProvider navigation;
  brelmx::AppNavigator navigator;
  brelmx::AchievementsController controller{
      {[this] { navigation.goToRewards(); }, [this] { return navigator.pop(); }}};
};

}  // namespace

class AdsScreenTest : public brelmx::testing::ScreenRigCase<AchievementsRig> {
  Q_OBJECT

  void show() {
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&m_rig->controller)}});
    QCOMPARE(m_harness->show(kScreen, QSize(420, 860)), QString());
  }

 private slots:
  void initTestCase() { registerFonts(); }
  void init() { startRig(); }
  void cleanup() { stopRig(); }

  // Opened over the home shell it hands over to the wallet's rewards page and goes; opened
  // as the only route it stays, a spinner on the plain page.
  void forwardsToTheRewardsPage() {
    m_rig->navigator.pushNamed(QStringLiteral("/home"));
    m_rig->navigator.pushNamed(QStringLiteral("/achievements"));
    show();
    QTRY_COMPARE(m_rig->navigator.routes(), QStringList{QStringLiteral("/home")});
    QCOMPARE(m_rig->navigation.currentIndex(), int(brelmx::NavigationProvider::wallet));
    QCOMPARE(m_rig->navigation.pendingWalletSubTab(), std::optional<int>(brelmx::NavigationProvider::kWalletRewards));
  }
  // The pop takes the page and its controller with it: it never runs inside the page's own
  // call, and not at all once the page went.
  void thePopWaitsForThePagesCallToReturn() {
    int pops = 0;
    auto* page = new QObject;
    auto* controller = new brelmx::AchievementsController({{}, [&] {
                                                             ++pops;
                                                             delete page;
                                                             return true;
                                                           }},
                                                          page);
    QVERIFY(QMetaObject::invokeMethod(controller, "screenShown"));
    QCOMPARE(pops, 0);
    QTRY_COMPARE(pops, 1);

    auto* gone = new brelmx::AchievementsController({{}, [&] { return ++pops > 0; }});
    gone->screenShown();
    delete gone;
    QTest::qWait(50);
    QCOMPARE(pops, 1);
  }
  void staysWhenNothingIsBelow() {
    m_rig->navigator.pushNamed(QStringLiteral("/achievements"));
    show();
    QTRY_COMPARE(m_rig->navigation.currentIndex(), int(brelmx::NavigationProvider::wallet));
    QCOMPARE(m_rig->navigator.routes(), QStringList{QStringLiteral("/achievements")});
    QVERIFY(shownInTree("achievementsLoading"));
    themedScreenshots(QStringLiteral("ads-achievements-en"));
  }

  // The root view's manager: its start-up runs unawaited against the backend, and with this
  // desktop's absent networks no ad is ever ready, so nothing may be watched.
  void runtimeStartsWithAbsentNetworks() {
    brelmx::testing::AdsDevserverRig ads;
    brelmx::AdsRuntime runtime({ads.stack.client, ads.connectivity, ads.prefs, ads.clock, nullptr,
                                QStringLiteral("en_US"), ads.queuePath()});
    QTRY_VERIFY(runtime.manager().refreshTimerRunning());
    QVERIFY(ads.waitForRequests("GET", "/ad/stats", 1));
    QVERIFY(!runtime.manager().hasAdReady());
    QVERIFY(!runtime.manager().canWatchAd());
    QVERIFY(!runtime.manager().isUsable(brelmx::AdNetwork::unity));
  }
};

BRELM_QTEST_MAIN(AdsScreenTest)

#include "ads_screen_test.moc"

}  // namespace BRELM_TEST_FILE
