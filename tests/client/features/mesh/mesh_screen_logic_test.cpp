/*
 * Drives the mesh screen, its shell and the discovery page through their controllers and compares
 * what a view would show. The screen tests use a real provider against a devserver, so answers
 * arrive through the event loop: QTRY macros wait for them, and the plain comparisons that follow
 * read settled state. The discovery tests replace the network browse with a fake browser and time
 * with a manual clock, so browsing and polling advance when the test says so. Signal spies and
 * persistent indexes check that row models change in place instead of resetting.
 */
#include <QAbstractItemModelTester>
#include <QtTest>

#include "app_localizations.h"
#include "core/utils/system_clock.h"
#include "fake_mdns_browser.h"
#include "features/mesh/brelm_mesh_provider.h"
#include "features/mesh/records/brelm_mesh_node.h"
#include "features/mesh/records/node_statistics.h"
#include "features/mesh/screens/discovery_screen_controller.h"
#include "features/mesh/screens/keyed_rows_model.h"
#include "features/mesh/screens/mesh_screen_controller.h"
#include "features/mesh/screens/mesh_shell_controller.h"
#include "features/mesh/screens/mesh_tab_entries.h"
#include "manual_clock.h"
#include "mesh_devserver_rig.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::MeshScreenController;
using brelmx::testing::MeshRig;
using Json = nlohmann::json;

namespace {

// The function-local static is built on first use and lives until the program ends, so the
// returned reference stays valid.
const brelmx::l10n::AppLocalizations& en() {
  static const brelmx::l10n::AppLocalizationsEn texts;
  return texts;
}

// A mesh screen over the real provider against a devserver of its own; its actions are counted.
struct ScreenRig {
  // The callbacks capture this, so a rig must stay where it was built; copying or moving it would
  // leave them pointing at the old object.
  explicit ScreenRig(MeshScreenController::Options options)
      : controller(provider, clock,
                   MeshScreenController::Actions{
                       [this] { opened << "pair"; }, [this] { opened << "discover"; },
                       [this] { opened << "get-started"; }, [this] { opened << "leave"; }, [this] { opened << "home"; },
                       [this](const QString& t) { copied << t; }, [this](const QString& m) { messages << m; }},
                   options) {}

  // Gives the requests as "METHOD path" texts. A test takes lastSeq() before an action and passes
  // it here, which leaves out earlier traffic; 0 is used to look at the whole run.
  QStringList calls(std::uint64_t since) const {
    QStringList list;
    for (const Json& entry : mesh.server->requests(since)) {
      list << QString::fromStdString(entry.at("method").get<std::string>() + " " + entry.at("path").get<std::string>());
    }
    return list;
  }
  // Gives both kinds of card as a map, so tests can name fields alike. An index past the end
  // yields empty values instead of a crash, and the comparison then fails with a readable
  // difference.
  QVariantMap card(const char* list, int index) {
    if (list == QLatin1String("nodes")) return controller.nodeCards()->rows().value(index);
    const auto network = controller.networks().cards.value(index).value<brelmx::MeshNetworkCard>();
    return {{"name", network.name}, {"type", network.type}, {"members", network.members}};
  }

  // The order of these members matters: the provider is built from the mesh client, and the
  // controller from the provider and the clock. Members are destroyed in reverse, so the
  // controller goes before what it refers to.
  MeshRig mesh;
  brelmx::SystemClock clock;
  brelmx::BrelmMeshProvider provider{mesh.client};
  // Navigation requests in the order they came, so a test can check both which page was asked for
  // and how often.
  QStringList opened;
  QStringList copied;
  QStringList messages;
  MeshScreenController controller;
};

}  // namespace

// A slot ending in _data fills the table for the slot of the same name. The tests that need a
// server build their own, so none depends on what another left behind.
class MeshScreenLogicTest : public QObject {
  Q_OBJECT

