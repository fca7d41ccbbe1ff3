#include <QPointer>
#include <QtTest>

#include <functional>

#include "../../ui_kit/screen_rig_case.h"
#include "features/mesh/screens/mesh_screen_controller.h"
#include "mesh_screen_rig.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::MeshScreenController;

namespace {

const QUrl kScreen(QStringLiteral("qrc:/qt/qml/BrelmX/Mesh/BrelmMeshScreen.qml"));
const QUrl kShell(QStringLiteral("qrc:/qt/qml/BrelmX/Mesh/BrelmMeshShellScreen.qml"));
const QUrl kGetStarted(QStringLiteral("qrc:/qt/qml/BrelmX/Mesh/GetStartedMeshScreen.qml"));
const QUrl kPairing(QStringLiteral("qrc:/qt/qml/BrelmX/Mesh/DevicePairingScreen.qml"));
const QUrl kDiscovery(QStringLiteral("qrc:/qt/qml/BrelmX/Mesh/MDNSDiscoveryScreen.qml"));

}  // namespace

class MeshScreenTest : public brelmx::testing::ScreenRigCase<brelmx::testing::MeshScreenRig> {
  Q_OBJECT

  void showStandalone() {
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&m_rig->standalone)}});
    QCOMPARE(m_harness->show(kScreen, QSize(420, 860)), QString());
    QTRY_VERIFY(m_rig->provider.isInitialized() && m_rig->provider.nodes().size() == 3 &&
                m_rig->provider.networks().size() == 2 && !m_rig->provider.isLoadingNodes() &&
                !m_rig->provider.isLoadingNetworks() && !m_rig->provider.isLoading());
  }
  // The pager has come to rest on the tab.
  bool settledOn(int tab) {
    return QTest::qWaitFor([&] { return qFuzzyCompare(item("meshPager")->property("position").toReal() + 1, tab + 1.0); }) &&
           nextFrame();
  }
  // A sideways drag across the middle of the window, `dx` pixels, as a finger would.
  void swipe(int dx) {
    const QPoint from(m_harness->view().width() / 2, m_harness->view().height() / 2);
    QTest::mousePress(&m_harness->view(), Qt::LeftButton, {}, from);
    for (int i = 1; i <= 10; ++i) QTest::mouseMove(&m_harness->view(), from + QPoint(dx * i / 10, 0));
    QTest::mouseRelease(&m_harness->view(), Qt::LeftButton, {}, from + QPoint(dx, 0));
  }
  // An item of the mesh tab's own header (each embedded view has a hidden one).
  QQuickItem* shellHeader(const char* name) { return findInTree(item("meshShellHeader"), name); }
  void screenshots(const QString& name) {
    // Away from the texts, so no tooltip shows in the picture.
    QTest::mouseMove(&m_harness->view(), QPoint(1, 1));
    for (const char* language : {"en", "fa"}) {
      setLook(language, true);
      QVERIFY(nextFrame());
      themedScreenshots(name + QLatin1Char('-') + QLatin1String(language));
    }
    setLook("en", true);
  }

 private slots:
  void initTestCase() { registerFonts(); }
  void init() { startRig(); }
  void cleanup() { stopRig(); }

  // The standalone screen: the bottom bar switches the four tabs and the header follows; the
  // overview's tiles go to the nodes and networks tabs; each tab as the seeded account shows it.
  void standaloneTabs() {
    showStandalone();
    QCOMPARE(text("meshHeaderTitle"), QStringLiteral("BrelmMesh"));
    QCOMPARE(text("meshStatusTitle"), QStringLiteral("Contributing to Network"));
    QCOMPARE(text("meshHealthText"), QStringLiteral("74.6% online"));
    QVERIFY(showing("meshPendingCard"));
    screenshots(QStringLiteral("mesh-overview"));

    tap("meshNetworksCard");
    QVERIFY(settledOn(2));
    QCOMPARE(text("meshHeaderTitle"), QStringLiteral("Networks"));
    QVERIFY(showing("meshNetworkCard1"));
    screenshots(QStringLiteral("mesh-networks"));

    tap("meshNavTab1");
    QVERIFY(settledOn(1));
    QCOMPARE(text("meshHeaderTitle"), QStringLiteral("Nodes"));
    QCOMPARE(text("meshGrowthPercent"), QStringLiteral("1.248%"));
    screenshots(QStringLiteral("mesh-nodes"));
    // The mining node's switches are on: each knob sits at the reading end, the left one in Persian.
    // The cards are looked up after each change of language.
    for (const char* language : {"en", "fa"}) {
      setLook(language, true);
      QTest::qWait(200);  // the knobs' travel
      QList<QQuickItem*> mining;
      std::function<void(QQuickItem*)> collect = [&](QQuickItem* from) {
        if (from->objectName() == QLatin1String("meshMiningSwitch") && from->property("checked").toBool()) mining << from;
        for (QQuickItem* child : from->childItems()) collect(child);
      };
      collect(m_harness->root());
      QVERIFY(!mining.isEmpty());
      for (QQuickItem* on : mining) {
        auto* knob = on->property("knob").value<QQuickItem*>();
        QCOMPARE(knob->x() + knob->width() / 2 > on->width() / 2, QLatin1String(language) == QLatin1String("en"));
      }
    }
    setLook("en", true);

    tap("meshNavTab3");
    QVERIFY(settledOn(3));
    QVERIFY(showing("meshNoDevices"));
    QVERIFY(!showing("meshCurrentScan"));
    tap("meshScanButton0");
    QTRY_VERIFY(showing("meshCurrentScan"));
    QCOMPARE(text("meshCurrentScanLine"), QStringLiteral("Scanning..."));
    screenshots(QStringLiteral("mesh-scan"));

    // A swipe towards the start turns back one page, a short one stays.
    swipe(60);
    QVERIFY(settledOn(3));
    swipe(200);
    QVERIFY(settledOn(2));
    QCOMPARE(text("meshHeaderTitle"), QStringLiteral("Networks"));

    tap("meshHeaderLeading");
    QCOMPARE(m_rig->opened, QStringList{"leave"});
  }

  // The create sheet: nothing for an empty name, the chosen type sent, closed once created.
  void createNetworkSheet() {
    showStandalone();
    tap("meshNavTab2");
    QVERIFY(settledOn(2));
    tap("meshCreateNetwork");
    QVERIFY(settledSheet("meshCreateSheet"));
    const std::uint64_t since = m_rig->mesh.lastSeq();
    tap("meshCreateButton");
    QVERIFY(nextFrame());
    QVERIFY(find("meshCreateSheet"));
    type("meshNetworkNameInput", QStringLiteral("Lab"));
    tap("meshTypeChip2");
    screenshots(QStringLiteral("mesh-create-sheet"));
    tap("meshCreateButton");
    QTRY_VERIFY(!find("meshCreateSheet"));
    QTRY_COMPARE(m_rig->provider.networks().front().name, QStringLiteral("Lab"));
    QCOMPARE(m_rig->mesh.server->requests(since).back().at("body").get<std::string>(),
             std::string(R"({"name":"Lab","type":"PUBLIC","max_peers":10})"));
    QTRY_VERIFY(showing("meshNetworkCard2"));

    tap("meshNetworkCard0");
    QVERIFY(settledSheet("meshNetworkSheet"));
    QCOMPARE(text("meshSheetTitle"), QStringLiteral("Lab"));
    // Its owner is its first peer.
    QVERIFY(!showing("meshNoPeers"));
    QVERIFY(!showing("meshCopyJoinCode"));
  }

  // The get-started page: the showcase opens the hardware sheet, the pairing card both roads.
  void getStartedPage() {
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&m_rig->getStarted)}});
    QCOMPARE(m_harness->show(kGetStarted, QSize(420, 860)), QString());
    screenshots(QStringLiteral("mesh-get-started"));
    tap("getStartedShowcase");
    QVERIFY(settledSheet("meshHardwareSheet"));
    screenshots(QStringLiteral("mesh-hardware-sheet"));
  }

  // The pairing page: a typed id is claimed at the backend and its setup code shown box by box.
  void pairingByTypedId() {
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&m_rig->pairing)}});
    QCOMPARE(m_harness->show(kPairing, QSize(420, 860)), QString());
    screenshots(QStringLiteral("mesh-pairing-scan"));
    tap("pairingEnterManually");
    QVERIFY(settledSheet("meshDeviceIdSheet"));
    tap("meshClaimDevice");
    QVERIFY(find("meshDeviceIdSheet"));
    type("meshDeviceIdInput", QStringLiteral("AB12"));
    tap("meshClaimDevice");
    QTRY_COMPARE(m_rig->pairing.state(), QStringLiteral("showingCode"));
    QTRY_VERIFY(showing("pairingCodeBoxes"));
    QCOMPARE(item("pairingCodeBoxes")->childItems().size() - 1, m_rig->pairing.codeCharacters().size());
    QVERIFY(text("pairingExpiry").startsWith(QStringLiteral("Expires in ")));
    screenshots(QStringLiteral("mesh-pairing-code"));
    tap("pairingDone");
    QCOMPARE(m_rig->opened, QStringList{"paired"});
  }

  // The discovery page: the tips until a device is announced, then the devices, newest first;
  // only the unclaimed one on this LAN opens the pairing sheet, whose claim shows the setup
  // code; a browse the daemon dropped shows its reason until "Try Again" browses again.
  void discoveryAndLocalPairing() {
    // A closing sheet must not outlive its controller.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("TypeError")));
    brelmx::DiscoveryScreenController& page = m_rig->openDiscovery();
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&page)}});
    QCOMPARE(m_harness->show(kDiscovery, QSize(420, 860)), QString());
    QTRY_VERIFY(page.discovering());
    QVERIFY(showing("discoveryEmpty"));
    QVERIFY(!showing("discoveryDevices"));
    screenshots(QStringLiteral("mesh-discovery-empty"));

    using brelmx::testing::meshService;
    QVERIFY(m_rig->browser->announce(meshService(QStringLiteral("low"), QStringLiteral("BM-7F3C-LOW"), QStringLiteral("CLAIMED"),
                                                 QStringLiteral("192.168.1.31"), QByteArray("Rack Server"))));
    QTest::qWait(2);
    QVERIFY(m_rig->browser->announce(meshService(QStringLiteral("box"), QStringLiteral("BM-AB12"), QStringLiteral("UNCLAIMED"),
                                                 QStringLiteral("192.168.1.20"), QByteArray("REVO Dudiror Home Gateway"))));
    QTRY_VERIFY(showing("discoveryDevices"));
    QVERIFY(!showing("discoveryEmpty"));
    QCOMPARE(text("discoveryCount"), QStringLiteral("2 Found"));
    QCOMPARE(text("discoveryStatus0"), QStringLiteral("Unclaimed"));
    QVERIFY(showing("discoveryPairable0"));
    QVERIFY(!showing("discoveryPairable1"));
    screenshots(QStringLiteral("mesh-discovery-devices"));
    // The newest device announces another status and then its first again: its card follows, and
    // neither card is made again.
    const QPointer<QQuickItem> boxCard = item("discoveryDevice0");
    const QPointer<QQuickItem> lowCard = item("discoveryDevice1");
    for (const char* status : {"PAIRED", "UNCLAIMED"}) {
      QVERIFY(m_rig->browser->announce(meshService(QStringLiteral("box"), QStringLiteral("BM-AB12"), QString::fromLatin1(status),
                                                   QStringLiteral("192.168.1.20"), QByteArray("REVO Dudiror Home Gateway"))));
      QTRY_COMPARE(text("discoveryStatus0"), QString::fromLatin1(status[0] == 'P' ? "Paired" : "Unclaimed"));
      QCOMPARE(showing("discoveryPairable0"), status[0] == 'U');
      QVERIFY(boxCard && lowCard);
      QCOMPARE(item("discoveryDevice0"), boxCard.data());
      QCOMPARE(item("discoveryDevice1"), lowCard.data());
    }

    // A claimed device opens its sheet with why it is not offered, and no way to pair it.
    tap("discoveryDevice1");
    QQuickItem* details = settledSheet("meshPairDeviceSheet");
    QVERIFY(details);
    QCOMPARE(findInTree(details, "pairSheetDeviceId")->property("value").toString(), QStringLiteral("BM-7F3C-LOW"));
    QVERIFY(showing("pairSheetErrorText"));
    QCOMPARE(text("pairSheetErrorText"),
             QStringLiteral("This device reports the status Claimed: only an unclaimed device can be paired from here."));
    QVERIFY(!showing("pairSheetPair"));
    screenshots(QStringLiteral("mesh-pair-sheet-not-offered"));
    tap("pairSheetCancel");
    QTRY_VERIFY(!find("meshPairDeviceSheet"));
    tap("discoveryDevice0");
    QQuickItem* sheet = settledSheet("meshPairDeviceSheet");
    QVERIFY(sheet);
    QCOMPARE(findInTree(sheet, "pairSheetDeviceId")->property("value").toString(), QStringLiteral("BM-AB12"));
    screenshots(QStringLiteral("mesh-pair-sheet"));
    const std::uint64_t since = m_rig->mesh.lastSeq();
    tap("pairSheetPair");
    QTRY_VERIFY(showing("pairSheetCode"));
    QVERIFY(!showing("pairSheetConfirm"));
    auto* pairing = sheet->property("controller").value<QObject*>()->property("pairing").value<QObject*>();
    QCOMPARE(pairing->property("codeCharacters").toStringList().size(), 6);
    QVERIFY(text("pairingExpiry").startsWith(QStringLiteral("Expires in ")));
    const nlohmann::json sent = m_rig->mesh.server->requests(since);
    QCOMPARE(sent.size(), std::size_t{1});
    QVERIFY(sent[0].at("body").get<std::string>().find("BM-AB12") != std::string::npos);
    screenshots(QStringLiteral("mesh-pair-sheet-code"));
    // The devserver's device reports itself active on the third poll, 3 s apart.
    tap("pairingCheckStatus");
    QTRY_VERIFY(showing("pairSheetOutcome"));
    QCOMPARE(text("pairingOutcomeTitle"), QStringLiteral("Waiting for Device"));
    QTRY_COMPARE_WITH_TIMEOUT(text("pairingOutcomeTitle"), QStringLiteral("Device Paired!"), 20000);
    screenshots(QStringLiteral("mesh-pair-sheet-paired"));
    QVERIFY(m_rig->opened.isEmpty());
    tap("pairingOutcomeButton");
    QTRY_VERIFY(!find("meshPairDeviceSheet"));
    QCOMPARE(m_rig->opened, QStringList{"paired"});
    QTRY_VERIFY(m_rig->provider.nodes().size() == 4 && !m_rig->provider.isLoadingNodes());

    m_rig->browser->dropBrowse(QStringLiteral("the daemon went away"));
    QTRY_VERIFY(showing("discoveryError"));
    QCOMPARE(text("discoveryErrorText"), QStringLiteral("Failed to start discovery: the daemon went away"));
    QVERIFY(!showing("discoveryDevices"));
    screenshots(QStringLiteral("mesh-discovery-error"));
    const int starts = m_rig->browser->starts;
    tap("discoveryTryAgain");
    QTRY_VERIFY(page.discovering());
    QCOMPARE(m_rig->browser->starts, starts + 1);
    QTRY_VERIFY(showing("discoveryDevices"));

    tap("meshHeaderLeading");
    QCOMPARE(m_rig->opened, (QStringList{"paired", "leave"}));
  }

  // The mesh tab: page 0 is the server list, the bar's sub-tabs and the views' tiles move it,
  // every page passed is reported, the header follows and refresh reloads what the page shows.
  void meshTabPages() {
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&m_rig->shell)}});
    QCOMPARE(m_harness->show(kShell, QSize(420, 860)), QString());
    QTRY_VERIFY(m_rig->provider.isInitialized());
    QCOMPARE(shellHeader("meshHeaderTitle")->property("text").toString(), QStringLiteral("Mesh"));
    QVERIFY(click(shellHeader("meshHeaderFirstAction")));
    QCOMPARE(m_rig->serverRefreshes, 1);

    QSignalSpy reported(&m_rig->shell, &brelmx::MeshShellController::pageReported);
    m_rig->shell.switchToTab(3);
    QTRY_COMPARE(reported.size(), 3);
    QCOMPARE(reported[0][0].toInt(), 1);
    QCOMPARE(reported[2][0].toInt(), 3);
    QCOMPARE(shellHeader("meshHeaderTitle")->property("text").toString(), QStringLiteral("Networks"));
    QTRY_VERIFY(shownInTree("meshNetworksList"));

    m_rig->shell.switchToTab(1);
    QTRY_COMPARE(m_rig->shell.currentIndex(), 1);
    QTRY_VERIFY(shownInTree("meshStatusCard"));
    QVERIFY(QTest::qWaitFor([&] { return reported.back()[0].toInt() == 1; }));
    // A tap while the pages still slide can land where the card no longer is.
    QTRY_COMPARE(item("meshShellPages")->property("position").toDouble(), 1.0);
    tap("meshMyMeshCard");
    QTRY_COMPARE(m_rig->shell.currentIndex(), 2);
    QTRY_VERIFY(shownInTree("meshNodesList"));
    QTest::qWait(350);
    screenshots(QStringLiteral("mesh-tab-my-mesh"));

    QSignalSpy home(&m_rig->shell, &brelmx::MeshShellController::homeRequested);
    QVERIFY(click(shellHeader("meshHeaderLeading")));
    QCOMPARE(home.size(), 1);
  }
};

BRELM_QTEST_MAIN(MeshScreenTest)

#include "mesh_screen_test.moc"

}  // namespace BRELM_TEST_FILE
