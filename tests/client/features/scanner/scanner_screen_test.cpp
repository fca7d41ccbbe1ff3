#include <QtTest>

#include "../../ui_kit/screen_rig_case.h"
#include "brelmx_qml_plugins.h"
#include "features/scanner/screens/device_detail_controller.h"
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

  // The internet tab loads the address on first selection; each card shows the host's readings.
  void theInternetTab() {
    m_rig->host->internet = {{"externalIp", "203.0.113.9"}, {"isp", "Example Fibre"}, {"city", "Berlin"}, {"country", "Germany"},
                             {"latencies", QVariantList{QVariantMap{{"latency", 18}, {"reachable", true}}}}};
    m_rig->host->connectivity = {{"dnsResolution", true}, {"dnsLatency", 12}, {"httpConnectivity", true}, {"httpLatency", 41},
                                 {"httpsConnectivity", false}};
    m_rig->host->speed = {{"downloadSpeed", 87.46}, {"uploadSpeed", 21.3}, {"ping", 24}};
    m_rig->host->hops = {QVariantMap{{"hop", 1}, {"ip", "192.168.1.1"}, {"hostname", "router.lan"}, {"latency", 2}},
                         QVariantMap{{"hop", 2}, {"timeout", true}},
                         QVariantMap{{"hop", 3}, {"ip", "198.51.100.7"}, {"latency", 162}}};
    showScreen();
    tap("scannerTab2");
    QTRY_VERIFY(shownInTree("scannerExternalIp"));
    QCOMPARE(item("scannerExternalIp")->property("text").toString(), QStringLiteral("203.0.113.9"));
    QVERIFY(!shownInTree("scannerSpeedResults"));
    QVERIFY(!item("scannerTraceButton")->isEnabled());
    tap("scannerSpeedButton");
    tap("scannerConnectivityButton");
    QTRY_VERIFY(shownInTree("scannerSpeedResults"));
    type("scannerTraceInput", QStringLiteral("example.com"));
    QTRY_VERIFY(item("scannerTraceButton")->isEnabled());
    tap("scannerTraceButton");
    QTRY_VERIFY(m_rig->host->calls.contains("traceroute example.com 30"));
    shoot("internet");
    item("scannerInternetTab")->setProperty("contentY", 0);
    shoot("internet-top");
    tap("scannerInternet_copy");
    QCOMPARE(m_rig->copied, QStringList{"203.0.113.9"});
  }

  // The device page: its cards, a ping and the removal of a tag.
  void theDevicePage() {
    brelmx::DiscoveredDevice d;
    d.id = d.ipAddress = QStringLiteral("192.168.1.23");
    d.macAddress = QStringLiteral("3C:22:FB:44:55:02");
    d.hostname = QStringLiteral("office-printer");
    d.vendor = QStringLiteral("Brother");
    d.deviceType = brelmx::DeviceType::printer;
    d.isOnline = true;
    d.responseTimeMs = 9;
    d.securityRiskLevel = QStringLiteral("HIGH");
    d.vulnerabilityCount = 2;
    d.openPortCount = 2;
    for (const auto& [p, service] : {std::pair{23, "telnet"}, std::pair{631, "ipp"}}) {
      brelmx::PortInfo port;
      port.port = p;
      port.service = QString::fromLatin1(service);
      d.openPorts.push_back(port);
    }
    d.firstSeenAt = m_rig->clock.now().addDays(-3);
    d.lastSeenAt = m_rig->clock.now().addSecs(-300);
    m_rig->provider->updateDeviceAnnotation(QStringLiteral("3C:22:FB:44:55:02"), false,
                                            {QStringLiteral("office"), QStringLiteral("shared")}, QStringLiteral("Front desk"),
                                            QStringLiteral("Firmware from 2019"));
    QStringList messages;
    brelmx::DeviceDetailController page(*m_rig->provider, m_rig->clock, d,
                                        {[] {}, [&](const QString& m) { messages << m; }, [](const QString&) {}});
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&page)}});
    QCOMPARE(m_harness->show(QUrl(QStringLiteral("qrc:/qt/qml/BrelmX/Scanner/DeviceDetailScreen.qml")), QSize(420, 860)), QString());
    QTRY_VERIFY(shownInTree("deviceHero"));
    QCOMPARE(item("deviceName")->property("text").toString(), QStringLiteral("office-printer"));
    QCOMPARE(item("deviceRiskTitle")->property("text").toString(), QStringLiteral("High Risk"));
    tap("deviceQuick_ping");
    QTRY_COMPARE(messages.value(0), QStringLiteral("Ping: 7ms"));
    QTRY_VERIFY(m_rig->host->calls.contains("ping 192.168.1.23"));
    QTRY_COMPARE(item("deviceDetailPage")->property("opacity").toDouble(), 1.0);  // the fade-in ended
    shoot("device");
    tap("deviceTag1");
    QTRY_VERIFY(!item("deviceTag1"));
  }
};

QTEST_MAIN(ScannerScreenTest)
#include "scanner_screen_test.moc"