 private slots:
  // The standalone screen loads the mesh itself; the seeded account's figures on the four tabs,
  // in the language's digits only where the tabs use them.
  void standaloneShowsTheSeededMesh() {
    ScreenRig rig({false, 0, true});
    QTRY_VERIFY(rig.provider.isInitialized());
    // Initialization alone isn't enough here. The figures below are compared once, without retry,
    // so the four lists they are drawn from must be filled first.
    QTRY_VERIFY(rig.provider.nodes().size() == 3 && rig.provider.networks().size() == 2 &&
                rig.provider.scans().size() == 3 && !rig.provider.earnings().empty());

    const brelmx::MeshOverview overview = rig.controller.overview();
    QVERIFY(overview.contributing);
    QCOMPARE(overview.statusSubtitle, QStringLiteral("2 of 3 nodes online"));
    QCOMPARE(overview.pending, QStringLiteral("+2.35 BRELM"));
    QCOMPARE(overview.myMeshValue, QStringLiteral("3"));
    // The pending sum, the node count and the online count are ready-made texts; the view has
    // nothing left to format.
    QCOMPARE(overview.myMeshCaption, QStringLiteral("2 online"));
    QCOMPARE(overview.contributions[0].value<brelmx::MeshContribution>().value,
             QStringLiteral("845.2 GB"));  // what the home nodes served
    QCOMPARE(overview.contributions[2].value<brelmx::MeshContribution>().value, QStringLiteral("3.0 hours"));
    QCOMPARE(overview.contributions[3].value<brelmx::MeshContribution>().value, QStringLiteral("Earned"));
    QCOMPARE(overview.contributions[3].value<brelmx::MeshContribution>().badge, QStringLiteral("+5.00"));
    QCOMPARE(overview.aiContributions[0].value<brelmx::MeshContribution>().value, QStringLiteral("0.0 units"));
    QVERIFY(overview.showPendingCard);
    QCOMPARE(overview.globalTotal, QStringLiteral("12.5K"));
    QCOMPARE(overview.globalBandwidth, QStringLiteral("1800.0 TB"));
    QCOMPARE(overview.healthText, QStringLiteral("74.6% online"));

    const brelmx::MeshNodesSummary nodes = rig.controller.nodes();
    QCOMPARE(nodes.headerPill, QStringLiteral("2/3 online"));
    QCOMPARE(nodes.earned, QStringLiteral("359.9"));
    // The same growth scale as in the records test: 1.248% fits about 12,480 of 1,000,000, which
    // agrees with the total of "12.5K" above.
    QCOMPARE(nodes.growthPercent, QStringLiteral("1.248%"));
    QCOMPARE(rig.card("nodes", 2).value("subtitle").toString(), QStringLiteral("Partner DC"));
    QCOMPARE(rig.card("nodes", 2).value("title").toString(), QStringLiteral("Germany"));
    // "home" is no region the client knows: the country names the node.
    QCOMPARE(rig.card("nodes", 1).value("title").toString(), QStringLiteral("Netherlands"));
    QCOMPARE(rig.card("nodes", 1).value("speed").toString(), QStringLiteral("100/20 Mbps"));
    QCOMPARE(rig.card("nodes", 1).value("subtitle").toString(), QStringLiteral("Home Node"));
    QCOMPARE(rig.card("networks", 0).value("type").toString(), QStringLiteral("Team"));
    // Current peers over the permitted maximum, the same pair that the details line below spells
    // out.
    QCOMPARE(rig.card("networks", 0).value("members").toString(), QStringLiteral("2/10"));

    const brelmx::MeshNetworkDetails details = rig.controller.networkDetails(0);
    // Only the prefix is checked; the rest of the code is left open.
    QVERIFY(details.joinCode.startsWith("JOIN-"));
    QCOMPARE(details.peersLine, QStringLiteral("2 / 10 peers"));
    // Unpacks one row from the variant list. An index past the end gives a default row, not a
    // crash.
    const auto peer = [&details](int i) { return details.peers.value(i).value<brelmx::MeshPeerRow>(); };
    QCOMPARE(peer(0).subtitle, QStringLiteral("10.0.0.1 - ") + en().meshRoleOwner());
    QVERIFY(peer(0).online);
    QVERIFY(!peer(1).online);
    // An index without a network gives empty details, so a sheet asking for a network that is gone
    // gets a blank answer.
    QCOMPARE(rig.controller.networkDetails(9), brelmx::MeshNetworkDetails{});

    // Nothing is loaded again for the new language; the texts come out different when they are
    // next asked for. The network count turns into a Persian digit, while the node count, the
    // pill's "2/3" and the speed keep Western digits.
    rig.controller.setLanguage(QStringLiteral("fa"));
    QCOMPARE(rig.controller.overview().networksValue, QStringLiteral("۲"));
    QCOMPARE(rig.controller.overview().myMeshValue, QStringLiteral("3"));
    QCOMPARE(rig.controller.nodes().headerPill, QStringLiteral("2/3 آنلاین"));
    QCOMPARE(rig.card("nodes", 1).value("speed").toString(), QStringLiteral("100/20 Mbps"));
  }

