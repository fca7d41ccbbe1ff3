/*
 * Drives the scanner screen's controllers as QML would, but reads their cards, rows and messages
 * directly. Each test that needs a screen takes a fresh rig, which puts the real provider and
 * controllers over a recording host, and then either triggers an action and waits for it or raises
 * a host event. Results are checked at both ends: what reached the host in calls, and what the
 * user would see or be told. The preferences store is a process-wide instance shared by the tests,
 * so it is replaced and cleared before each rig is built. Device pages are built by hand on the
 * same provider, with callbacks that collect their messages and copied text.
 */
#include <QAbstractItemModelTester>
#include <QtTest>

#include "app_localizations.h"
#include "core/services/preferences_store.h"
#include "features/scanner/screens/device_detail_controller.h"
#include "features/scanner/screens/device_notes_form_controller.h"
#include "features/scanner/screens/internet_tab_view.h"
#include "features/scanner/screens/scanner_device_cards_model.h"
#include "features/scanner/screens/scanner_formats.h"
#include "lists_unequal_to_themselves.h"
#include "presentation/localization/screen_language.h"
#include "scanner_screen_rig.h"
#include "temp_dir.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::ScannerFormats;
using namespace std::chrono_literals;

// The scanner screen's decisions, without QML.
class ScannerScreenLogicTest : public QObject {
  Q_OBJECT

  brelm::testing::TempDir m_dir{"scanner-logic"};

  // Swaps in a new preferences store and clears it before the rig exists, because the tests share
  // one file in m_dir and notes or scans saved by an earlier test would otherwise be there at
  // start. It then waits until the screen has finished showing, so a test begins with the host's
  // network already loaded.
  std::unique_ptr<brelmx::testing::ScannerScreenRig> rig() {
    brelmx::PreferencesStore::setInstance(
        std::make_unique<brelmx::PreferencesStore>(QString::fromStdString((m_dir.path() / "prefs.json").string())));
    brelmx::PreferencesStore::instance().clear();
    auto r = std::make_unique<brelmx::testing::ScannerScreenRig>();
    brelmx::testing::finish(r->controller->showNow());
    return r;
  }

 private slots:
  void signalsAndColourRoles() {
    brelmx::ScreenLanguage language;
    const auto& t = language.texts();
    QCOMPARE(ScannerFormats::signalPercent(-48), 70.0);
    QCOMPARE(ScannerFormats::signalRole(ScannerFormats::signalPercent(-48)), QStringLiteral("accent"));
    // The step from warning to danger lies between -66 and -67 dBm. Outside the scale the
    // percentage is held at its ends: -95 gives 0 and 0 dBm gives 100, so a bar can never be drawn
    // past its track.
    QCOMPARE(ScannerFormats::signalRole(ScannerFormats::signalPercent(-66)), QStringLiteral("warning"));
    QCOMPARE(ScannerFormats::signalRole(ScannerFormats::signalPercent(-67)), QStringLiteral("danger"));
    QCOMPARE(ScannerFormats::signalPercent(-95), 0.0);
    QCOMPARE(ScannerFormats::signalPercent(0), 100.0);
    // The words go by the dBm value itself, and each limit belongs to the better word: -80 is
    // still weak, -81 is very weak.
    const std::pair<int, QString> words[] = {
        {-50, t.excellent()}, {-60, t.good()}, {-70, t.fair()}, {-80, t.weak()}, {-81, t.veryWeak()}};
    for (const auto& [rssi, word] : words) QCOMPARE(ScannerFormats::signalWord(t, rssi), word);
    // 70 and 50 are the lowest scores of their colours, so both edges are tested from each side.
    const std::pair<int, QString> scores[] = {
        {90, "accent"}, {70, "accent"}, {69, "warning"}, {50, "warning"}, {49, "danger"}};
    for (const auto& [score, role] : scores) QCOMPARE(ScannerFormats::scoreRole(score), role);
    // Grades match in either case, and a grade that is not a letter, such as N/A, takes the colour
    // of an F.
    const std::pair<QString, QString> grades[] = {{"a", "lime"}, {"B", "lime"}, {"c", "pink"},
                                                  {"D", "pink"}, {"F", "red"},  {"N/A", "red"}};
    for (const auto& [grade, role] : grades) QCOMPARE(ScannerFormats::gradeRole(grade), role);
  }

  // The range field: blank is refused here, anything else goes to the provider's check.
  void theScanControl() {
    auto r = rig();
    auto& c = r->controller->devices();
    QCOMPARE(c.cidrText(), QStringLiteral("192.168.1.0/24"));  // from the host's network
    c.setCidrText("   ");
    brelmx::testing::finish(c.startScanNow());
    QCOMPARE(r->messages, QStringList{"warning: Please enter a network range"});
    // Not blank, so the control passes it on; the refusal is the provider's and arrives as an
    // error instead of a warning. The host still sees no call.
    c.setCidrText("8.8.8.0/24");
    brelmx::testing::finish(c.startScanNow());
    QVERIFY(r->messages.last().startsWith("error: "));
    QVERIFY(r->host->calls.filter("startScan").isEmpty());
    // The spaces around the range are trimmed before it reaches the host. Scan type 2 is the deep
    // scan, as the host call and the third statistic both show.
    c.setCidrText(" 192.168.1.0/24 ");
    c.selectScanType(2);
    brelmx::testing::finish(c.startScanNow());
    QCOMPARE(r->host->calls.filter("startScan"), QStringList{"startScan 192.168.1.0/24 2"});
    // Until the first progress arrives the button says it is starting and stays disabled, which
    // keeps a second tap from asking for another scan.
    QCOMPARE(c.scanControl().button, QStringLiteral("Starting..."));
    QVERIFY(!c.scanControl().enabled);
    QCOMPARE(c.activeScan().stats[2].value<brelmx::ScannerScanStat>().value, QStringLiteral("deep"));
    // 456 of 1000 is 45.6 percent and is shown as 45%: the fraction is cut, not rounded.
    r->host->events.progress(456, 1000);
    QCOMPARE(c.activeScan().percent, QStringLiteral("45%"));
  }

