#include <QPointer>
#include <QtTest>
#include <functional>

#include "../../ui_kit/screen_rig_case.h"
#include "features/scanner/screens/device_detail_controller.h"
#include "features/static_ip/static_ip_provider.h"
#include "presentation/theme/rtl_helper.h"
#include "scanner_screen_rig.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

namespace {

const QUrl kScreen(QStringLiteral("qrc:/qt/qml/BrelmX/Scanner/ScannerScreen.qml"));

}  // namespace

// The scanner screen over its real controller and provider, a recording host and a devserver.
class ScannerScreenTest : public brelmx::testing::ScreenRigCase<brelmx::testing::ScannerScreenRig> {
  Q_OBJECT

  void showScreen() {
    m_harness->view().setInitialProperties(
        {{QStringLiteral("controller"), QVariant::fromValue(m_rig->controller.get())}});
    QCOMPARE(m_harness->show(kScreen, QSize(420, 860)), QString());
    QTRY_COMPARE(m_rig->controller->devices().cidrText(), QStringLiteral("192.168.1.0/24"));
    QVERIFY(nextFrame());
  }
  // The office printer of the home network: Telnet and IPP open.
  brelmx::DiscoveredDevice printer() {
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
    return d;
  }
  // The bodies the devserver received for `path` under "/api/v1", as sent.
  QStringList bodiesTo(const std::string& path) {
    QStringList found;
    for (const nlohmann::json& entry : m_rig->stack.server.requests()) {
      if (entry.at("path") == "/api/v1" + path) found << QString::fromStdString(entry.at("body").get<std::string>());
    }
    return found;
  }
  void retype(const char* field, const QString& text) {
    type(field, QString());
    QTest::keyClick(&m_harness->view(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&m_harness->view(), Qt::Key_Backspace);
    type(field, text);
  }
  // What is drawn over `area` without being part of it: the other items of the sheet `frame` and
  // every popup of the window's overlay (a tooltip, a menu). Backdrops that span all of the area
  // are not counted.
  QStringList strangersOver(QQuickItem* area, QQuickItem* frame) {
    const QRectF bounds = area->mapRectToScene(area->boundingRect());
    QStringList found;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* at) {
      if (at == area || !at->isVisible() || at->opacity() <= 0) return;
      const QRectF drawn = at->mapRectToScene(at->boundingRect());
      if (!at->isAncestorOf(area) && !drawn.isEmpty() && drawn.intersects(bounds) && !drawn.contains(bounds)) {
        found << QStringLiteral("%1 '%2' %3")
                     .arg(QLatin1String(at->metaObject()->className()), at->objectName(),
                          at->property("text").toString());
      }
      for (QQuickItem* child : at->childItems()) walk(child);
    };
    walk(frame);
    for (QQuickItem* top : m_harness->view().contentItem()->childItems()) {
      if (top->inherits("QQuickOverlay")) walk(top);
    }
    return found;
  }
  // The names of the items a positioner shows, each checked to lie inside its bounds.
  static QStringList shownInside(QQuickItem* positioner) {
    QStringList names;
    for (QQuickItem* child : positioner->childItems()) {
      if (!child->isVisible() || child->width() <= 0 || child->height() <= 0) continue;
      const QRectF at(child->position(), child->size());
      names << (QRectF(QPointF(0, 0), positioner->size()).contains(at)
                    ? child->objectName()
                    : child->objectName() + QStringLiteral(" outside"));
    }
    return names;
  }
  // Screenshots show the layout, not what the pointer left from its last tap hovers.
  void parkPointer() { QTest::mouseMove(&m_harness->view(), QPoint(1, 1)); }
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
    // Spaced capitals in Latin scripts; Persian letters join, so they stay unspaced.
    QVERIFY(item("scannerChecksTitle")->property("font").value<QFont>().letterSpacing() > 0);
    l10n()->setProperty("language", QStringLiteral("fa"));
    QTRY_COMPARE(item("scannerChecksTitle")->property("font").value<QFont>().letterSpacing(), 0.0);
    l10n()->setProperty("language", QStringLiteral("en"));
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
    m_rig->host->internet = {{"externalIp", "203.0.113.9"},
                             {"isp", "Example Fibre"},
                             {"city", "Berlin"},
                             {"country", "Germany"},
                             {"latencies", QVariantList{QVariantMap{{"latency", 18}, {"reachable", true}}}}};
    m_rig->host->connectivity = {{"dnsResolution", true},
                                 {"dnsLatency", 12},
                                 {"httpConnectivity", true},
                                 {"httpLatency", 41},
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
    item("scannerInternetTab")->setProperty("contentY", -item("scannerInternetTab")->property("topMargin").toReal());
    shoot("internet-top");
    tap("scannerInternet_copy");
    QCOMPARE(m_rig->copied, QStringList{"203.0.113.9"});

    // A speed test the host could not run says so, and why, in place of the readings.
    m_rig->host->speedFailure = QStringLiteral("Download failed: Host speed.example not found");
    tap("scannerSpeedButton");
    QTRY_VERIFY(shownInTree("scannerSpeedFailure"));
    QVERIFY(!shownInTree("scannerSpeedResults"));
    QCOMPARE(item("scannerSpeedFailure")->property("text").toString(),
             QStringLiteral("The speed test failed: Download failed: Host speed.example not found"));
    item("scannerInternetTab")->setProperty("contentY", item("scannerSpeedCard")->y() - 120);
    shoot("internet-speed-failed");
  }

