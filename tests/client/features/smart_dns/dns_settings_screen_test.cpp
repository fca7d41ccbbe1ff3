#include <QClipboard>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QtTest>

#include "../../ui_kit/screen_rig_case.h"
#include "../../ui_kit/text_placement.h"
#include "core/utils/system_clock.h"
#include "features/smart_dns/dns_provider.h"
#include "features/smart_dns/screens/dns_settings_controller.h"
#include "host/channel_registry.h"
#include "host/linux_dns_host.h"
#include "smart_dns_devserver.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

namespace {

const QUrl kScreen(QStringLiteral("qrc:/qt/qml/BrelmX/SmartDns/DnsSettingsScreen.qml"));

// The screen over the real provider and controller against a devserver of its own, signed in
// as the demo account; the host is this platform's.
struct DnsScreenRig {
  DnsScreenRig() {
    brelmx::LinuxDnsHost::install(brelmx::ChannelRegistry::instance());
    dns.signIn();
  }
  ~DnsScreenRig() { brelmx::ChannelRegistry::instance().clearHandlers(); }

  brelmx::testing::SmartDnsDevserver dns;
  brelmx::SystemClock clock;
  brelmx::DnsProvider provider{dns.repository, brelmx::ChannelRegistry::instance(), clock};
  QStringList messages;
  QStringList clipboard;
  int backs = 0;
  brelmx::DnsSettingsController controller{
      provider, brelmx::DnsSettingsController::Actions{
                    [this] { ++backs; },
                    [this](const QString& m, bool isError) { messages << (isError ? "error: " : "") + m; },
                    [this](const QString& text) { clipboard << text; }}};

  std::size_t posts(const std::string& path) const { return dns.stack.bodies(path).size(); }
};

}  // namespace

class DnsSettingsScreenTest : public brelmx::testing::ScreenRigCase<DnsScreenRig> {
  Q_OBJECT