  // Refused ranges and scans that end badly are told in the user's language.
  void scanFailuresInTheUsersLanguage() {
    auto r = rig();
    auto& screen = *r->controller;
    auto& c = screen.devices();
    // One range per rule: no prefix length, a private network that is too wide, and a narrow
    // network that is not private. The order matters, since the messages are compared by position.
    const QString ranges[] = {"192.168.1", "10.0.0.0/16", "8.8.8.0/24"};
    const QStringList english = {"error: 192.168.1 is not an IPv4 range such as 192.168.1.0/24",
                                 "error: 10.0.0.0/16 is wider than a /22 network",
                                 "error: 8.8.8.0/24 is not a private or link-local network"};
    for (const QString& range : ranges) {
      c.setCidrText(range);
      brelmx::testing::finish(c.startScanNow());
    }
    QCOMPARE(r->messages, english);
    screen.setLanguage(QStringLiteral("fa"));
    for (const QString& range : ranges) {
      c.setCidrText(range);
      brelmx::testing::finish(c.startScanNow());
    }
    // The first three messages are the English ones from the loop before, so the Persian ones
    // start at index 3. They are checked for naming the range and for differing from the English
    // text, which leaves the translators free to change the wording.
    const QStringList persian = r->messages.mid(3);
    QCOMPARE(persian.size(), 3);
    for (int i = 0; i < 3; ++i) {
      QVERIFY2(persian[i].contains(ranges[i]) && !english.contains(persian[i]), qPrintable(persian[i]));
    }
    QVERIFY(r->host->calls.filter("startScan").isEmpty());

    // A scan that started and then timed out, or failed, says so once it has ended.
    screen.setLanguage(QStringLiteral("en"));
    c.setCidrText("192.168.1.0/24");
    r->messages.clear();
    // Finishing startScanNow means the scan has started, not ended, so nothing may have been said
    // yet.
    brelmx::testing::finish(c.startScanNow());
    QVERIFY(r->messages.isEmpty());
    // The test lowers the recording host's scanning flag itself, then reports the end. The same
    // steps come before the second failure, after the scan has been started again.
    r->host->scanning = false;
    r->host->events.error(QStringLiteral("Scan timed out"));
    // The host's timeout text is recognised and replaced by a sentence of the screen's own. Any
    // other reason is kept and put after a translated opening, as the ARP case below shows.
    QCOMPARE(r->messages, QStringList{"error: The scan timed out before it finished"});
    brelmx::testing::finish(c.startScanNow());
    r->host->scanning = false;
    r->host->events.error(QStringLiteral("the ARP table could not be read"));
    QCOMPARE(r->messages.last(), QStringLiteral("error: The scan failed: the ARP table could not be read"));
    // Two scans, two messages: an end is told once, not once per change signal.
    QCOMPARE(r->messages.size(), 2);
  }

  // The list's title, search, filters and the router page.
  void theDeviceListAndRouter() {
    auto r = rig();
    auto& screen = *r->controller;
    auto& c = screen.devices();
    brelmx::testing::finish(c.startScanNow());
    r->finishScan();
    QCOMPARE(c.deviceList().title, QStringLiteral("Discovered Devices (4)"));
    // Reads as an implication: if search is offered, the first tab must be the current one.
    QVERIFY(!screen.searchOffered() || screen.currentTab() == 0);
    screen.toggleSearch();
    QVERIFY(screen.searchExpanded());
    screen.setSearchText("studio");
    // A title with two numbers shows matches out of all devices; with nothing filtered only the
    // total is shown.
    QCOMPARE(c.deviceList().title, QStringLiteral("Discovered Devices (1/4)"));
    screen.toggleSearch();  // collapsing empties the query
    QCOMPARE(r->provider->searchQuery(), QString());
    c.toggleStatusFilter("online");
    // Online and offline exclude each other: choosing offline replaces online, so one filter is
    // counted and not two.
    c.toggleStatusFilter("offline");
    QCOMPARE(r->provider->onlineFilter(), std::optional(false));
    QCOMPARE(c.deviceList().filterCount, QStringLiteral("1"));
    screen.toggleSearch();
    screen.setSearchText("printer");
    c.clearFilters();  // the search too
    QCOMPARE(screen.searchText(), QString());
    QCOMPARE(r->provider->onlineFilter(), std::nullopt);
    QCOMPARE(c.deviceList().routerAddress, QStringLiteral("192.168.1.1"));

    // A path, a host name, a user part and an empty text: none is a plain address literal. Each
    // one must produce its own error and open nothing, because the value would otherwise become
    // part of a web address.
    for (const char* refused : {"192.168.1.1/admin", "evil.example", "1.2.3.4@x", ""})
      screen.network().openRouterAdmin(QString::fromLatin1(refused));
    QVERIFY(r->opened.isEmpty());
    QCOMPARE(r->messages.filter("error: Could not open router admin").size(), 4);
    // An IPv6 literal needs brackets in a URL, or its colons would read as the start of a port.
    screen.network().openRouterAdmin("fe80::1");
    QCOMPARE(r->opened, QStringList{"http://[fe80::1]"});

    const brelmx::ScannerDeviceCard& card = c.deviceCards()->at(1);
    QCOMPARE(card.name, QStringLiteral("Office printer"));
    QCOMPARE(card.subtitle, QStringLiteral("192.168.1.23 • Printer"));
    QCOMPARE(card.riskLabel, QStringLiteral("Risk"));
    QCOMPARE(card.responseTime, QStringLiteral("9ms"));
    c.getStarted();
    QCOMPARE(r->devicesOpened, QStringList{"192.168.1.1"});  // the first with ports, in list order
  }

