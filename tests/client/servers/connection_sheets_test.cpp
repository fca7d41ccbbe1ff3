#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "connection_settings_rig.h"
#include "presentation/screens/settings/connection_settings/sheets/protocol_sheet_controller.h"
#include "presentation/screens/settings/connection_settings/sheets/region_sheet_controller.h"
#include "presentation/screens/settings/connection_settings/sheets/stealth_sheet_controller.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::MimicryMode;
using brelmx::MimicryProtocol;
using brelmx::ProtocolSheetController;
using brelmx::RegionSheetController;
using brelmx::StealthSheetController;
using brelmx::TlsFragmentMode;
using brelmx::UserRegion;
using brelmx::VPNProtocol;
using Level = brelmx::StealthSheetController::Level;
using brelmx::testing::Running;
using nlohmann::ordered_json;

namespace {

QStringList titles(const QVariantList& list, const char* field = "title") {
  QStringList out;
  for (const QVariant& v : list) out << v.toMap()[QLatin1String(field)].toString();
  return out;
}
QVariantMap section(const ProtocolSheetController& c, int index) { return c.sections()[index].toMap(); }
QStringList rows(const ProtocolSheetController& c, int index) { return titles(section(c, index)[QStringLiteral("rows")].toList()); }
QStringList selectedRows(const ProtocolSheetController& c) {
  QStringList out;
  for (const QVariant& s : c.sections()) {
    for (const QVariant& r : s.toMap()[QStringLiteral("rows")].toList()) {
      if (r.toMap()[QStringLiteral("selected")].toBool()) out << r.toMap()[QStringLiteral("id")].toString();
    }
  }
  return out;
}

}  // namespace

class ConnectionSheetsTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  std::unique_ptr<brelmx::testing::SettingsRig> m_rig;

  std::unique_ptr<ProtocolSheetController> openProtocolSheet() {
    auto sheet = std::unique_ptr<ProtocolSheetController>(static_cast<ProtocolSheetController*>(m_rig->sheets.protocolSheet()));
    sheet->opened();
    return sheet;
  }

 private slots:
  void init() {
    brelmx::PreferencesStore::setInstance(
        std::make_unique<brelmx::PreferencesStore>(m_dir.filePath(QStringLiteral("prefs.json"))));
    brelmx::PreferencesStore::instance().clear();
    m_rig = std::make_unique<brelmx::testing::SettingsRig>();
  }
  void cleanup() { m_rig.reset(); }

  // Iran without cache and with a failing request: the fixed list under the region's title.
  void iranWithoutHintsShowsTheFixedList() {
    m_rig->setRegion(UserRegion::iran);
    auto sheet = openProtocolSheet();
    QTRY_COMPARE(m_rig->hints.countries, QStringList{"IR desktop"});
    QCOMPARE(section(*sheet, 0)[QStringLiteral("title")].toString(), QStringLiteral("Recommended for Iran"));
    QCOMPARE(rows(*sheet, 0), (QStringList{"BrelmConnect · CDN", "VLESS · CDN Front", "SSH · CDN", "WireGuard · CDN"}));
    // The groups hold the rest: a recommended mode is listed once.
    QCOMPARE(titles(sheet->sections()).mid(1), (QStringList{"VLESS", "BrelmConnect", "WireGuard"}));
    QCOMPARE(rows(*sheet, 1), (QStringList{"VLESS · Reality", "VLESS · Direct TCP", "VLESS · WebSocket", "VLESS · gRPC"}));
    QCOMPARE(rows(*sheet, 2), QStringList{"BrelmConnect"});
    QCOMPARE(rows(*sheet, 3), QStringList{"WireGuard"});
    QVERIFY(sheet->smartConnect().subtitle.contains(QStringLiteral("Iran")));
    QVERIFY(!brelmx::PreferencesStore::instance().containsKey(QStringLiteral("sc_hints_v1_IR")));
  }

  // Live hints replace the list, mark the title and are kept for the next opening.
  void liveHintsAreShownAndCached() {
    m_rig->hints.answer = ordered_json::parse(R"({"recommended_vpn": "VLESS", "recommended_mimicry": "shaparak",
      "protocol_success_rates": {"wireguard": 0.9, "vless": 0.8, "brelmconnect": 0.7}, "source": "telemetry"})");
    auto sheet = openProtocolSheet();
    QTRY_COMPARE(rows(*sheet, 0), (QStringList{"VLESS · CDN Front", "WireGuard", "VLESS · Reality", "BrelmConnect"}));
    QCOMPARE(m_rig->hints.countries, QStringList{"<none> desktop"});
    QCOMPARE(section(*sheet, 0)[QStringLiteral("title")].toString(), QStringLiteral("Recommended for your network · Live"));
    QCOMPARE(sheet->cacheKey(), QStringLiteral("sc_hints_v1_XX"));
    QVERIFY(brelmx::PreferencesStore::instance().getString(QStringLiteral("sc_hints_v1_XX")).has_value());

    // The next opening shows the cached map while its own request fails.
    m_rig->hints.answer.reset();
    auto again = openProtocolSheet();
    QCOMPARE(rows(*again, 0).first(), QStringLiteral("VLESS · CDN Front"));
  }

  // East Asia asks for JP; an entry that is no JSON object counts as none; a late answer is dropped.
  void aLateAnswerAfterClosingIsDropped() {
    m_rig->setRegion(UserRegion::eastAsia);
    brelmx::PreferencesStore::instance().setString(QStringLiteral("sc_hints_v1_JP"), QStringLiteral("[1, 2"));
    m_rig->hints.hold = true;
    m_rig->hints.answer = ordered_json::parse(R"({"recommended_vpn": "ssh", "source": "ml"})");
    auto sheet = openProtocolSheet();
    QCOMPARE(m_rig->hints.countries, QStringList{"JP desktop"});
    QCOMPARE(rows(*sheet, 0), (QStringList{"VLESS · Reality", "WireGuard", "VLESS · CDN Front", "BrelmConnect"}));
    sheet->closed();
    m_rig->hints.release->complete();
    QTest::qWait(50);
    QCOMPARE(brelmx::PreferencesStore::instance().getString(QStringLiteral("sc_hints_v1_JP")), QStringLiteral("[1, 2"));
    QCOMPARE(rows(*sheet, 0).first(), QStringLiteral("VLESS · Reality"));
  }

  // The chosen mode's one row shows as chosen; Smart Connect does not; SSH keeps the protocol.
  void rowsFollowTheStore() {
    auto sheet = openProtocolSheet();
    QVERIFY(sheet->smartConnect().selected);
    QVERIFY(selectedRows(*sheet).isEmpty());
    sheet->chooseMode(QStringLiteral("vless_cdn"));
    QCOMPARE(m_rig->store.vpnProtocol(), VPNProtocol::vless);
    QCOMPARE(m_rig->store.vlessTransport(), brelmx::VlessTransport::cdnFronting);
    QCOMPARE(selectedRows(*sheet), (QStringList{"vless_cdn"}));  // "other" recommends Reality, not CDN
    m_rig->setRegion(UserRegion::iran);
    QCOMPARE(selectedRows(*sheet), (QStringList{"vless_cdn"}));
    QVERIFY(!sheet->smartConnect().selected);

    sheet->chooseMode(QStringLiteral("ssh_cdn"));
    QCOMPARE(m_rig->store.sshTransport(), brelmx::SshTransport::osshCdn);
    QCOMPARE(m_rig->store.vpnProtocol(), VPNProtocol::vless);
    QCOMPARE(selectedRows(*sheet), (QStringList{"vless_cdn"}));

    QVERIFY(!sheet->showSecurityOptions());
    sheet->chooseMode(QStringLiteral("oc_direct"));
    QVERIFY(sheet->showSecurityOptions());
    sheet->setFips(true);
    QVERIFY(m_rig->store.fipsEnabled());
    sheet->chooseSmartConnect();
    QCOMPARE(m_rig->store.vpnProtocol(), VPNProtocol::auto_);
    QVERIFY(!sheet->showSecurityOptions());
  }

  void currentLevel_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<TlsFragmentMode>("mode");
    QTest::addColumn<Level>("level");
    QTest::newRow("off, aggressive") << false << TlsFragmentMode::aggressive << Level::off;
    QTest::newRow("on, off") << true << TlsFragmentMode::off << Level::off;
    QTest::newRow("on, light") << true << TlsFragmentMode::light << Level::light;
    QTest::newRow("on, moderate") << true << TlsFragmentMode::moderate << Level::balanced;
    QTest::newRow("on, aggressive") << true << TlsFragmentMode::aggressive << Level::max;
  }
  void currentLevel() {
    QFETCH(bool, enabled);
    QFETCH(TlsFragmentMode, mode);
    QFETCH(Level, level);
    m_rig->store.setTlsFragmentMode(mode);
    m_rig->store.setTlsFragmentEnabled(enabled);
    QCOMPARE(StealthSheetController::currentLevel(m_rig->store), level);
  }

  // What each level writes, and that an unchanged level publishes nothing.
  void levelsWriteTheFragmentSettings() {
    StealthSheetController sheet(m_rig->store);
    sheet.chooseLevel(static_cast<int>(Level::max));
    QVERIFY(m_rig->store.tcpSplitEnabled());
    sheet.chooseLevel(static_cast<int>(Level::off));
    QVERIFY(!m_rig->store.tlsFragmentEnabled());
    QVERIFY(!m_rig->store.tcpSplitEnabled());
    QCOMPARE(m_rig->store.tlsFragmentMode(), TlsFragmentMode::aggressive);
    QVERIFY(sheet.levels()[0].toMap()[QStringLiteral("selected")].toBool());

    sheet.chooseLevel(static_cast<int>(Level::balanced));
    const brelmx::FragmentConfig config = m_rig->store.effectiveFragmentConfig();
    QVERIFY(config.fragmentEnabled);
    QVERIFY(!config.tcpSplitEnabled);
    QCOMPARE(m_rig->store.tlsFragmentMode(), TlsFragmentMode::moderate);

    sheet.chooseLevel(static_cast<int>(Level::light));
    QTest::qWait(20);  // the events of the change above arrive queued
    QSignalSpy events(&m_rig->store, &brelmx::ConnectionSettingsProvider::settingChanged);
    sheet.chooseLevel(static_cast<int>(Level::light));
    QTest::qWait(20);
    QCOMPARE(events.size(), 0);
  }

  // A CDN transport hides the levels, not the grid; automatic mimicry marks only its tile.
  void cdnNoteAndDisguiseGrid() {
    StealthSheetController sheet(m_rig->store);
    QVERIFY(!sheet.fragmentDisabled());
    m_rig->store.setVpnProtocol(VPNProtocol::wireguard);
    m_rig->store.setWireguardTransport(brelmx::WireGuardTransport::cdnFronting);
    QVERIFY(sheet.fragmentDisabled());

    const QVariantList tiles = sheet.tiles();
    QCOMPARE(tiles.size(), 11);
    QCOMPARE(titles(tiles, "label").mid(0, 3), (QStringList{"Auto", "Microsoft Teams", "Shaparak Banking"}));
    QCOMPARE(titles(tiles, "label").last(), QStringLiteral("WeChat"));
    const auto marked = [&] {
      QStringList out;
      for (const QVariant& t : sheet.tiles()) {
        if (t.toMap()[QStringLiteral("selected")].toBool()) out << t.toMap()[QStringLiteral("label")].toString();
      }
      return out;
    };
    QCOMPARE(m_rig->store.mimicryMode(), MimicryMode::auto_);
    QCOMPARE(marked(), QStringList{"Auto"});
    sheet.chooseTile(6);
    QCOMPARE(marked(), QStringList{"Zoom"});
    QCOMPARE(m_rig->store.effectiveMimicry(), MimicryProtocol::zoom);
    sheet.chooseTile(0);
    QCOMPARE(marked(), QStringList{"Auto"});

    QVERIFY(!sheet.whyOpen());
    sheet.toggleWhy();
    QVERIFY(sheet.whyOpen());
  }

  // The sheet opens on the stored override; global removes it; the card names the current region.
  void regionSheetStoresTheOverride() {
    RegionSheetController sheet(m_rig->failover);
    sheet.opened();
    QVERIFY(sheet.showDetected());
    QCOMPARE(sheet.detectedIcon(), QStringLiteral("assets/icons/global.svg"));
    QCOMPARE(titles(sheet.rows(), "label"), (QStringList{"Auto", "Iran", "China", "Russia", "East Asia", "Global"}));

    Running<bool> china(brelmx::testing::asBool(sheet.choose(2)));
    QVERIFY(china.wait());
    QVERIFY(!sheet.showDetected());
    QCOMPARE(m_rig->failover.userRegion(), UserRegion::china);
    QCOMPARE(m_rig->controller.regionLabel(), QStringLiteral("Auto · China"));  // read again only on refresh
    m_rig->controller.refreshRegion();
    QTRY_COMPARE(m_rig->controller.regionLabel(), QStringLiteral("China"));

    Running<bool> global(brelmx::testing::asBool(sheet.choose(5)));
    QVERIFY(global.wait());
    QVERIFY(sheet.rows()[5].toMap()[QStringLiteral("selected")].toBool());
    RegionSheetController reopened(m_rig->failover);
    reopened.opened();
    QTRY_VERIFY(reopened.rows()[0].toMap()[QStringLiteral("selected")].toBool());
    // Removing the override leaves the failover's region as it was.
    QCOMPARE(reopened.detectedText(), QStringLiteral("Detected: China"));
    QCOMPARE(reopened.detectedIcon(), QStringLiteral("assets/icons/flag.svg"));
  }
};

BRELM_QTEST_MAIN(ConnectionSheetsTest)

#include "connection_sheets_test.moc"

}  // namespace BRELM_TEST_FILE
