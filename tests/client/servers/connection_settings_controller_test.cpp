#include <QTemporaryDir>
#include <QtTest>

#include "connection_settings_rig.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::BrelmConnectTransport;
using brelmx::ConnectionSettingsController;
using brelmx::SshTransport;
using brelmx::VlessTransport;
using brelmx::VPNProtocol;
using brelmx::WireGuardTransport;
using brelmx::testing::answer;
using brelmx::testing::asBool;
using brelmx::testing::Running;
using Phase = brelmx::ConnectionSettingsActions::Phase;

namespace {
const QByteArray kServers = R"({"servers": [
  {"id": 7, "name": "de-7", "country_code": "DE", "ip_address": "127.0.0.1"}]})";
}

class ConnectionSettingsControllerTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  std::unique_ptr<brelmx::testing::SettingsRig> m_rig;

  void power() {
    Running<bool> run(asBool(m_rig->controller.handleVpnToggle()));
    QVERIFY(run.wait(15000));
  }

 private slots:
  void init() {
    brelmx::PreferencesStore::setInstance(
        std::make_unique<brelmx::PreferencesStore>(m_dir.filePath(QStringLiteral("prefs.json"))));
    brelmx::PreferencesStore::instance().clear();
    m_rig = std::make_unique<brelmx::testing::SettingsRig>();
  }
  void cleanup() { m_rig.reset(); }

  void modeLabel_data() {
    QTest::addColumn<VPNProtocol>("protocol");
    QTest::addColumn<int>("transport");
    QTest::addColumn<QString>("label");
    QTest::newRow("wg direct") << VPNProtocol::wireguard << int(WireGuardTransport::direct) << "WireGuard";
    QTest::newRow("wg arvan") << VPNProtocol::wireguard << int(WireGuardTransport::arvanCdn) << "WireGuard · CDN";
    QTest::newRow("vless cdn") << VPNProtocol::vless << int(VlessTransport::cdnFronting) << "VLESS · CDN Front";
    QTest::newRow("vless tcp") << VPNProtocol::vless << int(VlessTransport::tcp) << "VLESS · Reality";
    QTest::newRow("vless plain") << VPNProtocol::vless << int(VlessTransport::plainTcp) << "VLESS · Direct";
    QTest::newRow("vless ws") << VPNProtocol::vless << int(VlessTransport::websocket) << "VLESS · WebSocket";
    QTest::newRow("oc cdn") << VPNProtocol::brelmconnect << int(BrelmConnectTransport::cdnFronting) << "BrelmConnect · CDN";
    QTest::newRow("oc direct") << VPNProtocol::brelmconnect << int(BrelmConnectTransport::direct) << "BrelmConnect";
  }
  // The protocol row joins the display name and the transport's suffix.
  void modeLabel() {
    QFETCH(VPNProtocol, protocol);
    QFETCH(int, transport);
    QFETCH(QString, label);
    brelmx::ConnectionSettingsProvider& s = m_rig->store;
    s.setVpnProtocol(protocol);
    s.setWireguardTransport(static_cast<WireGuardTransport>(protocol == VPNProtocol::wireguard ? transport : 0));
    s.setVlessTransport(static_cast<VlessTransport>(protocol == VPNProtocol::vless ? transport : 0));
    s.setBrelmconnectTransport(static_cast<BrelmConnectTransport>(protocol == VPNProtocol::brelmconnect ? transport : 0));
    QCOMPARE(ConnectionSettingsController::modeLabel(s), label);
    QCOMPARE(m_rig->controller.protocolLabel(), label);
  }

  // Smart Connect reads its own name; the CDN transport makes stealth automatic.
  void rowsForSmartConnectAndStealth() {
    ConnectionSettingsController& c = m_rig->controller;
    QVERIFY(c.smartConnectOn());
    QCOMPARE(c.protocolLabel(), QStringLiteral("Smart Connect"));
    QCOMPARE(c.statusDetail(), QStringLiteral("Smart Connect"));
    QCOMPARE(c.regionLabel(), QStringLiteral("Auto · Global"));
    c.setUpManually();  // no country: the "*" row starts with VLESS
    QCOMPARE(m_rig->store.vpnProtocol(), VPNProtocol::vless);
    m_rig->store.setVlessTransport(VlessTransport::cdnFronting);
    m_rig->store.setTlsFragmentEnabled(true);
    m_rig->store.setTlsFragmentMode(brelmx::TlsFragmentMode::aggressive);
    QCOMPARE(c.stealthLabel(), QStringLiteral("Auto"));
    m_rig->store.setVlessTransport(VlessTransport::tcp);
    QCOMPARE(c.stealthLabel(), QStringLiteral("Max"));
    c.useSmartConnect();
    QCOMPARE(m_rig->store.vpnProtocol(), VPNProtocol::auto_);
    QVERIFY(m_rig->store.smartConnectEnabled());
  }

  void statusLine() {
    ConnectionSettingsController& c = m_rig->controller;
    m_rig->store.setVpnProtocol(VPNProtocol::wireguard);
    m_rig->actions.serverName = QStringLiteral("de-7");
    QCOMPARE(c.statusText(), QStringLiteral("Not Protected"));
    QCOMPARE(c.statusDetail(), QStringLiteral("WireGuard"));
    m_rig->actions.state = Phase::busy;
    QCOMPARE(c.phase(), QStringLiteral("busy"));
    m_rig->actions.state = Phase::connected;
    QCOMPARE(c.statusDetail(), QStringLiteral("de-7 · WireGuard"));
  }

  // Connected disconnects without any check; busy does nothing.
  void powerWhileConnectedOrBusy() {
    m_rig->actions.state = Phase::connected;
    m_rig->actions.token.reset();
    power();
    QCOMPARE(m_rig->actions.calls, QStringList{"disconnect"});
    m_rig->actions.state = Phase::busy;
    power();
    QCOMPARE(m_rig->actions.calls, QStringList{"disconnect"});
    QCOMPARE(m_rig->servers.http.requestsTo("/servers").size(), 0);
  }

  // An empty list is loaded three times before the snackbar.
  void powerWithoutServers() {
    m_rig->servers.http.script("/servers", {answer(200, R"({"servers": []})"), answer(200, R"({"servers": []})"),
                                            answer(200, R"({"servers": []})")});
    power();
    QCOMPARE(m_rig->servers.http.requestsTo("/servers").size(), 3);
    QCOMPARE(m_rig->actions.calls, QStringList{"error No servers available"});
  }

  // Smart Connect carries the stealth settings; a manual connect's failure becomes a snackbar.
  void powerConnects() {
    m_rig->servers.http.script("/servers", {answer(200, kServers)});
    m_rig->servers.load();
    m_rig->servers.provider.selectServer(m_rig->servers.provider.servers().first());
    m_rig->store.setTlsFragmentEnabled(true);
    m_rig->store.setTlsFragmentMode(brelmx::TlsFragmentMode::moderate);
    power();
    QCOMPARE(m_rig->actions.calls, QStringList{"smart 7 none u-1"});
    QCOMPARE(m_rig->actions.lastFragment, m_rig->store.effectiveFragmentConfig());
    QVERIFY(m_rig->actions.lastFragment->fragmentEnabled);

    m_rig->actions.calls.clear();
    m_rig->store.setVpnProtocol(VPNProtocol::wireguard);
    m_rig->actions.failure = QStringLiteral("handshake timed out");
    power();
    QCOMPARE(m_rig->actions.calls, (QStringList{"connect 7 wireguard", "error Connection failed: handshake timed out"}));

    m_rig->actions.calls.clear();
    m_rig->actions.token = QString();
    power();
    QCOMPARE(m_rig->actions.calls, QStringList{"error Authentication required"});
  }

  // The kill switch is recorded only when the service switched it.
  void killSwitchAsksTheServiceFirst() {
    m_rig->killSwitch.answer = brelmx::testing::ScriptedKillSwitch::Answer::refuse;
    m_rig->controller.setKillSwitch(true);
    QTRY_COMPARE(m_rig->killSwitch.asked, QList<bool>{true});
    QVERIFY(!m_rig->controller.killSwitch());
    QVERIFY(m_rig->actions.calls.isEmpty());
    m_rig->killSwitch.answer = brelmx::testing::ScriptedKillSwitch::Answer::confirm;
    m_rig->controller.setKillSwitch(true);
    QTRY_VERIFY(m_rig->controller.killSwitch());
    QCOMPARE(m_rig->actions.calls, QStringList{"cachedKillSwitch 1"});
    m_rig->controller.setAutoConnect(true);
    QVERIFY(m_rig->store.autoConnectEnabled());
  }

  void learnSheetSections() {
    const QVariantList sections = m_rig->controller.learnSections();
    QCOMPARE(sections.size(), 7);
    QCOMPARE(sections[0].toMap()[QStringLiteral("title")].toString(), QStringLiteral("Smart Connect"));
    QCOMPARE(sections[6].toMap()[QStringLiteral("icon")].toString(), QStringLiteral("assets/icons/flag.svg"));
    m_rig->controller.setLanguage(QStringLiteral("fa"));
    QCOMPARE(m_rig->controller.learnSections()[0].toMap()[QStringLiteral("title")].toString(),
             QString::fromUtf8("اتصال هوشمند"));
  }
};

BRELM_QTEST_MAIN(ConnectionSettingsControllerTest)

#include "connection_settings_controller_test.moc"

}  // namespace BRELM_TEST_FILE
