#include <QtTest>

#include "app_localizations.h"
#include "core/services/preferences_store.h"
#include "features/scanner/screens/scanner_formats.h"
#include "presentation/localization/screen_language.h"
#include "scanner_screen_rig.h"
#include "temp_dir.h"

using brelmx::ScannerFormats;
using namespace std::chrono_literals;

// The scanner screen's decisions, without QML.
class ScannerScreenLogicTest : public QObject {
  Q_OBJECT

  brelm::testing::TempDir m_dir{"scanner-logic"};

  std::unique_ptr<brelmx::testing::ScannerScreenRig> rig() {
    brelmx::PreferencesStore::setInstance(
        std::make_unique<brelmx::PreferencesStore>(QString::fromStdString((m_dir.path() / "prefs.json").string())));
    brelmx::PreferencesStore::instance().clear();
    auto r = std::make_unique<brelmx::testing::ScannerScreenRig>();
    brelmx::testing::finish(r->controller->showNow());
    return r;
  }

 private slots:
  void timesSignalsAndColourRoles() {
    brelmx::ScreenLanguage language;
    const auto& t = language.texts();
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000);
    const std::pair<qint64, QString> times[] = {{30, "Just now"}, {-300, "Just now"}, {59 * 60, "59m ago"},
                                                {60 * 60, "1h ago"},  {(23 * 60 + 59) * 60, "23h ago"},
                                                {24 * 3600, "1d ago"}};
    for (const auto& [ago, shown] : times) QCOMPARE(ScannerFormats::relativeTime(t, now.addSecs(-ago), now), shown);
    const QDateTime week = now.addDays(-7);
    QCOMPARE(ScannerFormats::relativeDate(t, week, now),
             QStringLiteral("%1/%2/%3").arg(week.date().day()).arg(week.date().month()).arg(week.date().year()));
    QCOMPARE(ScannerFormats::relativeDate(t, now.addDays(-6), now), QStringLiteral("6d ago"));