  // A sweep fills the device list host by host: each find inserts its own row, the progress moves
  // no row, and the scan's end adds the rest and rewrites only the cards it completed.
  void theSweepFillsTheDeviceListRowByRow() {
    auto r = rig();
    auto& c = r->controller->devices();
    brelmx::testing::finish(c.startScanNow());
    brelmx::ScannerDeviceCardsModel* cards = c.deviceCards();
    // Checks the model's contract on each signal, such as row counts that agree with the announced
    // inserts, and reports a breach as a failure of this test. It must be attached before the
    // first device arrives.
    QAbstractItemModelTester tester(cards, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(cards, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(cards, &QAbstractItemModel::rowsInserted);
    QSignalSpy removals(cards, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changes(cards, &QAbstractItemModel::dataChanged);
    QCOMPARE(cards->count(), 0);
    r->host->events.deviceFound({{"ipAddress", "192.168.1.1"}, {"deviceType", "ROUTER"}, {"hostname", "router.lan"}});
    r->host->events.deviceFound({{"ipAddress", "192.168.1.23"}, {"deviceType", "PRINTER"}});
    r->host->events.progress(500, 1000);
    r->host->events.deviceFound({{"ipAddress", "192.168.1.40"}, {"deviceType", "COMPUTER"}, {"hostname", "studio-pc"}});
    QCOMPARE(cards->count(), 3);
    QCOMPARE(inserts.size(), 3);
    // Neither the later finds nor the progress event may touch cards that are already there.
    QCOMPARE(changes.size(), 0);
    // A persistent index follows its row as others are inserted and turns invalid on a reset. Rows
    // 0 and 2 after the scan therefore prove that the same cards are still in place, not merely
    // that equal ones were rebuilt.
    const QPersistentModelIndex router = cards->index(0);
    const QPersistentModelIndex computer = cards->index(2);

    r->finishScan();
    QCOMPARE(resets.size(), 0);
    QCOMPARE(removals.size(), 0);
    // The spy counts from the start: three inserts during the sweep and one for the host that only
    // the final listing names.
    QCOMPARE(inserts.size(), 4);  // the phone
    QCOMPARE(cards->count(), 4);
    QCOMPARE(router.row(), 0);
    QCOMPARE(computer.row(), 2);
    QCOMPARE(cards->at(1).name, QStringLiteral("Office printer"));
    QCOMPARE(cards->at(2).ports, QStringLiteral("6"));
    // A signal may cover a range of rows, so the first and last row are required to be equal.
    // Three distinct rows together with three signals then show that no card was rewritten twice.
    QSet<int> changedRows;
    for (const QList<QVariant>& signal : changes) {
      QCOMPARE(signal.at(0).toModelIndex().row(), signal.at(1).toModelIndex().row());
      changedRows.insert(signal.at(0).toModelIndex().row());
    }
    QCOMPARE(changedRows, (QSet<int>{0, 1, 2}));  // each found host once, with what the scan learnt of it
    QCOMPARE(changes.size(), 3);
  }

  // After a scan every tab's lists and values, read again with nothing changed, compare equal, so
  // the views keep their delegates (the tab bar's buttons among them) across each change signal.
  void unchangedListsCompareEqual() {
    auto r = rig();
    brelmx::testing::finish(r->controller->devices().startScanNow());
    r->finishScan();
    // The screen controller and its four tabs, since each offers lists that views bind to. A value
    // type without a proper comparison would show up here under its tab's class name.
    const QObject* tabs[] = {r->controller.get(), &r->controller->devices(), &r->controller->security(),
                             &r->controller->network(), &r->controller->internet()};
    for (const QObject* tab : tabs) {
      const QStringList unequal = brelmx::testing::listsUnequalToThemselves(*tab);
      QVERIFY2(unequal.isEmpty(), qPrintable(QString::fromLatin1(tab->metaObject()->className()) + ": " +
                                             unequal.join(QStringLiteral(", "))));
    }
  }

  // The security tab: checks from the score and the devices; nothing claims a measurement it did not make.
  void theSecurityTab() {
    auto r = rig();
    const brelmx::SecurityTabController& tab = r->controller->security();
    QSignalSpy changed(&tab, &brelmx::SecurityTabController::changed);
    QVERIFY(!tab.overviewShown());
    QCOMPARE(tab.recommendations().size(), 2);  // the two that always stand
    brelmx::testing::finish(r->controller->devices().startScanNow());
    r->finishScan();
    // QML reads the tab again only after this signal; right values without it would leave the old
    // ones on screen.
    QVERIFY(!changed.isEmpty());
    QVERIFY(tab.overviewShown());
    QCOMPARE(tab.score(), QStringLiteral("83"));  // 100 - 10 (Telnet) - 5 (six ports) - 2 (more than three)
    const QVariantList checks = tab.checks();
    const auto check = [&](int i) { return checks[i].value<brelmx::ScannerSecurityCheck>(); };
    QCOMPARE(check(0).status, QStringLiteral("2 issues"));
    QCOMPARE(check(1).status, QStringLiteral("3 devices"));
    // Nothing measures these two checks, so after a full scan they still say so in grey instead of
    // passing.
    for (int i : {2, 3}) {
      QCOMPARE(check(i).status, QStringLiteral("Not Scanned"));
      QCOMPARE(check(i).role, QStringLiteral("grey"));
    }
    // Two standing recommendations plus two that come from this scan.
    QCOMPARE(tab.recommendations().size(), 4);
    QCOMPARE(tab.sheet("ports").value("rows").toList()[2].toMap().value("subtitle").toString(),
             QStringLiteral("Ports: 22, 80, 443, 3389, 5900, 8080"));
    QCOMPARE(tab.sheet("arp").value("status").toString(), QStringLiteral("Not Scanned"));
    // A key that names no sheet gives an empty map, not a sheet with blank fields.
    QVERIFY(tab.sheet("portsSheet").isEmpty());

    // The overview follows the screen's language.
    r->controller->setLanguage(QStringLiteral("fa"));
    // The digits change with the language as well as the words: the same 83 in Persian numerals.
    QCOMPARE(tab.score(), QStringLiteral("۸۳"));
  }

  // The recent scans come from the history the screen asks for once per opening, and show only
  // while there are no devices and no scan runs.
  void theRecentScans() {
    auto r = rig();
    auto& screen = *r->controller;
    auto& c = screen.devices();
    // The history is requested when the screen opens and arrives later, so the test has to wait
    // before it reads any row.
    QTRY_COMPARE(r->provider->scanHistory().size(), 2u);
    const brelmx::ScannerRecentScans recent = c.recentScans();
    QVERIFY(recent.shown);
    QCOMPARE(recent.title, QStringLiteral("Recent Scans"));
    const QVariantList rows = recent.rows;
    QCOMPARE(rows.size(), 2);
    const auto row = [](const QVariant& value) { return value.value<brelmx::ScannerScanRow>(); };
    QCOMPARE(row(rows[0]).title, QStringLiteral("192.168.1.0/24"));
    QCOMPARE(row(rows[0]).subtitle, QStringLiteral("6 Devices - Normal Scan"));
    QCOMPARE(row(rows[0]).icon, QStringLiteral("assets/icons/check.svg"));
    QCOMPARE(row(rows[1]).subtitle, QStringLiteral("3 Devices - Quick Scan"));
    screen.setLanguage(QStringLiteral("fa"));
    // The subtitle is built anew in the current language and starts with the Persian six; rows
    // copied out earlier keep their English text.
    QVERIFY(row(c.recentScans().rows[0]).subtitle.startsWith(QStringLiteral("۶ ")));
    screen.setLanguage(QStringLiteral("en"));

    // A tapped row loads that scan's devices, and the section gives way to them.
    c.openHistoryScan(row(rows[1]).scanId);
    // Loading a past scan runs in the background. The second row promised 3 devices, and three are
    // what arrives; with devices present, the section hides itself.
    QTRY_COMPARE(r->provider->devices().size(), 3u);
    QVERIFY(!c.recentScans().shown);
  }

  // The score card shows three findings and a way to all of them; the sheet lists every one,
  // a medium one drawn as a warning there; severities are compared exactly.
  void allTheRecommendations() {
    auto r = rig();
    // Fills the provider with a score whose findings cover the cases below: with and without
    // affected devices, known and unknown titles, and a severity in lower case.
    r->storeScoreWithFiveFindings();
    auto& screen = *r->controller;
    auto& c = screen.devices();
    const brelmx::ScannerScoreCard card = c.scoreCard();
    QVERIFY(card.shown);
    QCOMPARE(card.recommendations.size(), 3);
    QCOMPARE(card.viewAll, QStringLiteral("View all 5 recommendations"));
    const auto finding = [](const QVariant& value) { return value.value<brelmx::ScannerFinding>(); };
    // The third finding has the info icon on the card but the warning icon in the sheet, so the
    // two places choose their icons by different rules.
    QCOMPARE(finding(card.recommendations[2]).icon, QStringLiteral("assets/icons/info.svg"));
    QCOMPARE(card.critical.value, QStringLiteral("1"));

    const brelmx::ScannerRecommendationsSheet sheet = c.allRecommendations();
    QCOMPARE(sheet.title, QStringLiteral("Security Recommendations"));
    const QVariantList rows = sheet.rows;
    QCOMPARE(rows.size(), 5);
    // Icon and colour are chosen separately: the last two rows carry the info icon and yet the
    // warning colour.
    const char* icons[] = {"danger", "warning", "warning", "info", "info"};
    const char* roles[] = {"danger", "warning", "warning", "warning", "warning"};
    for (int i = 0; i < 5; ++i) {
      QCOMPARE(finding(rows[i]).icon, QStringLiteral("assets/icons/%1.svg").arg(QLatin1String(icons[i])));
      QCOMPARE(finding(rows[i]).role, QLatin1String(roles[i]));
    }
    QCOMPARE(finding(rows[1]).affected, QStringLiteral("Affected: nas, camera"));
    // Without affected devices the line is empty, not a bare label with nothing after it.
    QCOMPARE(finding(rows[2]).affected, QString());
    QCOMPARE(finding(rows[2]).description, QStringLiteral("Use WPA2 or better."));
    // Severities must match exactly, so this lower-case one gets the info icon and is left out of
    // the critical count, which stays at 1 on the card.
    QCOMPARE(finding(rows[4]).severity, QStringLiteral("critical"));
    screen.setLanguage(QStringLiteral("fa"));
    // A finding the app knows is shown in the screen's language even though its English title was
    // stored.
    const QString telnet = finding(c.allRecommendations().rows[0]).title;
    QVERIFY(telnet != QStringLiteral("Telnet Detected") && !telnet.isEmpty());
    QCOMPARE(finding(c.allRecommendations().rows[2]).title,
             QStringLiteral("Weak Wi-Fi Encryption"));  // stored titles stay as stored
  }

  // The network tab: wired, no Wi-Fi word without the network manager's.
  void theNetworkTab() {
    auto r = rig();
    brelmx::NetworkTabController& tab = r->controller->network();
    QCOMPARE(tab.secondLine(), QStringLiteral("Ethernet Connection"));
    QVERIFY(!tab.signalShown());
    QCOMPARE(tab.stats()[2].toMap().value("value").toString(), QStringLiteral("--"));
    QCOMPARE(tab.stats()[1].toMap().value("value").toString(), QStringLiteral("--"));
    QCOMPARE(tab.config().size(), 5);

    // A changed copy of the host's answer: a Wi-Fi name, strength and security are enough to turn
    // the wired view into a wireless one on the next load.
    QVariantMap wifi = r->host->network;
    wifi[QStringLiteral("ssid")] = QStringLiteral("Home");
    wifi[QStringLiteral("rssi")] = -66;
    wifi[QStringLiteral("security")] = QStringLiteral("WPA2");
    r->host->network = wifi;
    brelmx::testing::finish(r->provider->loadNetworkInfo());
    QCOMPARE(tab.stats()[2].toMap().value("value").toString(), QStringLiteral("WPA2"));
    QVERIFY(tab.signalShown());
    // -66 dBm is the weakest reading that is still a warning, the same edge as in
    // signalsAndColourRoles.
    QCOMPARE(tab.signalRole(), QStringLiteral("warning"));
    QCOMPARE(tab.secondLine(), QStringLiteral("Home"));
    QCOMPARE(tab.wifiRows().size(), 4);  // no BSSID
    // The label goes into the message and the value to the clipboard; neither is looked up in the
    // tab's rows.
    tab.copyValue("Gateway", "192.168.1.1");
    QCOMPARE(r->copied, QStringList{"192.168.1.1"});
    QCOMPARE(r->messages.last(), QStringLiteral("info: Gateway copied"));

    // An open network: the host's "NONE" in the user's words.
    wifi[QStringLiteral("security")] = QStringLiteral("NONE");
    r->host->network = wifi;
    brelmx::testing::finish(r->provider->loadNetworkInfo());
    QCOMPARE(tab.stats()[2].toMap().value("value").toString(), QStringLiteral("None"));

    // A quick action opens its tab; "scan" starts a scan of this network from the devices tab.
    tab.quickAction("security");
    // Tabs go by position here: 0 is devices, 2 internet and 3 security.
    QCOMPARE(r->controller->currentTab(), 3);
    tab.quickAction("scan");
    QCOMPARE(r->controller->currentTab(), 0);
    // The action only sets the scan going, so the host call is waited for. Its range comes from
    // the loaded network, as no range was typed in this test.
    QTRY_COMPARE(r->host->calls.filter("startScan"), QStringList{"startScan 192.168.1.0/24 1"});  // a normal scan
  }

  void internetColourRolesAndLocation() {
    using V = brelmx::InternetTabView;
    // An average of 0 means nothing was measured and is drawn grey. From 1 on, 50 and 100 ms open
    // the next worse colour.
    const std::pair<qint64, const char*> average[] = {{0, "grey"},     {1, "accent"},   {49, "accent"},
                                                      {50, "warning"}, {99, "warning"}, {100, "danger"}};
    for (const auto& [ms, role] : average) QCOMPARE(V::averageLatencyRole(ms), QString::fromLatin1(role));
    // A ping has no grey: even -1 takes the accent colour. Its first limit is stricter than the
    // average's, 30 ms instead of 50.
    const std::pair<qint64, const char*> ping[] = {
        {-1, "accent"}, {29, "accent"}, {30, "warning"}, {99, "warning"}, {100, "danger"}};
    for (const auto& [ms, role] : ping) QCOMPARE(V::pingRole(ms), QString::fromLatin1(role));
    // A hop is allowed more time than a ping, with danger starting at 150 ms.
    const std::pair<qint64, const char*> hop[] = {{49, "accent"}, {50, "warning"}, {149, "warning"}, {150, "danger"}};
    for (const auto& [ms, role] : hop) QCOMPARE(V::hopLatencyRole(ms), QString::fromLatin1(role));
    QCOMPARE(V::location(QStringLiteral("Berlin"), std::nullopt), QStringLiteral("Berlin"));
    // An empty text counts as missing, just like no value, so no stray comma appears when one part
    // is absent.
    QCOMPARE(V::location(QString(), QStringLiteral("Germany")), QStringLiteral("Germany"));
    QCOMPARE(V::location(QStringLiteral("Berlin"), QStringLiteral("Germany")), QStringLiteral("Berlin, Germany"));
    QCOMPARE(V::location(std::nullopt, QString()), QStringLiteral("Unknown"));
  }

  // Reachable hosts without a geo-IP answer: online, the address unavailable, never "No Internet".
  void anInternetTabWhoseAddressLookupFailed() {
    auto r = rig();
    // The answer has a reachable host but no external address, as when the address lookup alone
    // fails.
    r->host->internet = {{"connectionType", "Ethernet"},
                         {"hasInternet", true},
                         {"latencies", QVariantList{QVariantMap{{"latency", 12}, {"reachable", true}}}}};
    brelmx::testing::finish(r->controller->internet().refreshInternetNow());
    brelmx::InternetHeroCard hero = r->controller->internet().hero();
    QCOMPARE(hero.status, QStringLiteral("Online"));
    QCOMPARE(hero.statusRole, QStringLiteral("warning"));
    // Online and connected are separate facts: connected stays false without an address, and the
    // status is a warning so that the gap is visible.
    QVERIFY(!hero.connected);
    for (const QString& field : {hero.externalIp, hero.isp, hero.location})
      QCOMPARE(field, QStringLiteral("Unavailable"));

    // Nothing reachable either: then there is no internet.
    r->host->internet = {{"connectionType", "Ethernet"}, {"hasInternet", false}};
    brelmx::testing::finish(r->controller->internet().refreshInternetNow());
    hero = r->controller->internet().hero();
    QCOMPARE(hero.status, QStringLiteral("No Internet"));
    // Unavailable is kept for an address that should exist but could not be found; with no
    // internet at all the field says Unknown.
    QCOMPARE(hero.externalIp, QStringLiteral("Unknown"));
  }

  // The internet tab: loaded once on first selection, then each measurement from the host.
  void theInternetTab() {
    auto r = rig();
    brelmx::InternetHeroCard hero = r->controller->internet().hero();
    QCOMPARE(hero.status, QStringLiteral("No Internet"));
    QCOMPARE(hero.emptyText, QStringLiteral("Tap refresh to load internet info"));
    QCOMPARE(r->controller->internet().stats()[0].toMap().value("value").toString(), QStringLiteral("--"));

    // Only reachable hosts enter the average: (10 + 21) / 2 = 15.5, shown as 15. With the
    // unreachable 900 ms counted in it would be about 310 and drawn as danger.
    r->host->internet = {{"externalIp", "203.0.113.9"},
                         {"isp", "Example Fibre"},
                         {"city", "Berlin"},
                         {"latencies", QVariantList{QVariantMap{{"latency", 10}, {"reachable", true}},
                                                    QVariantMap{{"latency", 21}, {"reachable", true}},
                                                    QVariantMap{{"latency", 900}, {"reachable", false}}}}};
    r->controller->selectTab(2);
    QTRY_VERIFY(r->controller->internet().hero().connected);
    // Leaving the tab and coming back must not ask the host again; the single internetInfo call
    // below proves it.
    r->controller->selectTab(0);
    r->controller->selectTab(2);
    QCOMPARE(r->host->calls.count("internetInfo"), 1);
    auto& tab = r->controller->internet();
    hero = tab.hero();
    QCOMPARE(hero.externalIp, QStringLiteral("203.0.113.9"));
    QCOMPARE(hero.location, QStringLiteral("Berlin"));
    const QVariantMap latency = tab.stats()[0].toMap();
    QCOMPARE(latency.value("value").toString(), QStringLiteral("15"));
    QCOMPARE(latency.value("role").toString(), QStringLiteral("accent"));

    // The HTTP check passes without a latency, which shows as -1ms, and the HTTPS check fails. The
    // summary value stats()[1] still reads OK, so that one failure does not turn it.
    r->host->connectivity = {
        {"dnsResolution", true}, {"dnsLatency", 12}, {"httpConnectivity", true}, {"httpsConnectivity", false}};
    brelmx::testing::finish(r->controller->internet().runConnectivityTestNow());
    const QVariantList rows = tab.connectivity().rows;
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].toMap().value("response").toString(), QStringLiteral("Response: 12ms"));
    QCOMPARE(rows[1].toMap().value("response").toString(), QStringLiteral("Response: -1ms"));  // passed, no latency
    QCOMPARE(rows[2].toMap().value("chip").toString(), QStringLiteral("Failed"));
    QCOMPARE(tab.stats()[1].toMap().value("value").toString(), QStringLiteral("OK"));
    QCOMPARE(tab.stats()[2].toMap().value("value").toString(), QStringLiteral("--"));

    // A failed test says so and why, until the next one runs.
    r->host->speedFailure = QStringLiteral("Download failed: Host speed.example not found");
    brelmx::testing::finish(r->controller->internet().runSpeedTestNow());
    QVERIFY(!tab.speed().showResults);
    QCOMPARE(tab.speed().failure, QStringLiteral("The speed test failed: Download failed: Host speed.example not found"));
    QCOMPARE(tab.speed().button.text, QStringLiteral("Start Speed Test"));

    // The next run succeeds and must remove the old failure text as well as show results.
    r->host->speedFailure.clear();
    r->host->speed = {{"downloadSpeed", 87.46}, {"uploadSpeed", 20}, {"ping", 30}};
    brelmx::testing::finish(r->controller->internet().runSpeedTestNow());
    const brelmx::InternetSpeedCard speed = tab.speed();
    QVERIFY(speed.showResults);
    QVERIFY(speed.failure.isEmpty());
    // Speeds are rounded to one decimal, 87.46 to 87.5, unlike the scan percentage and the average
    // latency, which are cut. The ping of 30 sits exactly on its warning edge.
    QCOMPARE(speed.download.value, QStringLiteral("87.5"));
    QCOMPARE(speed.ping.role, QStringLiteral("warning"));
    QCOMPARE(speed.button.text, QStringLiteral("Start Speed Test"));
  }

  void theTracerouteAndQuickActions() {
    auto r = rig();
    // Asks for the card again on each call, because trace() is read as a snapshot and a stored one
    // would miss the change made by setTraceHost.
    auto button = [&] { return r->controller->internet().trace().button; };
    QVERIFY(!button().enabled);
    r->controller->internet().setTraceHost(QStringLiteral("  "));
    QVERIFY(button().enabled);  // blanks enable it; the host refuses the empty name
    brelmx::testing::finish(r->controller->internet().runTracerouteNow());
    QVERIFY(r->controller->internet().trace().hops.isEmpty());
    QVERIFY(!r->host->calls.join(' ').contains("traceroute"));

    // Three kinds of hop: one with a name, one that gave no address, and one with an address only.
    // The second counts as timed out although the host reports timeout as false, because its
    // address is empty.
    r->host->hops = {QVariantMap{{"hop", 1}, {"ip", "192.168.1.1"}, {"hostname", "router.lan"}, {"latency", 2}},
                     QVariantMap{{"hop", 2}, {"ip", ""}, {"timeout", false}},
                     QVariantMap{{"hop", 3}, {"ip", "198.51.100.7"}, {"latency", 150}}};
    r->controller->internet().setTraceHost(QStringLiteral(" example.com "));
    brelmx::testing::finish(r->controller->internet().runTracerouteNow());
    // The blanks around the name are gone by the time the host is called.
    QVERIFY(r->host->calls.contains("traceroute example.com 30"));
    const QVariantList hops = r->controller->internet().trace().hops;
    QCOMPARE(hops.size(), 3);
    // A hop is titled by its hostname where there is one and otherwise by its address, as the
    // third hop shows.
    QCOMPARE(hops[0].toMap().value("name").toString(), QStringLiteral("router.lan"));
    QCOMPARE(hops[0].toMap().value("ip").toString(), QStringLiteral("192.168.1.1"));
    QCOMPARE(hops[0].toMap().value("latency").toString(), QStringLiteral("2ms"));
    QVERIFY(hops[1].toMap().value("timedOut").toBool());
    QCOMPARE(hops[1].toMap().value("role").toString(), QStringLiteral("warning"));
    QCOMPARE(hops[2].toMap().value("name").toString(), QStringLiteral("198.51.100.7"));
    QCOMPARE(hops[2].toMap().value("latencyRole").toString(), QStringLiteral("danger"));

    r->controller->internet().internetAction(QStringLiteral("copy"));  // no address yet: nothing
    r->controller->internet().internetAction(QStringLiteral("ipInfo"));
    QVERIFY(r->copied.isEmpty() && r->opened.isEmpty());
    // An IPv6 address on purpose: its colons must be percent-encoded in the page's path but copied
    // unchanged.
    r->host->internet = {{"externalIp", "2001:db8::5"}};
    brelmx::testing::finish(r->controller->internet().refreshInternetNow());
    r->controller->internet().internetAction(QStringLiteral("copy"));
    r->controller->internet().internetAction(QStringLiteral("ipInfo"));
    QCOMPARE(r->copied, QStringList{"2001:db8::5"});
    QCOMPARE(r->messages.last(), QStringLiteral("info: IP address copied"));
    QCOMPARE(r->opened, QStringList{"https://ipinfo.io/2001%3Adb8%3A%3A5"});  // one encoded segment
  }

  // The host's answer goes into the page's path only as an address literal, one segment.
  void ipInfoPageTakesOnlyAnAddress() {
    using C = brelmx::InternetTabController;
    const QString base = QStringLiteral("https://ipinfo.io/");
    QCOMPARE(C::ipInfoUrl(base, QStringLiteral("203.0.113.9"))->toString(),
             QStringLiteral("https://ipinfo.io/203.0.113.9"));
    // A path, a name, a query, an empty text and a user part each yield no URL at all. Encoding
    // them instead would still open a page for something that is not an address.
    for (const char* hostile :
         {"203.0.113.9/../admin", "evil.example", "203.0.113.9?x=1", "", "1.2.3.4@evil.example"}) {
      QVERIFY2(!C::ipInfoUrl(base, QString::fromLatin1(hostile)), hostile);
    }
    // The base is checked too: a plain http one gives no page even for a valid address.
    QVERIFY(!C::ipInfoUrl(QStringLiteral("http://ipinfo.io"), QStringLiteral("203.0.113.9")));
  }

  // The page of a device: what shows without a hardware address, the ports' rules and the risk banner.
  void theDevicePageWithoutAMac() {
    auto r = rig();
    brelmx::DiscoveredDevice d;
    d.id = d.ipAddress = QStringLiteral("192.168.1.40");
    d.hostname = QStringLiteral("studio-pc");
    d.deviceType = brelmx::DeviceType::computer;
    d.isOnline = true;
    d.securityRiskLevel = QStringLiteral("high");  // not the exact word: low
    // Deliberately at odds with the three ports listed below. The section title shows (3), so the
    // page counts the list and not this field.
    d.openPortCount = 5;
    for (const int p : {22, 445, 8080}) {
      brelmx::PortInfo port;
      port.port = p;
      d.openPorts.push_back(port);
    }
    // 59 seconds is still Just now, while a week is old enough to be written as a date.
    d.firstSeenAt = r->clock.now().addSecs(-59);
    d.lastSeenAt = r->clock.now().addDays(-7);
    QStringList messages;
    QStringList copied;
    // The three callbacks stand in for what a page cannot do alone; the second receives messages
    // and the third the text to copy. The first is left empty because nothing here depends on it.
    brelmx::DeviceDetailController page(
        *r->provider, r->clock, d,
        {[] {}, [&](const QString& m) { messages << m; }, [&](const QString& t) { copied << t; }});
    QStringList keys;
    for (const QVariant& a : page.quickActions()) keys << a.toMap().value("key").toString();
    // Without a hardware address there is nothing to wake, so only ping and copy remain; the info
    // rows likewise leave out what is not known.
    QCOMPARE(keys, (QStringList{"ping", "copyIp"}));
    QCOMPARE(page.actionTiles().size(), 1);
    QStringList labels;
    for (const QVariant& row : page.infoRows()) labels << row.toMap().value("label").toString();
    QCOMPARE(labels, (QStringList{"IP Address", "Hostname", "First Seen", "Last Seen"}));
    QCOMPARE(page.infoRows()[2].toMap().value("value").toString(), QStringLiteral("Just now"));
    QCOMPARE(page.infoRows()[3].toMap().value("value").toString(), r->clock.now().addDays(-7).toString("d/M/yyyy"));
    QCOMPARE(page.security().title, QStringLiteral("Low Risk"));
    QCOMPARE(page.security().stats[0].toMap().value("role").toString(), QStringLiteral("accent"));
    QVERIFY(page.security().warning.isEmpty());
    // Port 445 is marked as risky by its number alone, without a service name. A port whose
    // service the host did not give is called unknown, even a common one such as 22.
    QCOMPARE(page.ports()[1].toMap().value("risky").toBool(), true);
    QCOMPARE(page.ports()[0].toMap().value("service").toString(), QStringLiteral("Unknown Service"));
    page.setLanguage(QStringLiteral("fa"));
    QCOMPARE(page.sections().ports.right(3), QStringLiteral("(3)"));  // plain digits
    // Back to English first, because the copied text is compared in English below.
    page.setLanguage(QStringLiteral("en"));
    page.copyDeviceInfo();
    QCOMPARE(copied.last(),
             QStringLiteral("Device: studio-pc\nIP Address: 192.168.1.40\nHostname: studio-pc\nType: Computer\n"
                            "Status: Online\nOpen Ports: 22, 445, 8080\n"));

    // Notes by the address: the warning banner, and the last tag's removal empties the card.
    QVERIFY(!page.notesCard().hasContent);
    // Stored through the provider, not the page: the card must follow notes changed elsewhere. The
    // true marks the identifier as an address, which is what brings up the warning that it may
    // change.
    r->provider->updateDeviceAnnotation(QStringLiteral("192.168.1.40"), true, {QStringLiteral("office")});
    QVERIFY(page.notesCard().hasContent);
    QCOMPARE(page.notesCard().ipWarning, QStringLiteral("Notes linked to IP address (may change)"));
    page.removeTag(QStringLiteral("office"));
    // With its only tag gone the annotation has neither name nor notes, so the card counts as
    // empty again.
    QVERIFY(!page.notesCard().hasContent);
  }

  void pingWakeAndRename() {
    auto r = rig();
    brelmx::DiscoveredDevice d;
    d.id = d.ipAddress = QStringLiteral("192.168.1.23");
    d.macAddress = QStringLiteral("A0:04:60:11:22:33");
    d.securityRiskLevel = QStringLiteral("HIGH");
    d.vulnerabilityCount = 2;
    // A count without a list: the High Risk statistics use the 6, but the ports section has
    // nothing to show and its title stays empty.
    d.openPortCount = 6;
    QStringList messages;
    brelmx::DeviceDetailController page(*r->provider, r->clock, d,
                                        {[] {}, [&](const QString& m) { messages << m; }, [](const QString&) {}});
    QCOMPARE(page.security().title, QStringLiteral("High Risk"));
    QCOMPARE(page.security().stats[0].toMap().value("role").toString(), QStringLiteral("warning"));
    QCOMPARE(page.security().stats[1].toMap().value("role").toString(), QStringLiteral("danger"));
    QCOMPARE(page.hero().badges.last().toMap().value("label").toString(), QStringLiteral("At Risk"));
    QVERIFY(page.sections().ports.isEmpty());  // no open ports

    // -1 is the host's answer for a device that did not reply. It must become a word, on the
    // button and in the message, and never appear as -1ms.
    r->host->pingAnswer = -1;
    brelmx::testing::finish(page.pingNow());
    QCOMPARE(page.quickActions()[0].toMap().value("label").toString(), QStringLiteral("Failed"));
    QCOMPARE(messages.last(), QStringLiteral("Device unreachable"));
    r->host->pingAnswer = 12;
    brelmx::testing::finish(page.pingNow());
    QCOMPARE(page.quickActions()[0].toMap().value("label").toString(), QStringLiteral("12ms"));
    QCOMPARE(messages.last(), QStringLiteral("Ping: 12ms"));

    brelmx::testing::finish(page.wakeNow());
    // The address is sent in lower case whatever the device holds, together with the broadcast
    // address for the whole link.
    QVERIFY(r->host->calls.contains("wakeOnLan a0:04:60:11:22:33 255.255.255.255"));
    // The busy flag has to be down again once the packet is sent, or the page would go on showing
    // it as under way.
    QVERIFY(!page.waking());
    QCOMPARE(messages.last(), QStringLiteral("Wake-on-LAN packet sent to 192.168.1.23"));

    // A blank name is ignored and the page keeps showing the address; a real one is trimmed before
    // it is used.
    brelmx::testing::finish(page.renameNow(QStringLiteral("   ")));
    QCOMPARE(page.hero().name, QStringLiteral("192.168.1.23"));
    brelmx::testing::finish(page.renameNow(QStringLiteral("  Office printer ")));
    QCOMPARE(page.hero().name, QStringLiteral("Office printer"));
    QCOMPARE(messages.last(), QStringLiteral("Device name updated"));
  }

  // The page announces a card or list only when it differs: a refresh that leaves the device alone
  // announces none, and a change announces only its own.
  void theDevicePageAnnouncesOnlyWhatChanged() {
    auto r = rig();
    brelmx::DiscoveredDevice d;
    d.id = d.ipAddress = QStringLiteral("192.168.1.23");
    d.macAddress = QStringLiteral("A0:04:60:11:22:33");
    d.hostname = QStringLiteral("office-printer");
    brelmx::PortInfo port;
    port.port = 631;
    d.openPorts.push_back(port);
    d.firstSeenAt = r->clock.now().addDays(-3);
    QStringList messages;
    brelmx::DeviceDetailController page(*r->provider, r->clock, d,
                                        {[] {}, [&](const QString& m) { messages << m; }, [](const QString&) {}});
    // The order is used twice: announced() returns names in this order, and the switch to Persian
    // expects the whole list.
    const QStringList lists{"heroChanged",      "quickActionsChanged", "sectionsChanged",
                            "infoRowsChanged",  "securityChanged",     "portsChanged",
                            "notesCardChanged", "actionTilesChanged",  "guideSectionsChanged"};
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const QString& list : lists) {
      // The signals are picked by name, so the text needs the leading 2 that Qt's SIGNAL macro
      // would put there. A misspelt name gives an invalid spy that stays silent, hence the check
      // on the next line.
      spies.push_back(std::make_unique<QSignalSpy>(&page, ("2" + list + "()").toLatin1().constData()));
      QVERIFY2(spies.back()->isValid(), qPrintable(list));
    }
    QSignalSpy every(&page, &brelmx::DeviceDetailController::changed);
    // Returns what was announced since the last call and clears the spies, so each step below is
    // judged on its own.
    auto announced = [&] {
      QStringList names;
      for (std::size_t i = 0; i < spies.size(); ++i) {
        if (!spies[i]->isEmpty()) names << lists[int(i)];
        spies[i]->clear();
      }
      return names;
    };

    // A refresh with the same data and another device's notes: the page hears both, announces nothing.
    brelmx::testing::finish(r->provider->loadNetworkInfo());
    r->provider->updateDeviceAnnotation(QStringLiteral("192.168.1.99"), true, {QStringLiteral("other")});
    // Without this the empty result below would prove little: the page did hear both provider
    // changes and decided that nothing of its own differed.
    QVERIFY(every.count() >= 2);
    QCOMPARE(announced(), QStringList());

    // The steps run in order on one page and build on each other. The second repeats the first and
    // must announce nothing; waking leaves no lasting trace; choosing the language already in use
    // is no change, while a new one rewrites all nine.
    const std::pair<std::function<void()>, QStringList> changes[] = {
        {[&] { r->provider->updateDeviceAnnotation(d.macAddress.value(), false, {QStringLiteral("office")}); },
         {"notesCardChanged"}},
        {[&] { r->provider->updateDeviceAnnotation(d.macAddress.value(), false, {QStringLiteral("office")}); }, {}},
        {[&] {
           r->host->pingAnswer = 12;
           brelmx::testing::finish(page.pingNow());
         },
         {"quickActionsChanged"}},
        {[&] { brelmx::testing::finish(page.wakeNow()); }, {}},
        {[&] { brelmx::testing::finish(page.renameNow(QStringLiteral("Front desk"))); }, {"heroChanged"}},
        {[&] { page.setLanguage(QStringLiteral("en")); }, {}},
        {[&] { page.setLanguage(QStringLiteral("fa")); }, lists},
    };
    for (const auto& [change, expected] : changes) {
      change();
      // Exact equality catches both a change that was not announced and a card announced without
      // need, which would make QML rebuild it.
      QCOMPARE(announced(), expected);
    }
    QCOMPARE(page.hero().name, QStringLiteral("Front desk"));
    QCOMPARE(page.notesCard().tags, QStringList{QStringLiteral("office")});
  }