  void typeKeys(const QString& keys) {
    for (const QChar c : keys) QTest::keyClick(&m_harness->view(), c.toLatin1());
  }
  // Shown and no longer moving (a sheet slides in, a page slides over).
  bool resting(const char* name) {
    return QTest::qWaitFor([&] {
      QQuickItem* found = shownInTree(name) ? item(name) : nullptr;
      if (!found) return false;
      const QPointF before = found->mapToScene({0, 0});
      return nextFrame() && found->mapToScene({0, 0}) == before;
    });
  }
  bool tap(const char* name) { return resting(name) && click(item(name)); }
  void showScreen() {
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&m_rig->controller)}});
    QCOMPARE(m_harness->show(kScreen, QSize(420, 860)), QString());
    QTRY_COMPARE(m_rig->provider.whitelistLoadingState(), brelmx::DnsLoadingState::loaded);
    QTRY_COMPARE(m_rig->provider.streamingLoadingState(), brelmx::DnsLoadingState::loaded);
    QTRY_COMPARE(m_rig->provider.regionalLoadingState(), brelmx::DnsLoadingState::loaded);
  }
  // The page is current and the pager has come to rest on it: `moving` tells only of a flick, not
  // of the highlight's slide to the page, and a tap during the slide lands on whatever passes.
  bool settledOn(int index) {
    QQuickItem* pager = item("dnsPager");
    return QTest::qWaitFor([&] {
      const auto* page = pager->property("currentItem").value<QQuickItem*>();
      return pager->property("currentIndex").toInt() == index && !pager->property("moving").toBool() && page &&
             qFuzzyCompare(1.0 + page->x(), 1.0 + pager->property("contentX").toReal());
    });
  }
  // Opens the manual sheet, types the address and, when given, the label, and presses Add IP.
  bool addManually(const QString& address, const QString& label = {}) {
    if (!tap("dnsAddManual") || !settledSheet("dnsAddManualSheet") || !tap("dnsAddressFieldInput")) return false;
    typeKeys(address);
    if (!label.isEmpty()) {
      if (!tap("dnsLabelFieldInput")) return false;
      typeKeys(label);
    }
    return tap("dnsAddConfirm");
  }
  void showTab(int index) {
    m_rig->controller.selectTab(index);
    QVERIFY(settledOn(index));
    // Logos come over the network; let them arrive before the picture.
    QTest::qWait(400);
    QVERIFY(nextFrame());
  }

 private slots:
  void initTestCase() { registerFonts(); }
  void init() { startRig(); }
  void cleanup() { stopRig(); }

  // Every tab in English and Persian, dark and light, with what each must show.
  void fourTabsInEnglishAndPersian() {
    showScreen();
    QCOMPARE(m_rig->controller.selectedTab(), 0);
    const char* names[] = {"setup", "whitelist", "streaming", "regional"};
    for (const char* language : {"en", "fa"}) {
      l10n()->setProperty("language", QString::fromLatin1(language));
      for (const bool dark : {true, false}) {
        brand()->setProperty("dark", dark);
        for (int tab = 0; tab < 4; ++tab) {
          showTab(tab);
          m_harness->screenshot(QStringLiteral("smart-dns-%1-%2-%3")
                                    .arg(QLatin1String(names[tab]), QLatin1String(language),
                                         QLatin1String(dark ? "dark" : "light")));
        }
      }
    }
    // Persian: the whitelist count keeps ASCII digits, the enabled counts take Persian ones.
    QCOMPARE(m_rig->controller.whitelistCount(), QStringLiteral("3 IP در فهرست مجاز"));
    QVERIFY2(m_rig->controller.streamingCount().contains(QStringLiteral("۱۲")), qPrintable(m_rig->controller.streamingCount()));
    QCOMPARE(item("dnsBackButton")->property("iconAsset").toString(), QStringLiteral("assets/icons/arrow_right.svg"));
    // The backend's English city names read in Persian; which of the two usable servers comes
    // first is the latency the network gives their documentation addresses.
    const QString primaryCaption = m_rig->controller.addresses().primaryCaption;
    QVERIFY2(primaryCaption.startsWith(QString::fromUtf8("فرانکفورت")) ||
                 primaryCaption.startsWith(QString::fromUtf8("آمستردام")),
             qPrintable(primaryCaption));
    // The set-up steps' chevrons point to the reading direction's end: flipped once in Persian.
    showTab(0);
    QVERIFY(brelmx::testing::drawnFlipped(item("dnsQuickStepChevron1")));
    l10n()->setProperty("language", QStringLiteral("en"));
    QTRY_VERIFY(!brelmx::testing::drawnFlipped(item("dnsQuickStepChevron1")));
    QTRY_COMPARE(item("dnsBackButton")->property("iconAsset").toString(), QStringLiteral("assets/icons/arrow_left.svg"));
    QCOMPARE(m_rig->controller.whitelistCount(), QStringLiteral("3 Whitelisted IPs"));
    QCOMPARE(m_rig->controller.streamingCount(), QStringLiteral("12 / 12 enabled"));
    QCOMPARE(text("dnsProtectionState"), QStringLiteral("Manual setup required on desktop"));
    QVERIFY(!shownInTree("dnsStatusLine"));
  }

  // A device's label of any length stays in its card, short of the status badge and the switch.
  void longDeviceLabelsAreCutShort() {
    const QString label = QStringLiteral("Living room television beside the bookshelf, ").repeated(6);
    QVERIFY(brelmx::testing::runToEnd(m_rig->provider.whitelistIp(QStringLiteral("192.0.2.77"), label, QStringLiteral("tv"))).has_value());
    showScreen();
    for (const char* language : {"en", "fa"}) {
      l10n()->setProperty("language", QString::fromLatin1(language));
      showTab(1);
      QQuickItem* entry = nullptr;
      QTRY_VERIFY((entry = item("dnsEntry3")) != nullptr);
      QCOMPARE(findInTree(entry, "dnsEntryTitle")->property("text").toString(), label);
      const QStringList faults = brelmx::testing::textsOutOfPlace(entry);
      QVERIFY2(faults.isEmpty(), qPrintable(QString::fromLatin1(language) + QLatin1Char(' ') + faults.join(QLatin1Char('\n'))));
      QVERIFY(findInTree(entry, "dnsEntryTitle")->property("truncated").toBool());
      for (const bool dark : {true, false}) {
        brand()->setProperty("dark", dark);
        QTest::qWait(250);
        m_harness->screenshot(QStringLiteral("smart-dns-long-label-%1-%2").arg(QLatin1String(language), dark ? "dark" : "light"));
      }
    }
    l10n()->setProperty("language", QStringLiteral("en"));
  }

  // Grouped under regions, UK and GB apart; a region turns the list flat; a query overrides
  // the region while the button still names it.
  void streamingFiltersAndLogos() {
    showScreen();
    showTab(2);
    QStringList headers;
    for (const QVariant& section : m_rig->controller.streamingSections()) headers << section.toMap().value("header").toString();
    QCOMPARE(headers.mid(0, 4), (QStringList{"UNITED STATES", "UNITED KINGDOM", "UNITED KINGDOM", "GERMANY"}));
    // The broken logo shows the letter, the served ones their pictures.
    QTRY_VERIFY(findInTree(item("dnsStreamingCard_netflix"), "logoPicture")->isVisible());
    QTRY_VERIFY(findInTree(item("dnsStreamingCard_disney_plus"), "logoPicture")->isVisible());
    QTRY_VERIFY(findInTree(item("dnsStreamingCard_hulu"), "logoLetter")->isVisible());
    QCOMPARE(findInTree(item("dnsStreamingCard_hulu"), "logoLetter")->property("text").toString(), QStringLiteral("H"));
    QVERIFY(findInTree(item("dnsStreamingCard_vrt_max"), "logoLetter")->isVisible());

    QVERIFY(tap("dnsRegionButton"));
    QVERIFY(settledSheet("dnsRegionPicker"));
    m_harness->screenshot(QStringLiteral("smart-dns-region-picker-en"));
    // Belgium is among the last regions: the list scrolls to it, as a user would.
    QVERIFY(QMetaObject::invokeMethod(item("dnsRegionList"), "positionViewAtEnd"));
    QVERIFY(tap("dnsPick_BE"));
    QTRY_COMPARE(text("dnsRegionButtonText"), QStringLiteral("Belgium"));
    QVERIFY(!m_rig->controller.streamingGrouped());
    QVERIFY(shownInTree("dnsStreamingCard_vrt_max"));
    QVERIFY(!item("dnsStreamingCard_netflix"));
    QVERIFY(!find("dnsRegionPicker"));
    QVERIFY(tap("dnsSearch"));
    typeKeys("spot");
    QTRY_VERIFY(shownInTree("dnsStreamingCard_spotify"));
    QVERIFY(!item("dnsStreamingCard_vrt_max"));
    QCOMPARE(text("dnsRegionButtonText"), QStringLiteral("Belgium"));
    typeKeys("zzz");
    QTRY_VERIFY(shownInTree("dnsStreamingEmpty"));
    m_harness->screenshot(QStringLiteral("smart-dns-streaming-search-en"));
    // Closing the search clears the query: back to the region's flat list.
    QVERIFY(tap("dnsCurrentTab"));
    QTRY_COMPARE(m_rig->provider.searchQuery(), QString());
    QTRY_VERIFY(shownInTree("dnsStreamingCard_vrt_max"));
    m_rig->provider.setSelectedRegion(std::nullopt);

    // A region chip of a service that is on sends the rule with that region.
    QVERIFY(tap("dnsRegionChip_DE"));
    QTRY_COMPARE(m_rig->dns.stack.bodies("/dns/rules").size(), 1u);
    QCOMPARE(m_rig->dns.stack.bodies("/dns/rules")[0],
             nlohmann::json::parse(R"({"service_id":"netflix","service_type":"STREAMING","enabled":true,"preferred_region":"DE"})"));
  }

  // Quick step 2 opens the sheet with the addresses of that moment; Copy Both writes exactly
  // two lines and closes it.
  void configurationSheetCopiesBothAddresses() {
    showScreen();
    QVERIFY(tap("dnsQuickStep2"));
    QTRY_VERIFY(settledSheet("dnsConfigSheet"));
    m_harness->screenshot(QStringLiteral("smart-dns-config-sheet-en"));
    QVERIFY(tap("dnsCopyBoth"));
    QTRY_VERIFY(!find("dnsConfigSheet"));
    QCOMPARE(m_rig->clipboard.size(), 1);
    const QStringList lines = m_rig->clipboard.first().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    // Both lines are named; the first holds the address the card shows.
    QVERIFY2(lines[0].startsWith(QStringLiteral("Primary: ")), qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith(QStringLiteral("Secondary: ")), qPrintable(lines[1]));
    QCOMPARE(lines[0].mid(9), m_rig->controller.addresses().primary);
    QCOMPARE(m_rig->messages.last(), QStringLiteral("DNS addresses copied to clipboard"));
    QVERIFY(tap("dnsQuickStep3"));
    QTRY_COMPARE(m_rig->controller.selectedTab(), 2);
    QVERIFY(tap("dnsTab0"));
    QVERIFY(settledOn(0));
    QVERIFY(tap("dnsQuickStep1"));
    QTRY_COMPARE(m_rig->controller.selectedTab(), 1);
  }

  // The manual sheet trims the address and sends nothing for blanks.
  void manualAdditionsAreCheckedBeforeSending_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");  // empty: nothing sent
    QTest::addColumn<QString>("message");
    QTest::newRow("spaces around") << "  192.0.2.33  " << "192.0.2.33" << "IP added: 192.0.2.33";
    QTest::newRow("only spaces") << "    " << QString() << QString();
    QTest::newRow("ipv6") << "2001:db8::7" << "2001:db8::7" << "IP added: 2001:db8::7";
  }
  void manualAdditionsAreCheckedBeforeSending() {
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    QFETCH(QString, message);
    showScreen();
    showTab(1);
    QVERIFY(tap("dnsAddManual"));
    QTRY_VERIFY(settledSheet("dnsAddManualSheet"));
    QVERIFY(tap("dnsAddressFieldInput"));
    typeKeys(typed);
    QVERIFY(tap("dnsDeviceType_router"));
    if (QTest::currentDataTag() == QByteArray("spaces around")) m_harness->screenshot(QStringLiteral("smart-dns-add-sheet-en"));
    QVERIFY(tap("dnsAddConfirm"));
    QTRY_VERIFY(!find("dnsAddManualSheet"));
    QTest::qWait(300);
    const auto bodies = m_rig->dns.stack.bodies("/dns/whitelist");
    if (sent.isEmpty()) {
      QCOMPARE(bodies.size(), 0u);
    } else {
      QTRY_COMPARE(m_rig->dns.stack.bodies("/dns/whitelist").size(), 1u);
      QCOMPARE(m_rig->dns.stack.bodies("/dns/whitelist")[0],
               nlohmann::json({{"ip_address", sent.toStdString()}, {"device_type", "router"}}));
    }
    QTRY_COMPARE(m_rig->messages.value(0), message);
  }

  // Pause, remove after the confirmation, and the removal's message.
  void pauseAndRemoveAnEntry() {
    showScreen();
    showTab(1);
    QCOMPARE(text("dnsWhitelistCount"), QStringLiteral("3 Whitelisted IPs"));
    QVERIFY(tap("dnsEntry0"));  // a tap on the card does nothing
    QVERIFY(click(findInTree(item("dnsEntry0"), "dnsEntrySwitch")));
    QTRY_VERIFY(!m_rig->provider.whitelistedIps()[0].active);
    QTRY_COMPARE(findInTree(item("dnsEntry0"), "dnsEntryStatus")->property("text").toString(), QStringLiteral("Paused"));
    QVERIFY(!findInTree(item("dnsEntry2"), "dnsEntrySwitch")->isVisible());  // expired: no switch
    QVERIFY(click(findInTree(item("dnsEntry1"), "dnsEntryRemove")));
    QTRY_VERIFY(settledSheet("dnsRemoveSheet"));
    QVERIFY(tap("dnsRemoveCancel"));
    QTRY_VERIFY(!find("dnsRemoveSheet"));
    QCOMPARE(m_rig->provider.whitelistedIps().size(), 3u);
    QVERIFY(click(findInTree(item("dnsEntry1"), "dnsEntryRemove")));
    QTRY_VERIFY(settledSheet("dnsRemoveSheet"));
    QVERIFY(tap("dnsRemoveConfirm"));
    QTRY_COMPARE(m_rig->provider.whitelistedIps().size(), 2u);
    QTRY_COMPARE(m_rig->messages.value(0), QStringLiteral("IP removed from whitelist"));
    QTRY_COMPARE(text("dnsWhitelistCount"), QStringLiteral("2 Whitelisted IPs"));
  }

  // An address that is none stays in the open sheet under an error, nothing is sent, and the
  // mended address goes out from the same sheet.
  void anInvalidAddressKeepsTheSheetOpen() {
    showScreen();
    showTab(1);
    QVERIFY(addManually(QStringLiteral("999.1.1.1")));
    QTRY_VERIFY(shownInTree("dnsAddressError"));
    QCOMPARE(text("dnsAddressError"), QStringLiteral("Invalid IP address"));
    QVERIFY(find("dnsAddManualSheet"));
    QCOMPARE(text("dnsAddressFieldInput"), QStringLiteral("999.1.1.1"));
    m_harness->screenshot(QStringLiteral("smart-dns-add-sheet-invalid-en"));
    QTest::qWait(300);
    QCOMPARE(m_rig->dns.stack.bodies("/dns/whitelist").size(), 0u);
    QVERIFY(m_rig->messages.isEmpty());
    // Typing clears the error; the mended address is sent as typed.
    QTest::keyClick(&m_harness->view(), Qt::Key_Backspace);
    QTRY_VERIFY(!shownInTree("dnsAddressError"));
    for (int i = 0; i < 8; ++i) QTest::keyClick(&m_harness->view(), Qt::Key_Backspace);
    typeKeys(QStringLiteral("192.0.2.9"));
    QVERIFY(tap("dnsAddConfirm"));
    QTRY_VERIFY(!find("dnsAddManualSheet"));
    QTRY_COMPARE(m_rig->dns.stack.bodies("/dns/whitelist").size(), 1u);
    QCOMPARE(m_rig->dns.stack.bodies("/dns/whitelist")[0], nlohmann::json({{"ip_address", "192.0.2.9"}, {"device_type", "tv"}}));
    QTRY_COMPARE(m_rig->messages.value(0), QStringLiteral("IP added: 192.0.2.9"));
    QCOMPARE(m_rig->controller.manualAddressError(QStringLiteral("  ")), QString());
    l10n()->setProperty("language", QStringLiteral("fa"));
    QVERIFY(addManually(QStringLiteral("1.2.3")));
    QTRY_COMPARE(text("dnsAddressError"), QStringLiteral("نشانی IP نامعتبر است"));
    m_harness->screenshot(QStringLiteral("smart-dns-add-sheet-invalid-fa"));
  }

  // The remove sheet acts on the entry it was opened for, also when the list shifted under it.
  void removalGoesToTheEntryItWasOpenedFor() {
    showScreen();
    showTab(1);
    const std::vector<brelmx::DnsWhitelistedIp> before = m_rig->provider.whitelistedIps();
    QCOMPARE(before.size(), 3u);
    QVERIFY(click(findInTree(item("dnsEntry1"), "dnsEntryRemove")));
    QTRY_VERIFY(settledSheet("dnsRemoveSheet"));
    // Meanwhile the first entry goes (a removal that was still running answers): entry 1 is now first.
    QVERIFY(brelmx::testing::finish(m_rig->provider.removeWhitelistedIp(*before[0].id)));
    QTRY_COMPARE(text("dnsEntryTitle"), before[1].label.value_or(before[1].ipAddress));
    QVERIFY(tap("dnsRemoveConfirm"));
    QTRY_COMPARE(m_rig->provider.whitelistedIps().size(), 1u);
    QCOMPARE(m_rig->provider.whitelistedIps()[0].id, before[2].id);
    std::vector<std::string> deleted;
    for (const nlohmann::json& request : m_rig->dns.stack.server.requests()) {
      if (request.at("method") == "DELETE") deleted.push_back(request.at("path").get<std::string>());
    }
    QCOMPARE(deleted, (std::vector<std::string>{"/api/v1/dns/whitelist/" + std::to_string(*before[0].id),
                                                "/api/v1/dns/whitelist/" + std::to_string(*before[1].id)}));
  }

  // Categories start closed; one opened stays open, and the others closed, while its services
  // are switched and the list is read again.
  void regionalCategoriesKeepTheirOpenState() {
    showScreen();
    showTab(3);
    QVERIFY(m_rig->controller.regionalCategories().size() >= 2);
    QVERIFY(!item("dnsRegional_bank_mellat"));
    const auto tapHeader = [this] { return click(findInTree(item("dnsCategory1"), "dnsCategoryHeader")); };
    QVERIFY(tapHeader());
    const QVariantList second = m_rig->controller.regionalCategories()[1].toMap().value("services").toList();
    const QString serviceId = second.first().toMap().value("id").toString();
    const QByteArray tileName = ("dnsRegional_" + serviceId).toUtf8();
    QTRY_VERIFY(shownInTree(tileName.constData()));
    QVERIFY(click(findInTree(item(tileName.constData()), "dnsRegionalSwitch")));
    QTRY_VERIFY(!m_rig->provider.isServiceEnabled(serviceId, brelmx::DnsServiceType::regional));
    QVERIFY(nextFrame());
    QVERIFY(shownInTree(tileName.constData()));
    QVERIFY(!item("dnsRegional_bank_mellat"));
    m_harness->screenshot(QStringLiteral("smart-dns-regional-second-open-en"));
    // Closing it again closes it for good.
    QVERIFY(tapHeader());
    QTRY_VERIFY(!item(tileName.constData()));
    m_rig->provider.searchServices(QStringLiteral("x"));
    QVERIFY(nextFrame());
    QVERIFY(!item(tileName.constData()));
  }

  // The back and guide buttons shrink to 0.92 and fade to 0.6 while held; a press that slides
  // off springs back without acting, a tap acts once.
  void headerButtonsAnswerPresses() {
    showScreen();
    for (const char* language : {"en", "fa"}) {
      l10n()->setProperty("language", QString::fromLatin1(language));
      for (const char* name : {"dnsBack", "dnsGuide"}) {
        QQuickItem* button = item(name);
        QVERIFY2(button, name);
        QVERIFY(nextFrame());
        const QPoint middle = brelmx::testing::centre(button);
        QTest::mousePress(&m_harness->view(), Qt::LeftButton, {}, middle);
        QTRY_COMPARE(button->property("contentScale").toReal(), 0.92);
        QTRY_COMPARE(button->property("contentOpacity").toReal(), 0.6);
        m_harness->screenshot(QStringLiteral("smart-dns-%1-pressed-%2").arg(QLatin1String(name), QLatin1String(language)));
        const QPoint off = middle + QPoint(0, 120);
        QTest::mouseMove(&m_harness->view(), off);
        QTRY_COMPARE(button->property("contentScale").toReal(), 1.0);
        QTest::mouseRelease(&m_harness->view(), Qt::LeftButton, {}, off);
        QTRY_COMPARE(button->property("contentOpacity").toReal(), 1.0);
      }
    }
    QCOMPARE(m_rig->backs, 0);
    QVERIFY(click(item("dnsBack")));
    QTRY_COMPARE(m_rig->backs, 1);
    QTest::qWait(200);
    QCOMPARE(m_rig->backs, 1);
  }

  // A user's walk through every tab: additions by hand and of the current address, a
  // streaming switch, then searches typed over the regional and the streaming tab. Each step
  // rebuilds the lists of all four pages; the walk must end with every list intact (run it
  // under valgrind or a sanitizer for what it really checks).
  void additionsSwitchesAndSearchesAcrossTabs() {
    showScreen();
    showTab(1);
    QVERIFY(addManually(QStringLiteral("300.1.2.3"), QStringLiteral("Kitchen")));
    QTRY_VERIFY(shownInTree("dnsAddressError"));
    QVERIFY(tap("dnsAddCancel"));
    QTRY_VERIFY(!find("dnsAddManualSheet"));
    QVERIFY(addManually(QStringLiteral("192.0.2.50"), QStringLiteral("Office")));
    QTRY_COMPARE(m_rig->messages.value(0), QStringLiteral("IP added: 192.0.2.50"));
    QVERIFY(tap("dnsAddCurrent"));
    QVERIFY(settledSheet("dnsAddCurrentSheet"));
    QVERIFY(tap("dnsLabelFieldInput"));
    typeKeys(QStringLiteral("Laptop"));
    QVERIFY(tap("dnsAddConfirm"));
    QTRY_COMPARE(m_rig->messages.size(), 2);
    QCOMPARE(m_rig->messages[1], QStringLiteral("IP added: 203.0.113.7"));
    QTRY_COMPARE(m_rig->provider.whitelistedIps().size(), 5u);
    QCOMPARE(m_rig->provider.whitelistedIps()[3].label, std::optional(QStringLiteral("Office")));
    QCOMPARE(m_rig->provider.whitelistedIps()[4].label, std::optional(QStringLiteral("Laptop")));

    showTab(2);
    QVERIFY(click(findInTree(item("dnsStreamingCard_netflix"), "dnsStreamingSwitch")));
    QTRY_VERIFY(!m_rig->provider.isServiceEnabled(QStringLiteral("netflix"), brelmx::DnsServiceType::streaming));

    showTab(3);
    QVERIFY(tap("dnsSearch"));
    typeKeys(QStringLiteral("bank"));
    for (int i = 0; i < 4; ++i) QTest::keyClick(&m_harness->view(), Qt::Key_Backspace);
    typeKeys(QStringLiteral("sparkasse"));
    QTRY_COMPARE(m_rig->provider.searchQuery(), QStringLiteral("sparkasse"));
    QCOMPARE(m_rig->controller.selectedTab(), 3);
    QVERIFY(tap("dnsSearchClose"));
    QTRY_COMPARE(m_rig->provider.searchQuery(), QString());

    showTab(2);
    QVERIFY(tap("dnsSearch"));
    typeKeys(QStringLiteral("spot"));
    QTRY_VERIFY(shownInTree("dnsStreamingCard_spotify"));
    QVERIFY(!item("dnsStreamingCard_netflix"));
    QCOMPARE(m_rig->controller.streamingSections().size(), 1);
  }
};

BRELM_QTEST_MAIN(DnsSettingsScreenTest)

#include "dns_settings_screen_test.moc"

}  // namespace BRELM_TEST_FILE