    QCOMPARE(ScannerFormats::signalPercent(-48), 70.0);
    QCOMPARE(ScannerFormats::signalRole(ScannerFormats::signalPercent(-48)), QStringLiteral("accent"));
    QCOMPARE(ScannerFormats::signalRole(ScannerFormats::signalPercent(-66)), QStringLiteral("warning"));
    QCOMPARE(ScannerFormats::signalRole(ScannerFormats::signalPercent(-67)), QStringLiteral("danger"));
    QCOMPARE(ScannerFormats::signalPercent(-95), 0.0);
    QCOMPARE(ScannerFormats::signalPercent(0), 100.0);
    const std::pair<int, QString> words[] = {{-50, t.excellent()}, {-60, t.good()}, {-70, t.fair()}, {-80, t.weak()}, {-81, t.veryWeak()}};
    for (const auto& [rssi, word] : words) QCOMPARE(ScannerFormats::signalWord(t, rssi), word);
    const std::pair<int, QString> scores[] = {{90, "accent"}, {70, "accent"}, {69, "warning"}, {50, "warning"}, {49, "danger"}};
    for (const auto& [score, role] : scores) QCOMPARE(ScannerFormats::scoreRole(score), role);
    const std::pair<QString, QString> grades[] = {{"a", "lime"}, {"B", "lime"}, {"c", "pink"}, {"D", "pink"}, {"F", "red"}, {"N/A", "red"}};
    for (const auto& [grade, role] : grades) QCOMPARE(ScannerFormats::gradeRole(grade), role);
  }

  // The range field: blank is refused here, anything else goes to the provider's check.
  void theScanControl() {
    auto r = rig();
    auto& c = *r->controller;
    QCOMPARE(c.cidrText(), QStringLiteral("192.168.1.0/24"));  // from the host's network
    c.setCidrText("   ");
    brelmx::testing::finish(c.startScanNow());
    QCOMPARE(r->messages, QStringList{"warning: Please enter a network range"});
    c.setCidrText("8.8.8.0/24");
    brelmx::testing::finish(c.startScanNow());
    QVERIFY(r->messages.last().startsWith("error: "));
    QVERIFY(r->host->calls.filter("startScan").isEmpty());
    c.setCidrText(" 192.168.1.0/24 ");
    c.selectScanType(2);
    brelmx::testing::finish(c.startScanNow());
    QCOMPARE(r->host->calls.filter("startScan"), QStringList{"startScan 192.168.1.0/24 2"});
    QCOMPARE(c.scanControl().value("button").toString(), QStringLiteral("Starting..."));
    QVERIFY(!c.scanControl().value("enabled").toBool());
    QCOMPARE(c.activeScan().value("stats").toList()[2].toMap().value("value").toString(), QStringLiteral("deep"));
    r->host->events.progress(456, 1000);
    QCOMPARE(c.activeScan().value("percent").toString(), QStringLiteral("45%"));
  }

  // The list's title, search, filters and the router page.
  void theDeviceListAndRouter() {
    auto r = rig();
    auto& c = *r->controller;
    brelmx::testing::finish(c.startScanNow());
    r->finishScan();
    QCOMPARE(c.deviceList().value("title").toString(), QStringLiteral("Discovered Devices (4)"));
    QVERIFY(!c.searchOffered() || c.currentTab() == 0);
    c.toggleSearch();
    QVERIFY(c.searchExpanded());
    c.setSearchText("studio");
    QCOMPARE(c.deviceList().value("title").toString(), QStringLiteral("Discovered Devices (1/4)"));
    c.toggleSearch();  // collapsing empties the query
    QCOMPARE(r->provider->searchQuery(), QString());
    c.toggleStatusFilter("online");
    c.toggleStatusFilter("offline");
    QCOMPARE(r->provider->onlineFilter(), std::optional(false));
    QCOMPARE(c.deviceList().value("filterCount").toString(), QStringLiteral("1"));
    c.clearFilters();
    QCOMPARE(c.deviceList().value("routerAddress").toString(), QStringLiteral("192.168.1.1"));

    for (const char* refused : {"192.168.1.1/admin", "evil.example", "1.2.3.4@x", ""}) c.openRouterAdmin(QString::fromLatin1(refused));
    QVERIFY(r->opened.isEmpty());
    QCOMPARE(r->messages.filter("error: Could not open router admin").size(), 4);
    c.openRouterAdmin("fe80::1");
    QCOMPARE(r->opened, QStringList{"http://[fe80::1]"});

    const QVariantMap card = c.deviceList().value("cards").toList()[1].toMap();
    QCOMPARE(card.value("name").toString(), QStringLiteral("Office printer"));
    QCOMPARE(card.value("subtitle").toString(), QStringLiteral("192.168.1.23 • Printer"));
    QCOMPARE(card.value("riskLabel").toString(), QStringLiteral("Risk"));
    QCOMPARE(card.value("responseTime").toString(), QStringLiteral("9ms"));
    c.getStarted();
    QCOMPARE(r->devicesOpened, QStringList{"192.168.1.1"});  // the first with ports, in list order
  }

  // The security tab: checks from the score and the devices; nothing claims a measurement it did not make.
  void theSecurityTab() {
    auto r = rig();
    QVariantMap tab = r->controller->securityTab();
    QVERIFY(!tab.contains("overview"));
    QCOMPARE(tab.value("recommendations").toList().size(), 2);  // the two that always stand
    brelmx::testing::finish(r->controller->startScanNow());
    r->finishScan();
    tab = r->controller->securityTab();
    QCOMPARE(tab.value("overview").toMap().value("score").toString(), QStringLiteral("83"));  // 100 - 10 (Telnet) - 5 (six ports) - 2 (more than three)
    const QVariantList checks = tab.value("checks").toList();
    QCOMPARE(checks[0].toMap().value("status").toString(), QStringLiteral("2 issues"));
    QCOMPARE(checks[1].toMap().value("status").toString(), QStringLiteral("3 devices"));
    for (int i : {2, 3}) {
      QCOMPARE(checks[i].toMap().value("status").toString(), QStringLiteral("Not Scanned"));
      QCOMPARE(checks[i].toMap().value("role").toString(), QStringLiteral("grey"));
    }
    QCOMPARE(tab.value("recommendations").toList().size(), 4);
    QCOMPARE(tab.value("portsSheet").toMap().value("rows").toList()[2].toMap().value("subtitle").toString(),
             QStringLiteral("Ports: 22, 80, 443, 3389, 5900, 8080"));
  }

  // The network tab: wired, no Wi-Fi word without the network manager's.
  void theNetworkTab() {
    auto r = rig();
    QVariantMap tab = r->controller->networkTab();
    QCOMPARE(tab.value("secondLine").toString(), QStringLiteral("Ethernet Connection"));
    QVERIFY(tab.value("signal").toMap().isEmpty());
    QCOMPARE(tab.value("stats").toList()[2].toMap().value("value").toString(), QStringLiteral("--"));
    QCOMPARE(tab.value("stats").toList()[1].toMap().value("value").toString(), QStringLiteral("--"));
    QCOMPARE(tab.value("config").toList().size(), 5);

    QVariantMap wifi = r->host->network;
    wifi[QStringLiteral("ssid")] = QStringLiteral("Home");
    wifi[QStringLiteral("rssi")] = -66;
    wifi[QStringLiteral("security")] = QStringLiteral("WPA2");
    r->host->network = wifi;
    brelmx::testing::finish(r->provider->loadNetworkInfo());
    tab = r->controller->networkTab();
    QCOMPARE(tab.value("stats").toList()[2].toMap().value("value").toString(), QStringLiteral("WPA2"));
    QCOMPARE(tab.value("signal").toMap().value("role").toString(), QStringLiteral("warning"));
    QCOMPARE(tab.value("wifiRows").toList().size(), 4);  // no BSSID
    r->controller->copyValue("Gateway", "192.168.1.1");
    QCOMPARE(r->copied, QStringList{"192.168.1.1"});
    QCOMPARE(r->messages.last(), QStringLiteral("info: Gateway copied"));
  }
};

QTEST_GUILESS_MAIN(ScannerScreenLogicTest)
#include "scanner_screen_logic_test.moc"
