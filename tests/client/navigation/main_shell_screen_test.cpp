#include <QtTest>

#include <QQmlComponent>
#include <QQmlEngine>
#include <memory>

#include "data/api/rest/rest_api_client.h"
#include "fake_failover.h"
#include "memory_secret_store.h"
#include "shell_view_case.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

namespace {
const QUrl kScreen(QStringLiteral("qrc:/qt/qml/BrelmX/MainShell.qml"));

// The pages' features reach the backend through the process-wide REST client: here one whose
// origin is a closed loopback port, so their loads fail at once.
struct ClosedBackend {
  brelmx::testing::FakeFailover failover{QStringLiteral("127.0.0.1:9")};
  brelmx::testing::MemorySecretStore keyring;
  brelmx::RestApiClient client{failover, keyring, QStringLiteral("http://127.0.0.1:9")};
  ClosedBackend() { brelmx::RestApiClient::setInstance(&client); }
  ~ClosedBackend() { brelmx::RestApiClient::setInstance(nullptr); }
};
}  // namespace

// The main shell in a real window: taps on the bar switch its pages and sub-pages, the search
// and the chat input open in place of the tabs, right to left mirrors bar and pages.
class MainShellScreenTest : public brelmx::testing::ShellViewCase {
  Q_OBJECT

  std::unique_ptr<ClosedBackend> m_backend;

  QObject* controller() { return m_harness->root()->property("controller").value<QObject*>(); }
  int page() { return controller()->property("currentIndex").toInt(); }
  QStringList tabLabels() {
    QStringList labels;
    for (int i = 0; QQuickItem* tab = item(QStringLiteral("mainShellTab%1Label").arg(i).toLatin1().constData()); ++i) {
      labels.append(tab->property("text").toString());
    }
    return labels;
  }
  // The page at rest in the window.
  bool settledOn(int index) {
    QQuickItem* shown = item(QStringLiteral("mainShellPage%1").arg(index).toLatin1().constData());
    return shown && shown->isVisible() && qFuzzyIsNull(shown->x());
  }
  void tapTab(int index) {
    QVERIFY(click(item(QStringLiteral("mainShellTab%1").arg(index).toLatin1().constData())));
  }
  // A layer over the whole page that counts every tap reaching it: a handler that only watches
  // (the kind that sees presses others took), the most a page's content could receive.
  QObject* tapProbeOver(QQuickItem* page) {
    QQmlComponent probe(m_harness->view().engine());
    probe.setData("import QtQuick\nItem { property int taps: 0; TapHandler { onTapped: parent.taps++ } }", QUrl());
    auto* layer = qobject_cast<QQuickItem*>(probe.create());
    if (!layer) return nullptr;
    layer->setParentItem(page);
    layer->setSize(page->size());
    QQmlEngine::setObjectOwnership(layer, QQmlEngine::CppOwnership);
    layer->setParent(page);
    return layer;
  }
  void typeText(const QString& text) {
    for (const QChar c : text) QTest::keyClick(&m_harness->view(), c.toLatin1());
  }

 private slots:
  void initTestCase() {
    registerFonts();
    m_backend = std::make_unique<ClosedBackend>();
  }
  void cleanupTestCase() { m_backend.reset(); }
  void init() {
    QCOMPARE(showWithShell(kScreen), QString());
    QTRY_VERIFY(showing("homeScreen"));
  }
  void cleanup() { stopRig(); }

