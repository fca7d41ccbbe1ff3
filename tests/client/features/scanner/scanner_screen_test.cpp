#include <QtTest>

#include "../../ui_kit/screen_rig_case.h"
#include "brelmx_qml_plugins.h"
#include "scanner_screen_rig.h"

namespace {

const QUrl kScreen(QStringLiteral("qrc:/qt/qml/BrelmX/Scanner/ScannerScreen.qml"));

}  // namespace

// The scanner screen over its real controller and provider, a recording host and a devserver.
class ScannerScreenTest : public brelmx::testing::ScreenRigCase<brelmx::testing::ScannerScreenRig> {
  Q_OBJECT

  void showScreen() {
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(m_rig->controller.get())}});
    QCOMPARE(m_harness->show(kScreen, QSize(420, 860)), QString());
    QTRY_COMPARE(m_rig->controller->cidrText(), QStringLiteral("192.168.1.0/24"));
    QVERIFY(nextFrame());
  }
  void shoot(const char* name) {
    for (const char* language : {"en", "fa"}) {
      l10n()->setProperty("language", QString::fromLatin1(language));
      QVERIFY(nextFrame());
      themedScreenshots(QStringLiteral("scanner-%1-%2").arg(QLatin1String(name), QLatin1String(language)));
    }
    l10n()->setProperty("language", QStringLiteral("en"));
    QVERIFY(nextFrame());
  }

 private slots:
  void initTestCase() { registerFonts(); }
  void init() { startRig(); }
  void cleanup() { stopRig(); }

  // From the empty state through a scan to its results, the filters and the network tab.
  void aScanFromStartToResults() {
    showScreen();
    QVERIFY(shownInTree("scannerEmptyState"));
    QVERIFY(!shownInTree("scannerSearch"));  // no devices yet: no search
    shoot("empty");

    tap("scannerScanType0");
    tap("scannerStartButton");
    QTRY_COMPARE(m_rig->host->calls.filter("startScan"), QStringList{"startScan 192.168.1.0/24 0"});
    m_rig->host->events.deviceFound(QVariantMap{{"ipAddress", "192.168.1.1"}});
    m_rig->host->events.progress(64, 254);
    QVERIFY(nextFrame());
    QVERIFY(shownInTree("scannerActiveScan"));
    QVERIFY(!item("scannerStartButton")->isEnabled());
    shoot("scanning");

    m_rig->finishScan();
    QVERIFY(nextFrame());
    QTRY_VERIFY(shownInTree("scannerDevice3"));
    QVERIFY(shownInTree("scannerScoreCard"));
    QVERIFY(shownInTree("scannerLatestScan"));
    QVERIFY(shownInTree("scannerSpotlight"));
    QVERIFY(shownInTree("scannerSearch"));
    shoot("results");

    tap("scannerFilterToggle");
    tap("scannerStatus_risk");
    QTRY_VERIFY(!item("scannerDevice1"));  // only the printer with Telnet is rated high
    shoot("filtered");
    tap("scannerClearFilters");
    QTRY_VERIFY(item("scannerDevice3"));

    tap("scannerRouterButton");
    QCOMPARE(m_rig->opened, QStringList{"http://192.168.1.1"});
    tap("scannerDevice0");
    QCOMPARE(m_rig->devicesOpened, QStringList{"192.168.1.1"});

    tap("scannerTab1");
    QTRY_VERIFY(shownInTree("scannerRouterCard"));
    QVERIFY(!shownInTree("scannerSearch"));  // search only on the devices tab
    shoot("network");
    tap("scannerQuick_security");
    QTRY_VERIFY(shownInTree("scannerSecurityOverview"));
    shoot("security");
    tap("scannerCheck_arp");
    QVERIFY(settledSheet("scannerSecuritySheet"));
    themedScreenshots(QStringLiteral("scanner-arp-sheet-en"));
  }

  // The history sheet loads a past scan's devices; the sort sheet orders them.
  void theHistoryAndSortSheets() {
    showScreen();
    tap("scannerHistory");
    QVERIFY(settledSheet("scannerHistorySheet"));
    QTRY_VERIFY(shownInTree("scannerHistoryRow1"));
    themedScreenshots(QStringLiteral("scanner-history-en"));
    tap("scannerHistoryRow0");
    QTRY_COMPARE(m_rig->provider->devices().size(), 6u);  // the newest seeded scan's devices
    QTRY_VERIFY(!item("scannerHistorySheet"));

    QTRY_VERIFY(shownInTree("scannerSortButton"));
    tap("scannerSortButton");
    QVERIFY(settledSheet("scannerSortSheet"));
    themedScreenshots(QStringLiteral("scanner-sort-en"));
    tap("scannerSortOption4");
    QCOMPARE(m_rig->provider->sortOption(), brelmx::DeviceSortOption::risk);
    QTRY_VERIFY(!item("scannerSortSheet"));
  }
};

QTEST_MAIN(ScannerScreenTest)
#include "scanner_screen_test.moc"