  // The device page: its cards, a ping and the removal of a tag.
  void theDevicePage() {
    brelmx::DiscoveredDevice d = printer();
    d.firstSeenAt = m_rig->clock.now().addDays(-3);
    d.lastSeenAt = m_rig->clock.now().addSecs(-300);
    m_rig->provider->updateDeviceAnnotation(QStringLiteral("3C:22:FB:44:55:02"), false,
                                            {QStringLiteral("office"), QStringLiteral("shared")},
                                            QStringLiteral("Front desk"), QStringLiteral("Firmware from 2019"));
    QStringList messages;
    brelmx::DeviceDetailController page(*m_rig->provider, m_rig->clock, d,
                                        {[] {}, [&](const QString& m) { messages << m; }, [](const QString&) {}});
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&page)}});
    QCOMPARE(
        m_harness->show(QUrl(QStringLiteral("qrc:/qt/qml/BrelmX/Scanner/DeviceDetailScreen.qml")), QSize(420, 860)),
        QString());
    QTRY_VERIFY(shownInTree("deviceHero"));
    QCOMPARE(item("deviceName")->property("text").toString(), QStringLiteral("office-printer"));
    QCOMPARE(item("deviceRiskTitle")->property("text").toString(), QStringLiteral("High Risk"));
    tap("deviceQuick_ping");
    QTRY_COMPARE(messages.value(0), QStringLiteral("Ping: 7ms"));
    QTRY_VERIFY(m_rig->host->calls.contains("ping 192.168.1.23"));
    QTRY_COMPARE(item("deviceDetailPage")->property("opacity").toDouble(), 1.0);  // the fade-in ended
    // The languages and themes of the screenshots change every text, yet keep the delegates.
    const QPointer<QQuickItem> pingAction = item("deviceQuick_ping");
    const QPointer<QQuickItem> firstTag = item("deviceTag0");
    QVERIFY(pingAction && firstTag);
    // The section titles are spaced capitals in Latin scripts; Persian letters join, so they stay unspaced.
    QQuickItem* section = item("deviceSectionNetwork");
    QVERIFY(section);
    QVERIFY(section->property("font").value<QFont>().letterSpacing() > 0);
    l10n()->setProperty("language", QStringLiteral("fa"));
    QTRY_COMPARE(section->property("font").value<QFont>().letterSpacing(), 0.0);
    l10n()->setProperty("language", QStringLiteral("en"));
    shoot("device");
    QQuickItem* scroller = item("deviceDetailPage");
    scroller->setProperty("contentY", scroller->property("contentHeight").toReal() - scroller->height());
    parkPointer();
    shoot("device-bottom");
    QCOMPARE(item("deviceQuick_ping"), pingAction.data());
    QCOMPARE(item("deviceTag0"), firstTag.data());
    tap("deviceTag1");
    QTRY_VERIFY(!item("deviceTag1"));
  }

  // A wired machine, as the host reports it (an empty SSID): the Ethernet line, and no Wi-Fi
  // section or signal bar with a made-up signal.
  void theNetworkTabOnAWiredMachine() {
    showScreen();
    tap("scannerTab1");
    QTRY_VERIFY(shownInTree("scannerRouterCard"));
    std::function<bool(QQuickItem*, const QString&)> shows = [&](QQuickItem* at, const QString& text) {
      if (!at->isVisible()) return false;
      if (at->property("text").toString().contains(text)) return true;
      for (QQuickItem* child : at->childItems()) {
        if (shows(child, text)) return true;
      }
      return false;
    };
    QQuickItem* tab = item("scannerNetworkTab");
    QVERIFY(shows(tab, QStringLiteral("Ethernet Connection")));
    for (const QString& absent : {QStringLiteral("Excellent"), QStringLiteral("dBm"), QStringLiteral("Wi-Fi Details"),
                                  QStringLiteral("--")}) {
      QVERIFY2(!shows(item("scannerNetworkHero"), absent), qPrintable(absent));
    }
    QVERIFY(!shows(tab, QStringLiteral("Wi-Fi Details")));
    parkPointer();
    shoot("network-wired");
  }

  // Over Wi-Fi, with the details the host reads from NetworkManager: the security word, the
  // BSSID and the signal rows.
  void theNetworkTabOverWifi() {
    QVariantMap wifi = m_rig->host->network;
    wifi[QStringLiteral("ssid")] = QStringLiteral("Home Wi-Fi");
    wifi[QStringLiteral("bssid")] = QStringLiteral("AA:BB:CC:00:11:22");
    wifi[QStringLiteral("rssi")] = -55;
    wifi[QStringLiteral("security")] = QStringLiteral("WPA2");
    m_rig->host->network = wifi;
    brelmx::testing::finish(m_rig->provider->loadNetworkInfo());
    showScreen();
    tap("scannerTab1");
    QTRY_VERIFY(shownInTree("scannerRouterCard"));
    std::function<QQuickItem*(QQuickItem*, const QString&)> inTree = [&](QQuickItem* at, const QString& text) {
      if (!at->isVisible()) return static_cast<QQuickItem*>(nullptr);
      if (at->property("text").toString() == text) return at;
      for (QQuickItem* child : at->childItems()) {
        if (QQuickItem* found = inTree(child, text)) return found;
      }
      return static_cast<QQuickItem*>(nullptr);
    };
    const auto shownText = [&](const QString& text) { return inTree(item("scannerNetworkTab"), text); };
    QVERIFY(shownText(QStringLiteral("WPA2")));
    // The signal bar over the hero card: its caption and word.
    QVERIFY(shownText(QStringLiteral("Signal Strength")));
    QVERIFY(shownText(QStringLiteral("Good")));
    QVERIFY(shownText(brelmx::ui::RtlHelper::leftToRight(QStringLiteral("-55 dBm")) + QStringLiteral(" (Good)")));
    QQuickItem* bssid = shownText(QStringLiteral("AA:BB:CC:00:11:22"));
    QVERIFY(bssid);
    // The Wi-Fi card in view, under the header.
    auto* tab = item("scannerNetworkTab");
    tab->setProperty("contentY", tab->mapFromItem(bssid, QPointF(0, 0)).y() + tab->property("contentY").toReal() - 330);
    QVERIFY(nextFrame());
    parkPointer();
    shoot("network-wifi");
  }

  // Before any device: the recent scans of the history, the last five; a row loads its devices.
  void theRecentScans() {
    showScreen();
    QTRY_VERIFY(shownInTree("scannerRecentScan1"));
    QVERIFY(shownInTree("scannerEmptyState"));
    auto* tab = qobject_cast<QQuickItem*>(item("scannerDevicesTab"));
    parkPointer();
    // Scrolled to the end, every row lies clear of the floating bottom bar, also in Persian's
    // taller lines.
    for (const char* language : {"en", "fa"}) {
      setLook(language, true);
      // The column takes the rows' height when the next frame is polished: scroll after it.
      QVERIFY(nextFrame());
      tab->setProperty("contentY", tab->property("contentHeight").toReal() + tab->property("bottomMargin").toReal() -
                                       tab->height());
      QVERIFY(nextFrame());
      const qreal bar = item("scannerBottomBar")->mapToScene(QPointF(0, 0)).y();
      int rows = 0;
      for (QQuickItem* row; (row = item(QByteArray("scannerRecentScan" + QByteArray::number(rows)).constData()));
           ++rows) {
        QVERIFY2(row->mapToScene(QPointF(0, row->height())).y() <= bar,
                 (language + QByteArray(" ") + row->objectName().toLatin1()).constData());
      }
      QVERIFY(rows >= 2);
      themedScreenshots(QStringLiteral("scanner-recent-scans-%1").arg(QLatin1String(language)));
    }
    setLook("en", true);
    tap("scannerRecentScan0");
    QTRY_COMPARE(m_rig->provider->devices().size(), 6u);
    QTRY_VERIFY(!shownInTree("scannerRecentScans"));
  }

  // A score with five findings: the card shows three and opens the sheet of all five.
  void allTheRecommendations() {
    m_rig->storeScoreWithFiveFindings();
    showScreen();
    QTRY_VERIFY(shownInTree("scannerViewAllRecommendations"));
    tap("scannerViewAllRecommendations");
    QVERIFY(settledSheet("scannerRecommendationsSheet"));
    QVERIFY(shownInTree("scannerRecommendation3"));
    parkPointer();
    // The title follows the language, and right to left it starts at the right edge.
    setLook("fa", true);
    QQuickItem* title = item("scannerRecommendationsTitle");
    QQuickItem* icon = item("scannerRecommendationsIcon");
    QQuickItem* sheetColumn = item("scannerRecommendation0")->parentItem();
    const auto within = [&](QQuickItem* i) { return i->mapRectToItem(sheetColumn, i->boundingRect()); };
    QCOMPARE(title->property("text").toString(), QStringLiteral("توصیه‌های امنیتی"));
    QVERIFY(within(icon).right() > sheetColumn->width() - 1);
    QVERIFY(within(title).right() < within(icon).left());
    setLook("en", true);
    QCOMPARE(title->property("text").toString(), QStringLiteral("Security Recommendations"));
    QVERIFY(within(icon).left() < 1);
    QVERIFY(within(title).left() > within(icon).right());
    themedScreenshotsInEnglishAndPersian(QStringLiteral("scanner-recommendations-%1"));
  }

  // Forward on the device page: the static-IP dashboard is loaded first, the sheet opens on the
  // first open port, refuses a bad port with a snackbar and sends the rule to the chosen address.
  void theForwardSheet() {
    brelmx::StaticIpRepository repository(m_rig->stack.client);
    brelmx::StaticIpProvider staticIp(repository);
    const auto allocated = brelmx::testing::finish(staticIp.allocateStaticIp(QStringLiteral("us-east")));
    QVERIFY(allocated.allocation);
    // The seeded Frankfurt address and the new one, both active, and a released one.
    qint64 frankfurt = 0;
    for (const auto& a : staticIp.allocations()) {
      if (a.status == brelmx::StaticIpAllocationStatus::active) frankfurt = a.id;
    }
    QVERIFY(frankfurt > 0);
    const qint64 second = allocated.allocation->id;
    const QString dashboard =
        QStringLiteral(
            R"({"allocations":[{"id":%1,"region":"eu-central","public_ip":"185.220.101.17","status":"ACTIVE"},)"
            R"({"id":%2,"region":"us-west","public_ip":"185.220.102.4","status":"RELEASED"},)"
            R"({"id":%3,"region":"us-east","public_ip":"185.220.103.9","status":"ACTIVE"}]})")
            .arg(frankfurt)
            .arg(frankfurt + 5000)
            .arg(second);
    const nlohmann::json rule{{"method", "GET"},
                              {"path", "/api/v1/staticip/dashboard"},
                              {"status", 200},
                              {"body", dashboard.toStdString()},
                              {"count", 1}};
    QCOMPARE(m_rig->stack.server.request("POST", "/__dev/fail", rule.dump()).status, 200);
    // A fresh state, as when the static-IP screen was never opened: Forward loads it.
    brelmx::StaticIpProvider fresh(repository);

    QStringList messages;
    brelmx::DeviceDetailController page(
        *m_rig->provider, m_rig->clock, printer(),
        {[] {}, [&](const QString& m) { messages << "info: " + m; }, [](const QString&) {},
         [&](const QString& m, bool isError) { messages << (isError ? "error: " : "success: ") + m; }});
    page.setStaticIpProvider(&fresh);
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&page)}});
    QCOMPARE(
        m_harness->show(QUrl(QStringLiteral("qrc:/qt/qml/BrelmX/Scanner/DeviceDetailScreen.qml")), QSize(420, 860)),
        QString());
    QTRY_VERIFY(shownInTree("deviceQuick_forward"));
    tap("deviceQuick_forward");
    // The dashboard comes first: the sheet opens once it is in.
    QTRY_VERIFY_WITH_TIMEOUT(find("devicePortForwardSheet"), 20000);
    QVERIFY(settledSheet("devicePortForwardSheet"));
    QCOMPARE(int(fresh.allocations().size()), 3);
    QCOMPARE(text("devicePortForwardSubtitle"), QStringLiteral("Forward ports to office-printer"));
    QCOMPARE(text("devicePortForwardExternalInput"), QStringLiteral("23"));
    QVERIFY(item("devicePortForwardPort_23")->property("chosen").toBool());
    QVERIFY(shownInTree(QByteArray("devicePortForwardAllocation_" + QByteArray::number(second)).constData()));
    QVERIFY(!item(QByteArray("devicePortForwardAllocation_" + QByteArray::number(frankfurt + 5000)).constData()));
    // The picker holds its two chips and nothing else lies over it, in both directions, while
    // the pointer rests on an address for longer than a tooltip waits.
    const QString usEast = QStringLiteral("devicePortForwardAllocation_%1").arg(second);
    for (const char* language : {"en", "fa"}) {
      setLook(language, true);
      QQuickItem* chip = item(usEast.toLatin1().constData());
      QQuickItem* address = nullptr;
      for (QQuickItem* child : chip->findChildren<QQuickItem*>()) {
        if (child->property("text").toString() == QLatin1String("185.220.103.9")) address = child;
      }
      QVERIFY(address);
      // A label that keeps its tooltip shows it here, so the hover below would show the address's.
      QQuickItem* subtitle = item("devicePortForwardSubtitle");
      QTest::mouseMove(&m_harness->view(), brelmx::testing::centre(subtitle));
      QTRY_VERIFY_WITH_TIMEOUT(subtitle->property("tooltipShown").toBool(), 3000);
      QTest::mouseMove(&m_harness->view(), brelmx::testing::centre(address));
      QTest::qWait(700);  // the kit's tooltips show after 500 ms of hovering
      QVERIFY(!subtitle->property("tooltipShown").toBool());
      QVERIFY(!address->property("tooltipShown").toBool());
      QCOMPARE(shownInside(item("devicePortForwardAllocations")),
               (QStringList{QStringLiteral("devicePortForwardAllocation_%1").arg(frankfurt), usEast}));
      QQuickItem* picker = item("devicePortForwardAllocationPicker");
      QCOMPARE(strangersOver(picker, find("devicePortForwardSheet")->findChild<QQuickItem*>("glassSheetFrame")),
               QStringList());
      // Right to left the first chip starts at the right edge.
      QQuickItem* first = item(QStringLiteral("devicePortForwardAllocation_%1").arg(frankfurt).toLatin1().constData());
      QCOMPARE(first->mapRectToItem(picker, first->boundingRect()).right() > picker->width() - 1,
               qstrcmp(language, "fa") == 0);
      // The field labels are spaced capitals only where the letters do not join.
      QQuickItem* label = item("devicePortForwardExternalLabel");
      QVERIFY(label);
      const qreal spacing = label->property("font").value<QFont>().letterSpacing();
      QVERIFY(qstrcmp(language, "fa") == 0 ? spacing == 0 : spacing > 0);
    }
    setLook("en", true);
    themedScreenshotsInEnglishAndPersian(QStringLiteral("scanner-port-forward-%1"));

    // A port outside 1-65535 is refused with the snackbar, and nothing goes out.
    const std::string path = "/staticip/allocations/" + std::to_string(second) + "/port-forwarding";
    retype("devicePortForwardExternalInput", QStringLiteral("0"));
    tap("devicePortForwardSubmit");
    QCOMPARE(messages, QStringList{"error: Invalid port number"});
    QVERIFY(bodiesTo(path).empty());

    retype("devicePortForwardExternalInput", QStringLiteral("8631"));
    tap(QByteArray("devicePortForwardAllocation_" + QByteArray::number(second)).constData());
    tap("devicePortForwardSamePort");
    QTRY_VERIFY(shownInTree("devicePortForwardInternalInput"));
    QCOMPARE(text("devicePortForwardInternalInput"), QStringLiteral("8631"));
    tap("devicePortForwardPort_631");
    QCOMPARE(text("devicePortForwardInternalInput"), QStringLiteral("631"));
    QCOMPARE(text("devicePortForwardExternalInput"), QStringLiteral("8631"));
    tap("devicePortForwardProtocol_2");
    tap("devicePortForwardSubmit");
    QTRY_VERIFY(!item("devicePortForwardSheet"));
    QTRY_COMPARE(messages.size(), 2);
    QCOMPARE(messages.last(), QStringLiteral("success: Port forward created"));
    QCOMPARE(
        bodiesTo(path),
        QStringList{QStringLiteral(
            R"({"external_port":8631,"internal_port":631,"protocol":"BOTH","description":"office-printer - Port 631"})")});
  }
};

BRELM_QTEST_MAIN(ScannerScreenTest)

#include "scanner_screen_test.moc"

}  // namespace BRELM_TEST_FILE