  void tabsSwitchPagesAndSubPages() {
    QCOMPARE(tabLabels(), (QStringList{"Home", "Mesh", "Lumvo", "Wallet", "Settings"}));
    QVERIFY(settledOn(0));
    QVERIFY(!showing("mainShellSearchButton"));
    m_harness->screenshot(QStringLiteral("main-shell-home-en"));

    tapTab(4);
    QCOMPARE(page(), 4);
    QTRY_VERIFY(settledOn(4));
    QVERIFY(!item("mainShellPage0")->isVisible());
    QVERIFY(findInTree(item("mainShellPage4"), "settingsScreen"));
    QCOMPARE(findInTree(item("mainShellPage4"), "pillHeaderTitle")->property("text").toString(), QStringLiteral("Settings"));

    // The mesh page: its sub-pages are the bar's tabs, and the search sits beside them.
    tapTab(1);
    QTRY_VERIFY(settledOn(1));
    QCOMPARE(tabLabels(), (QStringList{"Mesh", "Overview", "My Mesh", "Networks"}));
    QVERIFY(showing("mainShellSearchButton"));
    QVERIFY(click(item("mainShellSearchButton")));
    QTRY_VERIFY(showing("mainShellSearchField"));
    QTRY_VERIFY(!showing("mainShellTabRow"));
    QTRY_VERIFY(item("mainShellSearchField")->hasActiveFocus());
    QCOMPARE(item("mainShellSearchField")->property("placeholderText").toString(), QStringLiteral("Search servers..."));
    typeText(QStringLiteral("de"));
    QCOMPARE(controller()->property("searchText").toString(), QStringLiteral("de"));
    m_harness->screenshot(QStringLiteral("main-shell-search-en"));
    QVERIFY(click(item("mainShellSearchClose")));
    QTRY_VERIFY(showing("mainShellTabRow"));
    QTRY_VERIFY(!showing("mainShellSearchRow"));
    QCOMPARE(text("mainShellSearchField"), QString());

    tapTab(2);
    QTRY_COMPARE(controller()->property("brelmMeshSubTab").toInt(), 2);
    QVERIFY(!showing("mainShellSearchButton"));
    QCOMPARE(page(), 1);

    // A back action goes home before it leaves the shell.
    m_harness->view().requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&m_harness->view()));
    QTest::keyClick(&m_harness->view(), Qt::Key_Escape);
    QCOMPARE(page(), 0);
    QTRY_VERIFY(settledOn(0));
  }

  // The pages not yet shown are not built; the first request for one builds and shows it, and
  // a page once built stays as it is when the shell leaves it.
  void pagesAreBuiltWhenFirstShown() {
    for (int page = 1; page < 5; ++page) {
      QVERIFY2(!item(QStringLiteral("mainShellPage%1").arg(page).toLatin1().constData())->property("item").value<QObject*>(),
               qPrintable(QStringLiteral("page %1 built before it was shown").arg(page)));
    }
    m_rig->shell.navigation()->goToWalletStaking();
    QTRY_VERIFY(settledOn(3));
    QQuickItem* wallet = findInTree(item("mainShellPage3"), "walletScreen");
    QVERIFY(wallet);
    // The wallet tab hands the wallet screen its on-chain card and the referral pages.
    for (const char* slot : {"onChainWalletSlot", "walletPage2", "walletPage3", "walletPage4"}) {
      QVERIFY2(findInTree(wallet, slot)->property("item").value<QObject*>(), slot);
    }
    m_rig->shell.navigation()->goToWalletBalance();
    QTRY_VERIFY(findInTree(wallet, "onChainWalletSlot")->height() > 0);
    themedScreenshotsInEnglishAndPersian(QStringLiteral("main-shell-wallet-%1"));
    m_rig->shell.navigation()->goToWalletStaking();
    QTRY_VERIFY(settledOn(3));
    QCOMPARE(tabLabels(), (QStringList{"Wallet", "Stake", "Rewards", "Invite"}));
    QCOMPARE(tabLabels().at(controller()->property("highlightedTab").toInt()), QStringLiteral("Stake"));
    // Left, it stays as it was; the pages passed on the way are still not built.
    m_rig->shell.navigation()->goToHome();
    QTRY_VERIFY(settledOn(0));
    QCOMPARE(findInTree(item("mainShellPage3"), "walletScreen"), wallet);
    QVERIFY(!item("mainShellPage1")->property("item").value<QObject*>());
    QVERIFY(!item("mainShellPage2")->property("item").value<QObject*>());
    // The mesh page asked for from home opens on its server list.
    m_rig->shell.navigation()->goToBrelmMesh();
    QTRY_VERIFY(settledOn(1));
    QTRY_VERIFY(findInTree(item("mainShellPage1"), "serverListScreen"));
    QVERIFY(findInTree(item("mainShellPage1"), "serverListScreen")->isVisible());
  }

  // The bar takes its own taps: on its tabs, its round buttons and the gaps between them, none
  // reaches the page beneath, while each tab still does its work.
  void barTapsStayInTheBar() {
    m_rig->shell.navigation()->goToBrelmMesh();
    QTRY_VERIFY(settledOn(1));
    QTRY_VERIFY(showing("mainShellSearchButton"));
    QObject* probe = tapProbeOver(item("mainShellPage1"));
    QVERIFY(probe);
    QVERIFY(click(item("mainShellTab1")));
    QTRY_COMPARE(controller()->property("brelmMeshSubTab").toInt(), 1);
    QVERIFY(click(item("mainShellTab0")));
    QTRY_COMPARE(controller()->property("brelmMeshSubTab").toInt(), 0);
    QTRY_VERIFY(showing("mainShellSearchButton"));
    QVERIFY(click(item("mainShellSearchButton")));
    QTRY_VERIFY(showing("mainShellSearchField"));
    QVERIFY(click(item("mainShellSearchTabButton")));
    QTRY_VERIFY(showing("mainShellTabRow"));
    // The gap between the capsule and the search button, and the capsule's far end.
    QQuickItem* capsule = item("mainShellTabs");
    const QPoint gap = capsule->mapToScene(QPointF(capsule->width() + 5, capsule->height() / 2)).toPoint();
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, gap);
    QCOMPARE(probe->property("taps").toInt(), 0);
    // While the closing search still fades over the tabs, a tap on the first tab is the tab's:
    // it does not open the search again through the fading round button.
    QVERIFY(click(item("mainShellSearchButton")));
    QTRY_VERIFY(showing("mainShellSearchField"));
    QVERIFY(click(item("mainShellSearchTabButton")));
    QTRY_VERIFY(showing("mainShellTabRow"));
    QVERIFY(click(item("mainShellTab0")));
    QTRY_VERIFY(!showing("mainShellSearchRow"));
    QVERIFY(!controller()->property("searchOpen").toBool());

    // The wallet's sub-page tabs over the wallet page.
    m_rig->shell.navigation()->goToWalletBalance();
    QTRY_VERIFY(settledOn(3));
    QObject* walletProbe = tapProbeOver(item("mainShellPage3"));
    QVERIFY(walletProbe);
    QVERIFY(click(item("mainShellTab2")));
    QTRY_COMPARE(controller()->property("walletSubTab").toInt(), 5);
    const QPoint tab0 = brelmx::testing::centre(item("mainShellTab0"));
    const QString under = brelmx::testing::itemsAt(m_harness->root(), tab0);
    QVERIFY(click(item("mainShellTab0")));
    QTRY_VERIFY2(controller()->property("walletSubTab").toInt() == 0,
                 qPrintable(QStringLiteral("a tap on the first tab left sub-page %1; under it before: %2, after: %3")
                                .arg(controller()->property("walletSubTab").toInt())
                                .arg(under, brelmx::testing::itemsAt(m_harness->root(), tab0))));
    QCOMPARE(walletProbe->property("taps").toInt(), 0);
    // Beside the bar the page still takes its taps.
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, QPoint(m_harness->root()->width() / 2, 200));
    QTRY_COMPARE(walletProbe->property("taps").toInt(), 1);
  }

  // Escape with a sheet open closes the sheet, not the page beneath it; with none open it goes
  // home as before.
  void escapeClosesTheOpenSheetFirst() {
    m_rig->shell.navigation()->switchToTab(4);
    QTRY_VERIFY(settledOn(4));
    m_harness->view().requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&m_harness->view()));
    QQmlComponent sheetType(m_harness->view().engine());
    sheetType.setData("import QtQuick\nimport BrelmX.Ui\nGlassSheet { Item { width: 100; height: 200 } }", QUrl());
    // Over the shell as the window's host puts it, parented before it completes.
    QPointer<QObject> sheet = sheetType.beginCreate(qmlContext(m_harness->root()));
    QVERIFY2(sheet, qPrintable(sheetType.errorString()));
    QQmlEngine::setObjectOwnership(sheet, QQmlEngine::JavaScriptOwnership);
    qobject_cast<QQuickItem*>(sheet.data())->setParentItem(m_harness->root());
    sheetType.completeCreate();
    QVERIFY(nextFrame());
    QTest::keyClick(&m_harness->view(), Qt::Key_Escape);
    QTRY_VERIFY(!sheet);
    QCOMPARE(page(), 4);
    QTest::keyClick(&m_harness->view(), Qt::Key_Escape);
    QCOMPARE(page(), 0);
  }

  void chatInputSendsAndStaysOpen() {
    m_rig->shell.navigation()->switchToTab(2);
    QTRY_VERIFY(settledOn(2));
    QCOMPARE(tabLabels(), (QStringList{"Home", "Lumvo", "Wallet", "Settings"}));
    QTRY_VERIFY(showing("mainShellChatButton"));
    QVERIFY(click(item("mainShellChatButton")));
    QTRY_VERIFY(showing("mainShellChatField"));
    QTRY_VERIFY(item("mainShellChatField")->hasActiveFocus());
    typeText(QStringLiteral("hello"));
    QCOMPARE(controller()->property("chatText").toString(), QStringLiteral("hello"));
    QTest::keyClick(&m_harness->view(), Qt::Key_Return);
    QTRY_COMPARE(text("mainShellChatField"), QString());
    QVERIFY(showing("mainShellChatField"));
    QVERIFY(!item("mainShellChatField")->hasActiveFocus());
    m_harness->screenshot(QStringLiteral("main-shell-chat-en"));
    // Closed, the tabs are back; "Wallet" on the chat page opens the wallet.
    QVERIFY(click(item("mainShellChatClose")));
    QTRY_VERIFY(showing("mainShellTabRow"));
    QVERIFY(!showing("mainShellChatRow"));
    tapTab(2);
    QCOMPARE(page(), 3);
    QCOMPARE(tabLabels(), (QStringList{"Wallet", "Stake", "Rewards", "Invite"}));
  }

  // In Persian the tabs read in Persian, the first is on the right and the next page comes in
  // from the left.
  void rightToLeftMirrorsBarAndPages() {
    l10n()->setProperty("language", QStringLiteral("fa"));
    QTRY_VERIFY(l10n()->property("rtl").toBool());
    QTRY_COMPARE(tabLabels(), (QStringList{"خانه", "مش", "لومو", "کیف پول", "تنظیمات"}));
    const auto centreX = [this](const char* name) { return brelmx::testing::centre(item(name)).x(); };
    QTRY_VERIFY(centreX("mainShellTab0") > m_harness->root()->width() / 2);
    QVERIFY(centreX("mainShellTab4") < m_harness->root()->width() / 2);
    QVERIFY(centreX("mainShellTab0") > centreX("mainShellTab1"));
    m_harness->screenshot(QStringLiteral("main-shell-home-fa"));

    m_rig->shell.navigation()->switchToTab(1);
    QTRY_VERIFY(settledOn(1));
    QVERIFY(centreX("mainShellSearchButton") < centreX("mainShellTabs"));
    QCOMPARE(tabLabels(), (QStringList{"مش", "نمای کلی", "مش من", "شبکه‌ها"}));
    // Half-way through a move back home, page 0 enters from the right.
    m_rig->shell.navigation()->goToHome();
    QTRY_VERIFY(item("mainShellPage0")->isVisible());
    QVERIFY(item("mainShellPage0")->x() > 0);
    QTRY_VERIFY(settledOn(0));
    l10n()->setProperty("language", QStringLiteral("en"));
  }
};

BRELM_QTEST_MAIN(MainShellScreenTest)

#include "main_shell_screen_test.moc"

}  // namespace BRELM_TEST_FILE