  // The notes form edits a copy; its save files the notes and an emptied field clears the stored one.
  void theNotesForm() {
    auto r = rig();
    brelmx::DiscoveredDevice d;
    d.id = d.ipAddress = QStringLiteral("192.168.1.23");
    d.macAddress = QStringLiteral("a0:04:60:11:22:33");
    QStringList messages;
    brelmx::DeviceDetailController page(*r->provider, r->clock, d,
                                        {[] {}, [&](const QString& m) { messages << m; }, [](const QString&) {}});
    // Filed under the upper-case address while the device holds it in lower case; the form still
    // opens with the stored name, since the lookup ignores case.
    r->provider->updateDeviceAnnotation(QStringLiteral("A0:04:60:11:22:33"), false, {QStringLiteral("office")},
                                        QStringLiteral("Front desk"), QStringLiteral("old"));
    auto* form = qobject_cast<brelmx::DeviceNotesFormController*>(page.notesForm());
    QVERIFY(form);
    QVERIFY(form->texts().value("ipWarning").toString().isEmpty());
    QCOMPARE(form->customName(), QStringLiteral("Front desk"));
    // Tags are trimmed before they are compared, so the second attempt is a duplicate and a blank
    // one is no tag. Case does count: Shared stands beside shared.
    QVERIFY(form->addTag(QStringLiteral("  shared ")));
    QVERIFY(!form->addTag(QStringLiteral("shared")));
    QVERIFY(!form->addTag(QStringLiteral("   ")));
    QVERIFY(form->addTag(QStringLiteral("Shared")));
    form->removeTag(QStringLiteral("office"));
    QCOMPARE(form->tags(), (QStringList{"shared", "Shared"}));
    // The provider still has the old tag while the form is being edited, so leaving the form
    // without saving loses nothing stored.
    QVERIFY(r->provider->getDeviceAnnotationForDevice(d.macAddress, d.ipAddress)->tags ==
            QStringList{"office"});  // a copy
    // Emptying the name must clear the stored one and not be taken for a field left alone. The
    // notes, unlike tags, keep their outer spaces.
    form->setCustomName(QString());
    form->setNotes(QStringLiteral(" kept as typed "));
    form->save();
    const auto stored = r->provider->getDeviceAnnotationForDevice(d.macAddress, d.ipAddress);
    QVERIFY(!stored->customName || stored->customName->isEmpty());
    QCOMPARE(stored->notes.value_or(""), QStringLiteral(" kept as typed "));
    QCOMPARE(stored->tags, (QStringList{"shared", "Shared"}));
    QCOMPARE(messages.last(), QStringLiteral("Notes saved"));

    // Neither a hardware address nor an IP address means no key to file notes under. The page then
    // returns no form and says why, so a caller has to be ready for null.
    brelmx::DiscoveredDevice nameless;
    brelmx::DeviceDetailController none(*r->provider, r->clock, nameless,
                                        {[] {}, [&](const QString& m) { messages << m; }, [](const QString&) {}});
    QVERIFY(!none.notesForm());
    QCOMPARE(messages.last(), QStringLiteral("Cannot add notes: No device identifier available"));
  }
};

// The test class has Q_OBJECT but lives in a .cpp file, so moc's output must be included here,
// after the class; without it the meta-object, and with it the list of test slots, would be
// missing.
BRELM_QTEST_GUILESS_MAIN(ScannerScreenLogicTest)

#include "scanner_screen_logic_test.moc"

}  // namespace BRELM_TEST_FILE