  // Standalone the tabs switch in place and the header follows; embedded a tab asks the mesh
  // tab for its page n + 1 (the scan tab has none), and loads nothing itself.
  void tabsSwitchInPlaceOrThroughTheShell() {
    ScreenRig standalone({false, 0, false});
    QTRY_VERIFY(standalone.provider.isInitialized());
    standalone.controller.navTap(2);
    QCOMPARE(standalone.controller.currentIndex(), 2);
    QCOMPARE(standalone.controller.tabTitle(), QStringLiteral("Networks"));
    // There is no tab 4, so the tap is ignored and the current tab stays.
    standalone.controller.navTap(4);
    QCOMPARE(standalone.controller.currentIndex(), 2);
    // A swipe turns one page once pulled a quarter of the way, never past the last tab.
    for (const auto& [fraction, tab] :
         std::vector<std::pair<double, int>>{{0.2, 2}, {0.25, 3}, {0.9, 3}, {-0.24, 3}, {-0.6, 2}}) {
      // Traced from tab 2: 0.2 is too short, 0.25 just reaches tab 3, and 0.9 has no further tab
      // to go to. Then -0.24 is too short and -0.6 turns back one tab to 2.
      standalone.controller.swiped(fraction);
      QCOMPARE(standalone.controller.currentIndex(), tab);
    }
    // Leaves for home straight from tab 2; it doesn't step back through the tabs first.
    standalone.controller.headerBack();
    QCOMPARE(standalone.opened, QStringList{"home"});

    // A start tab of 7 is out of range and becomes 0.
    ScreenRig embedded({true, 7, false});
    QCOMPARE(embedded.controller.currentIndex(), 0);
    brelmx::MeshShellController shell(embedded.provider, [] {});
    // This connection is the only link between the two controllers: the screen asks for a page and
    // the shell decides whether to slide.
    connect(&embedded.controller, &MeshScreenController::shellPageRequested, &shell,
            &brelmx::MeshShellController::switchToTab);
    QSignalSpy slides(&shell, &brelmx::MeshShellController::slideRequested);
    // Tab 2 asks for page 3. Tab 3 is the scan tab and has no page, and an embedded screen doesn't
    // answer swipes, so these three calls lead to one slide.
    embedded.controller.navTap(2);
    embedded.controller.navTap(3);
    embedded.controller.swiped(0.9);
    QCOMPARE(shell.currentIndex(), 3);
    QCOMPARE(slides.size(), 1);
    // The embedded screen keeps its own index; the page shown is the shell's state alone.
    QCOMPARE(embedded.controller.currentIndex(), 0);
    QCOMPARE(shell.pageTitle(), QStringLiteral("Networks"));
    QCOMPARE(embedded.calls(0).filter("brelmmesh"), QStringList());
    QCOMPARE(ScreenRig({true, 3, false}).controller.currentIndex(), 3);

    // A slide whose frames skip pages (a busy machine) still reports every page it passed, in order.
    QSignalSpy reported(&shell, &brelmx::MeshShellController::pageReported);
    // The shell already counts page 3 as current, but the last page reported is still 0, as no
    // frame has arrived. Reaching 2 therefore reports 1 and 2, reaching 3 reports 3, reaching 0
    // reports 2, 1 and 0, and the last step reports 1.
    for (const int reached : {2, 3, 0, 1}) shell.pageChanged(reached);
    QList<int> pages;
    for (const QList<QVariant>& report : reported) pages.append(report.at(0).toInt());
    QCOMPARE(pages, (QList<int>{1, 2, 3, 2, 1, 0, 1}));
    QCOMPARE(shell.currentIndex(), 1);
  }

  // An empty name sends nothing; a refused creation keeps the sheet (reported, list as it was);
  // an accepted one puts the network first.
  void createReportsItsOutcome() {
    // Embedded, so the screen loads no networks itself and the list starts out empty.
    ScreenRig rig({true, 2, false});
    QVERIFY(!rig.controller.createNetwork(QString(), QStringLiteral("x"), 0));
    QSignalSpy finished(&rig.controller, &MeshScreenController::createFinished);
    // The final 1 limits the refusal to one request, so the second creation below gets the
    // server's normal answer.
    rig.mesh.script("POST", "/brelmmesh/networks", 500, R"({"error":"down"})", 1);
    const std::uint64_t since = rig.mesh.lastSeq();
    // A true result means only that the request went out. Whether the network was created arrives
    // later through createFinished, as a flag and a message.
    QVERIFY(rig.controller.createNetwork(QStringLiteral("Home"), QString(), 1));
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished[0][0].toBool(), false);
    // The user sees a general text; the server's own word "down" is not passed on.
    QCOMPARE(finished[0][1].toString(), QStringLiteral("An error occurred. Please try again."));
    QVERIFY(rig.provider.networks().empty());

    QVERIFY(rig.controller.createNetwork(QStringLiteral("Home"), QString(), 1));
    QTRY_COMPARE(finished.size(), 2);
    QVERIFY(finished[1][0].toBool());
    QCOMPARE(rig.card("networks", 0).value("name").toString(), QStringLiteral("Home"));
    // Its owner is its one peer: the card, the sheet's count and the sheet's rows agree.
    QCOMPARE(rig.card("networks", 0).value("members").toString(), QStringLiteral("1/10"));
    const brelmx::MeshNetworkDetails details = rig.controller.networkDetails(0);
    QCOMPARE(details.peersLine, QStringLiteral("1 / 10 peers"));
    QCOMPARE(details.peers.size(), 1);
    QCOMPARE(details.peers[0].value<brelmx::MeshPeerRow>().subtitle, QStringLiteral("10.0.0.1 - ") + en().meshRoleOwner());
    // The mark was set before the first attempt, so back() picks the last of the requests sent
    // since. The body is compared as text: the empty description is left out, type index 1 is sent
    // as TEAM, and the peer limit is 10.
    const Json sent = rig.mesh.server->requests(since);
    QCOMPARE(sent.back().at("body").get<std::string>(), std::string(R"({"name":"Home","type":"TEAM","max_peers":10})"));
  }

  // One scan at a time, the mining switch through the backend, the join hint and the copy.
  void scanMiningJoinAndCopy() {
    ScreenRig rig({true, 3, false});
    const std::uint64_t since = rig.mesh.lastSeq();
    // The second call comes before the first has been answered and must be dropped. The single
    // POST below and the title "Full Scan", which belongs to index 1, show that the first one won.
    rig.controller.startScan(1);
    rig.controller.startScan(2);
    QTRY_VERIFY(rig.provider.currentScan().has_value());
    const brelmx::MeshScanSummary current = rig.controller.scan();
    QVERIFY(current.shown);
    QCOMPARE(current.title, QStringLiteral("Full Scan"));
    QCOMPARE(current.line, QStringLiteral("Scanning..."));
    QCOMPARE(current.tint, QStringLiteral("pink"));
    QCOMPARE(rig.calls(since).filter("POST"), QStringList{"POST /api/v1/brelmmesh/scans"});

    // An embedded screen hasn't loaded its nodes, so the test asks for them before it touches the
    // cards.
    rig.controller.reloadNodes();
    QTRY_COMPARE(rig.provider.nodes().size(), std::size_t{3});
    // The switched node's card changes in place; the other cards stand and nothing resets.
    brelmx::KeyedRowsModel& cards = *rig.controller.nodeCards();
    // Checks the model's signals and indexes while the rows change and fails the test when they
    // contradict each other.
    QAbstractItemModelTester tester(&cards, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const int miningRole = cards.roleNames().key("mining");
    // Persistent indexes follow their rows through insertions and removals but become invalid on a
    // reset, so they show whether the untouched cards really stayed.
    const QPersistentModelIndex second(cards.index(1));
    const QPersistentModelIndex third(cards.index(2));
    // The spies are attached after the nodes have loaded, so the rows inserted by that load don't
    // count.
    QSignalSpy resets(&cards, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&cards, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&cards, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&cards, &QAbstractItemModel::rowsRemoved);
    // Reads the current state and flips it, so the test doesn't depend on how the seeded node is
    // set.
    const bool mining = rig.card("nodes", 0).value("mining").toBool();
    rig.controller.setMining(0, !mining);
    QTRY_COMPARE(rig.card("nodes", 0).value("mining").toBool(), !mining);
    // Looks for one matching signal instead of counting them, because other updates may change
    // rows too. Argument 0 is the first changed index and argument 2 the list of changed roles.
    const auto switched = std::find_if(changed.begin(), changed.end(), [&](const QList<QVariant>& signal) {
      return signal[0].value<QModelIndex>().row() == 0 && signal[2].value<QList<int>>().contains(miningRole);
    });
    QVERIFY(switched != changed.end());
    QCOMPARE(second.row(), 1);
    QCOMPARE(third.row(), 2);
    QCOMPARE(resets.size() + inserted.size() + removed.size(), 0);

    // An empty code is passed over in silence, while a single space brings up the hint.
    rig.controller.join(QString());
    QVERIFY(rig.messages.isEmpty());
    rig.controller.join(QStringLiteral(" "));
    rig.controller.copyJoinCode(QStringLiteral("JOIN-7"));
    QCOMPARE(rig.messages, (QStringList{"Enter the full invite link or code", "Join code copied!"}));
    QCOMPARE(rig.copied, QStringList{"JOIN-7"});
    rig.controller.openPairing();
    rig.controller.openDiscovery();
    QCOMPARE(rig.opened, (QStringList{"pair", "discover"}));
  }

  // The rows set the order of precedence. A known region beats a contradicting country code, and a
  // country is used when the region is unknown. A region that is present but empty still wins and
  // gives an empty text, unlike an absent one, which can end in "Unknown".
  void nodeLocation_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("location");
    QTest::newRow("known region") << R"({"region":"germanywestcentral","country_code":"NL"})"
                                  << "Frankfurt";
    QTest::newRow("unknown region, country") << R"({"region":"home","country_code":"NL"})"
                                             << "Netherlands";
    QTest::newRow("display name") << R"({"region_display_name":"Attic"})"
                                  << "Attic";
    QTest::newRow("empty region wins") << R"({"region":""})"
                                       << "";
    QTest::newRow("nothing") << "{}"
                             << "Unknown";
  }
  void nodeLocation() {
    QFETCH(QString, json);
    QFETCH(QString, location);
    Json node = Json::parse(json.toStdString());
    // Adds the identity and time keys that the reader needs, so the table rows carry only the
    // location fields.
    node.update(Json{
        {"id", 1}, {"node_uuid", "u"}, {"created_at", "2026-01-01T00:00:00Z"}, {"updated_at", "2026-01-01T00:00:00Z"}});
    const auto texts = brelmx::l10n::lookupAppLocalizations(QStringLiteral("en"));
    // The row is written out and parsed again because this file's Json sorts its keys, while the
    // node is read from an ordered_json, a different type.
    QCOMPARE(brelmx::MeshTabEntries::nodeLocation(
                 brelmx::BrelmMeshNode::fromJson(nlohmann::ordered_json::parse(node.dump())), *texts),
             location);
  }

  void deviceIconsAndHealth() {
    using brelmx::MeshTabEntries;
    // The device type picks the icon; an empty type and an absent one both end at the general
    // icon.
    QCOMPARE(MeshTabEntries::deviceIconPath(QStringLiteral("PC")), QStringLiteral("computer"));
    QCOMPARE(MeshTabEntries::deviceIconPath(QStringLiteral("Mobile")), QStringLiteral("smartphone"));
    QCOMPARE(MeshTabEntries::deviceIconPath(QStringLiteral("")), QStringLiteral("devices"));
    QCOMPARE(MeshTabEntries::deviceIconPath(std::nullopt), QStringLiteral("devices"));
    QCOMPARE(MeshTabEntries::onlinePercent(std::nullopt), 0.0);
    // No nodes at all gives 0 instead of a division by zero; 7 of 10 gives 70.
    QCOMPARE(MeshTabEntries::onlinePercent(brelmx::NodeStatistics{0, 0, 0}), 0.0);
    QCOMPARE(MeshTabEntries::onlinePercent(brelmx::NodeStatistics{10, 7, 0}), 70.0);
  }

  // Each row tests a status and a model together, though neither affects the other. The tone
  // ignores case: unclaimed and paired are lime, claimed is pink, other words are grey. The icon
  // follows words within the model name, as "Home Gateway" and "REVO Home" show: Gateway outranks
  // Home.
  void discoveryStatusAndIcon_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("tone");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("icon");
    // The status as the page words it: the device's own word when the client knows none.
    QTest::addColumn<QString>("shown");
    QTest::newRow("unclaimed") << "UNCLAIMED" << "lime" << "Home Gateway" << "wifi_router" << en().meshDeviceUnclaimed();
    QTest::newRow("lower-case unclaimed") << "unclaimed" << "lime" << "Edge Router" << "wifi_router"
                                          << en().meshDeviceUnclaimed();
    QTest::newRow("paired") << "PAIRED" << "lime" << "Rack Server" << "server" << en().meshDevicePaired();
    QTest::newRow("claimed") << "claimed" << "pink" << "REVO Home" << "home" << en().meshDeviceClaimed();
    QTest::newRow("unknown") << "UNKNOWN" << "grey" << "BM-1" << "devices" << en().unknown();
    QTest::newRow("not set up") << "unconfigured" << "grey" << "BM-1" << "devices" << en().meshDeviceNotSetUp();
    QTest::newRow("a word of its own") << "rebooting" << "grey" << "BM-1" << "devices" << "rebooting";
  }
  void discoveryStatusAndIcon() {
    QFETCH(QString, status);
    QFETCH(QString, tone);
    QFETCH(QString, model);
    QFETCH(QString, icon);
    QCOMPARE(brelmx::DiscoveryScreenController::statusTone(status), tone);
    QCOMPARE(brelmx::DiscoveryScreenController::modelIcon(model), icon);
    // QTEST takes its expected value from the column of that name in the current row, so "shown"
    // needs no QFETCH.
    QTEST(brelmx::DiscoveryScreenController::statusText(status, en()), "shown");
  }

  // The discovery page: only an unclaimed device at a local private address opens the sheet;
  // its claim goes to the backend with the announced id and nothing to the device, and the
  // sheet shows the setup code, then waits for the device. Only a device the backend reports
  // active is paired: that reloads the nodes and browses again (here after the daemon dropped
  // the browse).
  void discoveryPairsThroughTheBackend() {
    MeshRig mesh;
    auto browser = std::make_shared<brelmx::testing::FakeMdnsBrowser>();
    // Time stands still until advance() is called, so status polls fall exactly where the test
    // puts them.
    brelmx::testing::ManualClock clock;
    int left = 0;
    int paired = 0;
    const auto lan = [] {
      return std::vector<brelmx::LocalPairingController::Subnet>{{QHostAddress(QStringLiteral("192.168.1.5")), 24}};
    };
    // The callbacks hold references to the two counters, which are declared earlier and so outlive
    // the page.
    brelmx::DiscoveryScreenController page(browser, mesh.client, clock, lan, {[&left] { ++left; }, [&paired] { ++paired; }, {}, {}});
    QTRY_VERIFY(page.discovering());
    QCOMPARE(browser->starts, 1);
    using brelmx::testing::meshService;
    browser->announce(meshService(QStringLiteral("far"), QStringLiteral("BM-FAR"), QStringLiteral("UNCLAIMED"),
                                  QStringLiteral("8.8.8.8")));
    // The lower-case status is deliberate: it gets the same tone as "UNCLAIMED" but, as checked
    // below, doesn't make the device pairable.
    browser->announce(meshService(QStringLiteral("low"), QStringLiteral("BM-LOW"), QStringLiteral("unclaimed")));
    browser->announce(meshService(QStringLiteral("box"), QStringLiteral("BM-AB12"), QStringLiteral("UNCLAIMED"),
                                  QStringLiteral("192.168.1.20"), QByteArray("Home Gateway")));
    const QList<QVariantMap> cards = page.devices()->rows();
    QCOMPARE(cards.size(), 3);
    // The newest announcement comes first, so the box is row 0, the lower-case device row 1 and
    // the far one row 2.
    const QVariantMap box = cards[0];
    QCOMPARE(box.value("deviceId").toString(), QStringLiteral("BM-AB12"));
    QCOMPARE(box.value("address").toString(), QStringLiteral("192.168.1.20:8443"));
    QCOMPARE(box.value("version").toString(), QStringLiteral("v1.4.2"));
    QCOMPARE(box.value("icon").toString(), QStringLiteral("wifi_router"));
    QVERIFY(box.value("pairable").toBool());
    QVERIFY(!cards[1].value("pairable").toBool());
    QCOMPARE(cards[1].value("tone").toString(), QStringLiteral("lime"));
    QVERIFY(!cards[2].value("pairable").toBool());
    QCOMPARE(page.countText(), QStringLiteral("3 Found"));
    page.setLanguage(QStringLiteral("fa"));
    // U+06F3 is the Persian digit three, so the count follows the page's language.
    QVERIFY(page.countText().startsWith(QString(QChar(0x06F3))));
    page.setLanguage(QStringLiteral("en"));
    // A device not offered opens its sheet with the reason and pairs nothing.
    const struct {
      const char* id;
      const char* reason;
    } notOffered[] = {
        {"BM-LOW", "This device reports the status unclaimed: only an unclaimed device can be paired from here."},
        {"BM-FAR", "8.8.8.8 is not on this computer's local network: only a device on it can be paired from here."},
    };
    for (const auto& [id, reason] : notOffered) {
      // A device that can't be paired still gets a sheet, since the sheet is where the reason is
      // shown. Null is kept for an id that isn't in the list.
      auto* shown = qobject_cast<brelmx::LocalPairingController*>(page.pairSheet(QString::fromLatin1(id)));
      QVERIFY2(shown, id);
      QVERIFY(!shown->property("offerable").toBool());
      QCOMPARE(shown->errorText(), QString::fromUtf8(reason));
      // The mark is taken just before pair(), so an empty request list proves that this call sent
      // nothing. The step doesn't move either.
      const std::uint64_t before = mesh.lastSeq();
      shown->pair();
      QCOMPARE(shown->step(), QStringLiteral("scanning"));
      QVERIFY(mesh.server->requests(before).empty());
      // Closes this sheet before the next one is asked for.
      page.pairSheetClosed(false);
    }
    QVERIFY(!page.pairSheet(QStringLiteral("BM-GONE")));

    auto* sheet = qobject_cast<brelmx::LocalPairingController*>(page.pairSheet(QStringLiteral("BM-AB12")));
    QVERIFY(sheet);
    QCOMPARE(sheet->property("deviceId").toString(), QStringLiteral("BM-AB12"));
    QVERIFY(sheet->property("offerable").toBool());
    QCOMPARE(sheet->errorText(), QString());
    QList<bool> closed;
    // Collects the results in order, because the same sheet reports twice below: first false, then
    // true.
    connect(sheet, &brelmx::LocalPairingController::finished, this, [&](bool result) { closed << result; });
    const std::uint64_t since = mesh.lastSeq();
    sheet->pair();
    // The step changes within the call itself; only the code has to wait for the backend's answer.
    QCOMPARE(sheet->step(), QStringLiteral("processing"));
    QTRY_COMPARE(sheet->step(), QStringLiteral("showingCode"));
    QCOMPARE(sheet->errorText(), QString());
    QCOMPARE(sheet->pairing()->property("codeCharacters").toStringList().size(), 6);
    const nlohmann::json sent = mesh.server->requests(since);
    // Exactly one request reached the backend up to this point: polling for the status hasn't
    // begun while the code is shown.
    QCOMPARE(sent.size(), std::size_t{1});
    QVERIFY(sent[0].at("path").get<std::string>().ends_with("/brelmmesh/devices/claim"));
    QVERIFY(sent[0].at("body").get<std::string>().find("BM-AB12") != std::string::npos);
    // "Done" beside the code, before the device came up: not paired.
    QMetaObject::invokeMethod(sheet->pairing(), "finish");
    // The sheet reports false because the backend hasn't yet called the device active. Showing a
    // code is not yet a pairing.
    QCOMPARE(closed, QList<bool>{false});

    QMetaObject::invokeMethod(sheet->pairing(), "checkStatus");
    QCOMPARE(sheet->step(), QStringLiteral("waitingForDevice"));
    // Each turn moves the clock by one 3 s interval and then waits for the open status request to
    // be answered, so the next turn doesn't start on top of it. The limit of three turns keeps the
    // test from looping forever if success never comes.
    for (int poll = 0; poll < 3 && sheet->step() != QLatin1String("success"); ++poll) {
      clock.advance(std::chrono::seconds(3));
      QTRY_VERIFY(!sheet->flow().isStatusRequestInFlight());
    }
    QCOMPARE(sheet->step(), QStringLiteral("success"));
    QCOMPARE(mesh.statusRequests(since), std::size_t{3});
    QMetaObject::invokeMethod(sheet->pairing(), "finish");
    QCOMPARE(closed, (QList<bool>{false, true}));

    browser->dropBrowse(QStringLiteral("the daemon went away"));
    QTRY_VERIFY(!page.discovering());
    // A successful finish on its own doesn't notify the page's owner. That happens when the sheet
    // is closed, which also starts the second browse.
    QCOMPARE(paired, 0);
    page.pairSheetClosed(true);
    QCOMPARE(paired, 1);
    QTRY_COMPARE(browser->starts, 2);
    page.back();
    QCOMPARE(left, 1);
  }

  // A sheet is the device's whose card was tapped though the browse reordered the list meanwhile;
  // dismissed while waiting it polls no more, and a pairing the backend finished before the sheet
  // was dismissed still reloads the nodes.
  // A device that announces a new status changes its own row alone, a new device comes in at the
  // top and a lost one leaves: the other rows stand (their indexes follow them), nothing resets.
  void discoveryChangesRowByRow() {
    // The page gets no subnet source here, since this test looks only at the rows and pairs
    // nothing.
    MeshRig mesh;
    auto browser = std::make_shared<brelmx::testing::FakeMdnsBrowser>();
    brelmx::testing::ManualClock clock;
    brelmx::DiscoveryScreenController page(browser, mesh.client, clock, {}, {[] {}, [] {}, {}, {}});
    QTRY_VERIFY(page.discovering());
    using brelmx::testing::meshService;
    browser->announce(meshService(QStringLiteral("a"), QStringLiteral("BM-A")));
    browser->announce(meshService(QStringLiteral("b"), QStringLiteral("BM-B")));
    brelmx::KeyedRowsModel& rows = *page.devices();
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(rows.rowCount(), 2);
    const int statusRole = rows.roleNames().key("status");
    // BM-B was announced last and stands at row 0, with BM-A below it. Both indexes are taken
    // before the changes so their movement can be followed.
    const QPersistentModelIndex older(rows.index(1));
    const QPersistentModelIndex newest(rows.index(0));
    QCOMPARE(newest.data(rows.roleNames().key("deviceId")).toString(), QStringLiteral("BM-B"));
    QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);
    QSignalSpy counts(&rows, &brelmx::KeyedRowsModel::countChanged);

    // The same device with a new status: one dataChanged that covers row 0 alone, with no row
    // moved and no change of count.
    browser->announce(meshService(QStringLiteral("b"), QStringLiteral("BM-B"), QStringLiteral("CLAIMED")));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0][0].value<QModelIndex>().row(), 0);
    QCOMPARE(changed[0][1].value<QModelIndex>().row(), 0);
    QVERIFY(changed[0][2].value<QList<int>>().contains(statusRole));
    // The role holds the wording for the page, not the announced "CLAIMED".
    QCOMPARE(newest.data(statusRole).toString(), QStringLiteral("Claimed"));
    QCOMPARE(older.row(), 1);
    QCOMPARE(inserted.size() + removed.size() + counts.size(), 0);

    // The new device takes row 0 and pushes the others down to 1 and 2. The shift isn't a change
    // of data, so the dataChanged count stays at one.
    browser->announce(meshService(QStringLiteral("c"), QStringLiteral("BM-C")));
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted[0][1].toInt(), 0);
    QCOMPARE(newest.row(), 1);
    QCOMPARE(older.row(), 2);
    QCOMPARE(changed.size(), 1);

    // BM-B now stands at row 1 and is removed from there. Its index becomes invalid, and BM-A
    // moves up from row 2 to row 1.
    browser->announce(meshService(QStringLiteral("b"), QStringLiteral("BM-B")), brelmx::MdnsServiceStatus::lost);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed[0][1].toInt(), 1);
    QVERIFY(!newest.isValid());
    QCOMPARE(older.row(), 1);
    // One count change for the insertion and one for the removal; the status change added none.
    QCOMPARE(counts.size(), 2);
    QCOMPARE(resets.size(), 0);
  }

  // The rows reach any new list in place: moves, removals and insertions at once, a key given
  // twice kept once.
  void keyedRowsReachTheNewList_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("reversed") << QStringList{"a", "b", "c"} << QStringList{"c", "b", "a"} << QStringList{"c", "b", "a"};
    QTest::newRow("one in, one out, one moved")
        << QStringList{"a", "b", "c"} << QStringList{"c", "d", "a"} << QStringList{"c", "d", "a"};
    QTest::newRow("emptied") << QStringList{"a", "b"} << QStringList{} << QStringList{};
    QTest::newRow("from nothing") << QStringList{} << QStringList{"a", "b"} << QStringList{"a", "b"};
    // The first occurrence of a repeated key decides its place: b, a, b is shown as b, a.
    QTest::newRow("a key twice") << QStringList{"a"} << QStringList{"b", "a", "b"} << QStringList{"b", "a"};
  }
  void keyedRowsReachTheNewList() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(QStringList, shown);
    // The tag makes old and new content differ under the same key, so a row that is kept but not
    // refreshed is caught: "a-old" must become "a-new".
    const auto rowsOf = [](const QStringList& keys, const QString& tag) {
      QList<QVariantMap> list;
      for (const QString& key : keys) list << QVariantMap{{"id", key}, {"text", key + tag}};
      return list;
    };
    // The first argument names the roles, the second the role whose value identifies a row across
    // two lists.
    brelmx::KeyedRowsModel rows({"id", "text"}, "id");
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
    rows.replaceRows(rowsOf(before, QStringLiteral("-old")));
    // Attached after the first fill, so what is checked is the step from one list to the next.
    QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
    rows.replaceRows(rowsOf(after, QStringLiteral("-new")));
    QCOMPARE(rows.rows(), rowsOf(shown, QStringLiteral("-new")));
    QCOMPARE(rows.rowCount(), shown.size());
    // Reads the rows again through index and role, the way a view does, and not only through
    // rows().
    for (int i = 0; i < shown.size(); ++i) {
      QCOMPARE(rows.index(i).data(rows.roleNames().key("text")).toString(), shown[i] + QStringLiteral("-new"));
    }
    QCOMPARE(resets.size(), 0);
  }

  void pairingSheetFollowsItsDevice() {
    MeshRig mesh;
    auto browser = std::make_shared<brelmx::testing::FakeMdnsBrowser>();
    brelmx::testing::ManualClock clock;
    int paired = 0;
    const auto lan = [] {
      return std::vector<brelmx::LocalPairingController::Subnet>{{QHostAddress(QStringLiteral("192.168.1.5")), 24}};
    };
    brelmx::DiscoveryScreenController page(browser, mesh.client, clock, lan, {[] {}, [&paired] { ++paired; }, {}, {}});
    QTRY_VERIFY(page.discovering());
    using brelmx::testing::meshService;
    browser->announce(meshService(QStringLiteral("box"), QStringLiteral("BM-AB12"), QStringLiteral("UNCLAIMED"),
                                  QStringLiteral("192.168.1.20")));
    // The id is kept from before the second announcement puts another device at row 0. Looking the
    // sheet up by row would now open the wrong device.
    const QString tapped = page.devices()->rows().first().value("deviceId").toString();
    browser->announce(meshService(QStringLiteral("aaa"), QStringLiteral("BM-CD34"), QStringLiteral("UNCLAIMED"),
                                  QStringLiteral("192.168.1.21")));
    QCOMPARE(page.devices()->rowCount(), 2);
    auto* sheet = qobject_cast<brelmx::LocalPairingController*>(page.pairSheet(tapped));
    QVERIFY(sheet);
    QCOMPARE(sheet->deviceId(), QStringLiteral("BM-AB12"));

    // Brings a sheet to the point where it polls: claim, wait for the code, then ask for the
    // status.
    const auto waitForDevice = [](brelmx::LocalPairingController& s) {
      s.pair();
      QTRY_COMPARE(s.step(), QStringLiteral("showingCode"));
      QMetaObject::invokeMethod(s.pairing(), "checkStatus");
      QCOMPARE(s.step(), QStringLiteral("waitingForDevice"));
    };
    waitForDevice(*sheet);
    // The opening status request must be answered before the mark is taken, or it would be counted
    // among the requests after dismissal.
    QTRY_VERIFY(!sheet->flow().isStatusRequestInFlight());
    const std::uint64_t dismissed = mesh.lastSeq();
    page.pairSheetClosed(false);
    // The view's close handler returns to the event loop before any tick.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Four intervals pass on the manual clock, and each is followed by a short real wait. Without
    // that wait a stray request might not have reached the server yet, and the count of zero would
    // prove little.
    for (int tick = 0; tick < 4; ++tick) {
      clock.advance(std::chrono::seconds(3));
      QTest::qWait(20);
    }
    QCOMPARE(mesh.statusRequests(dismissed), std::size_t{0});
    QCOMPARE(paired, 0);

    auto* second = qobject_cast<brelmx::LocalPairingController*>(page.pairSheet(QStringLiteral("BM-CD34")));
    QVERIFY(second);
    waitForDevice(*second);
    // The same polling loop as before, this time left at success without a call to finish.
    for (int poll = 0; poll < 3 && second->step() != QLatin1String("success"); ++poll) {
      clock.advance(std::chrono::seconds(3));
      QTRY_VERIFY(!second->flow().isStatusRequestInFlight());
    }
    QCOMPARE(second->step(), QStringLiteral("success"));
    // The sheet is closed with false although the backend has already reported success. The page
    // goes by the sheet's state and still counts the pairing.
    page.pairSheetClosed(false);
    QCOMPARE(paired, 1);
  }

  // A refused browse shows its reason and is tried again on the 5 s tick; the stop toggle
  // ends the ticks and keeps the devices found.
  void discoveryRetriesAndStops() {
    MeshRig mesh;
    auto browser = std::make_shared<brelmx::testing::FakeMdnsBrowser>();
    brelmx::testing::ManualClock clock;
    // Set before the page exists, so its very first browse is refused.
    browser->refusal = QStringLiteral("avahi-daemon is not running");
    brelmx::DiscoveryScreenController page(browser, mesh.client, clock, {}, {[] {}, {}, {}, {}});
    QTRY_VERIFY(page.errorText().contains(QStringLiteral("avahi-daemon is not running")));
    QVERIFY(page.errorText().startsWith(QStringLiteral("Failed to start discovery: ")));
    browser->refusal.reset();
    // One retry interval. With the refusal lifted, the browse succeeds and the error text is
    // cleared.
    clock.advance(std::chrono::seconds(5));
    QTRY_VERIFY(page.discovering());
    QCOMPARE(page.errorText(), QString());
    browser->announce(brelmx::testing::meshService(QStringLiteral("box"), QStringLiteral("BM-1")));
    page.stop();
    QTRY_VERIFY(!page.discovering());
    // The count is taken after the stop has settled. The 15 s that follow would hold three ticks
    // of 5 s, and none of them may start a browse.
    const int starts = browser->starts;
    clock.advance(std::chrono::seconds(15));
    QCOMPARE(browser->starts, starts);
    QCOMPARE(page.devices()->rowCount(), 1);
  }
};

// The generated moc source included below is needed because the Q_OBJECT class is defined in this
// source file and not in a header.
BRELM_QTEST_GUILESS_MAIN(MeshScreenLogicTest)

#include "mesh_screen_logic_test.moc"

}  // namespace BRELM_TEST_FILE
