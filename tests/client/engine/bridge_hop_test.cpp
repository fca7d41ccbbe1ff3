#include <QTest>

#include "core/constants/vpn_protocols.h"
#include "core/smart_connect/bridge_tunnel.h"
#include "road_rig.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::ConnectionState;
using brelmx::VPNProtocol;
using brelmx::testing::FakeVpnHost;
using brelmx::testing::kRoads;
using brelmx::testing::Road;
using brelmx::testing::RoadRig;
namespace channels = brelmx::vpn_channels;
using Json = nlohmann::json;
using namespace std::chrono_literals;

namespace {

const std::string kHopPath = "/bridge/connect";
const QString kNoSession = QStringLiteral("Exception: Bridge session not created - no session_id returned");

void expectBody(const Json& request, const Json& expected) {
  const Json body = Json::parse(request["body"].get<std::string>());
  QVERIFY2(body == expected, body.dump().c_str());
}

}  // namespace

// The bridge hop of the manual road: the hop request on the bridge's port with its pin, the
// pause before the tunnel, the protocol clients dialling the bridge, WireGuard with the exit
// server's settings from the bridge, and the choice of the bridge.
class BridgeHopTest : public QObject {
  Q_OBJECT

 private slots:
  // What a protocol client dials in the exit server's place.
  void bridgeAsAServerRecord() {
    brelmx::BridgeServer sparse;
    sparse.id = QStringLiteral("edge-a");
    sparse.country = QStringLiteral("Turkey");
    sparse.countryCode = QStringLiteral("TR");
    sparse.ipAddress = QStringLiteral("192.0.2.7");
    sparse.protocols = {QStringLiteral("Google"), QStringLiteral("shaparak"), QStringLiteral("vless")};
    sparse.online = false;
    sparse.certSpkiSha256 = QStringLiteral("   ");
    const brelmx::BrelmXServer server = brelmx::BridgeTunnel::serverFor(sparse);
    QCOMPARE(server.port, 8443);
    QCOMPARE(server.hostname, std::optional<QString>(QStringLiteral("192.0.2.7")));
    QCOMPARE(server.location, QStringLiteral("Turkey"));
    QCOMPARE(server.region, std::optional<QString>(QStringLiteral("tr")));
    QCOMPARE(server.protocols, (QList<brelmx::MimicryProtocol>{brelmx::MimicryProtocol::google,
                                                               brelmx::MimicryProtocol::shaparak,
                                                               brelmx::MimicryProtocol::teams}));
    QCOMPARE(server.maxConnections, 1000);
    QVERIFY(!server.isOnline);
    QVERIFY(server.quantumSafe);
    QVERIFY(!server.certSpkiSha256);

    sparse.port = 9443;
    sparse.location = QStringLiteral("Istanbul");
    sparse.maxSessions = 200;
    const brelmx::BrelmXServer full = brelmx::BridgeTunnel::serverFor(sparse);
    QCOMPARE(full.port, 9443);
    QCOMPARE(full.location, QStringLiteral("Istanbul"));
    QCOMPARE(full.maxConnections, 200);
  }

  void protocolsDialTheBridgeAfterItsPause_data() {
    QTest::addColumn<int>("road");
    QTest::addColumn<int>("pauseMs");
    QTest::newRow("VLESS") << 0 << 2000;
    QTest::newRow("BrelmConnect") << 1 << 500;
    QTest::newRow("SSH") << 2 << 500;
  }
  void protocolsDialTheBridgeAfterItsPause() {
    QFETCH(int, road);
    QFETCH(int, pauseMs);
    const Road& r = kRoads[road];
    RoadRig rig(r);
    rig.control.answer(kHopPath, 200, R"({"session_id":"s-9","status":"ready","bridge_server_id":7})");
    bool done = false;
    rig.engine.connect(rig.bridgedRequest(r.protocol), done);
    QTRY_COMPARE(rig.control.requestsTo(kHopPath).size(), size_t(1));
    const Json hop = rig.control.requestsTo(kHopPath)[0];
    expectBody(hop, Json{{"exit_server_id", "42"}, {"protocol", r.wireProtocol}});
    QCOMPARE(QString::fromStdString(hop["headers"]["Authorization"].get<std::string>()),
             QStringLiteral("Bearer ") + *rig.engine.tokenStore.access);

    // The answer arrives on the real clock; the pause runs on the manual one.
    QTest::qWait(300);
    rig.engine.advance(std::chrono::milliseconds(pauseMs - 200));
    QCOMPARE(rig.engine.host->count(r.connectMethod), 0);
    rig.engine.advance(400ms);
    QTRY_COMPARE(rig.engine.host->count(r.connectMethod), 1);
    // The exit server has no control plane: the client asked the bridge's.
    QCOMPARE(rig.control.requestsTo(r.controlPath).size(), size_t(1));

    FakeVpnHost::sendState(r.stateChannel, QStringLiteral("connected"));
    QTRY_VERIFY(done);
    QCOMPARE(rig.provider().state(), ConnectionState::connected);
    QCOMPARE(rig.provider().currentBridge()->id, QStringLiteral("7"));
    QCOMPARE(rig.provider().currentServer()->id, QStringLiteral("42"));
    QTRY_COMPARE(rig.telemetry().size(), size_t(1));
    QCOMPARE(rig.telemetry()[0].at("used_bridge").get<bool>(), true);
    QCOMPARE(rig.telemetry()[0].at("bridge_server_id").get<int>(), 7);
    QCOMPARE(rig.telemetry()[0].at("server_id").get<std::string>(), std::string("42"));
  }

  // Only a 200 answer with a session counts; every other answer ends the run before a client.
  void hopWithoutASessionFailsTheRun_data() {
    QTest::addColumn<int>("road");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");
    QTest::newRow("VLESS, no session") << 0 << 200 << R"({"status":"busy"})";
    QTest::newRow("VLESS, null session") << 0 << 200 << R"({"session_id":null})";
    QTest::newRow("BrelmConnect, status 201") << 1 << 201 << R"({"session_id":"s-1"})";
    QTest::newRow("SSH, not an object") << 2 << 200 << R"(["s-1"])";
    QTest::newRow("SSH, refused") << 2 << 503 << R"({"detail":"down"})";
  }
  void hopWithoutASessionFailsTheRun() {
    QFETCH(int, road);
    QFETCH(int, status);
    QFETCH(QString, body);
    const Road& r = kRoads[road];
    RoadRig rig(r);
    rig.control.answer(kHopPath, status, body.toStdString());
    bool done = false;
    rig.engine.connect(rig.bridgedRequest(r.protocol), done);
    QTRY_VERIFY(done);
    QCOMPARE(rig.provider().state(), ConnectionState::error);
    QCOMPARE(rig.provider().errorText(), kNoSession);
    QCOMPARE(rig.engine.host->count(r.connectMethod), 0);
    QTRY_COMPARE(rig.telemetry().size(), size_t(1));
    QCOMPARE(rig.telemetry()[0].at("used_bridge").get<bool>(), true);
  }

  // The bridge's certificate comes from a CA nobody trusts: only the bridge's own pin lets the
  // access token through, blanks around the pin aside.
  void hopCertificateNeedsTheBridgesPin_data() {
    QTest::addColumn<QString>("pin");
    QTest::addColumn<bool>("reached");
    QTest::newRow("no pin") << QString() << false;
    QTest::newRow("another key's pin") << QStringLiteral("47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU=") << false;
    QTest::newRow("its pin with blanks") << QStringLiteral("*") << true;
  }
  void hopCertificateNeedsTheBridgesPin() {
    QFETCH(QString, pin);
    QFETCH(bool, reached);
    const Road& r = kRoads[0];
    RoadRig rig(r);
    rig.control.answer(kHopPath, 200, R"({"session_id":"s-9"})");
    auto request = rig.bridgedRequest(r.protocol);
    if (pin == QLatin1String("*")) {
      request.bridgeServer->certSpkiSha256 = QStringLiteral("  ") + *request.bridgeServer->certSpkiSha256 + QStringLiteral(" ");
    } else {
      request.bridgeServer->certSpkiSha256 = pin.isEmpty() ? std::nullopt : std::optional<QString>(pin);
    }
    bool done = false;
    rig.engine.connect(request, done);
    if (reached) {
      QTRY_COMPARE(rig.control.requestsTo(kHopPath).size(), size_t(1));
      QTest::qWait(300);
      rig.engine.advance(2100ms);
      QTRY_COMPARE(rig.engine.host->count(r.connectMethod), 1);
      FakeVpnHost::sendState(r.stateChannel, QStringLiteral("connected"));
      QTRY_VERIFY(done);
      return;
    }
    QTRY_VERIFY(done);
    QCOMPARE(rig.provider().errorText(), kNoSession);
    QCOMPARE(rig.control.requestsTo(kHopPath).size(), size_t(0));
  }

  void wireGuardTakesTheExitServersSettingsFromTheBridge_data() {
    QTest::addColumn<QString>("exit");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<QStringList>("dns");
    QTest::addColumn<int>("mtu");
    QTest::newRow("all given") << R"({"public_key":"ZXhpdA==","endpoint":"10.0.0.9:51820","client_ip":"10.8.0.5/32",)"
                                  R"("gateway":"10.8.0.254","dns":"1.1.1.1, 9.9.9.9","mtu":1380})"
                               << "10.8.0.254" << QStringList{"1.1.1.1", "9.9.9.9"} << 1380;
    QTest::newRow("defaults") << R"({"public_key":"ZXhpdA==","endpoint":"10.0.0.9:51820","client_ip":"10.8.0.5/32"})"
                              << "10.8.0.1" << QStringList{"8.8.8.8"} << 1420;
  }
  void wireGuardTakesTheExitServersSettingsFromTheBridge() {
    QFETCH(QString, exit);
    QFETCH(QString, gateway);
    QFETCH(QStringList, dns);
    QFETCH(int, mtu);
    RoadRig rig;
    rig.control.answer(kHopPath, 200, R"({"session_id":"s-3","exit_server_wireguard":)" + exit.toStdString() + "}");
    bool done = false;
    rig.engine.connect(rig.bridgedRequest(VPNProtocol::wireguard), done);
    QTRY_COMPARE(rig.engine.host->count("connect"), 1);
    expectBody(rig.control.requestsTo(kHopPath)[0],
               Json{{"exit_server_id", "42"}, {"protocol", "wireguard"}, {"wireguard_public_key", "cHVibGlj"}});
    const QVariantMap sent = rig.lastArgumentsOf(QStringLiteral("connect"));
    QCOMPARE(sent.value("serverEndpoint").toString(), rig.bridge().ipAddress + QStringLiteral(":8443"));
    QCOMPARE(sent.value("serverPublicKey").toString(), QStringLiteral("ZXhpdA=="));
    QCOMPARE(sent.value("allocatedIp").toString(), QStringLiteral("10.8.0.5/32"));
    QCOMPARE(sent.value("gateway").toString(), gateway);
    QCOMPARE(sent.value("dns").toStringList(), dns);
    QCOMPARE(sent.value("mtu").toInt(), mtu);
    QCOMPARE(sent.value("mimicryProfile").toString(), QStringLiteral("google"));
    FakeVpnHost::sendState(channels::kWireGuardState, QStringLiteral("connected"));
    QTRY_VERIFY(done);
    QCOMPARE(rig.provider().state(), ConnectionState::connected);
  }

  void wireGuardHopFailures_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("error");
    QTest::newRow("no exit settings") << 200 << R"({"session_id":"s-3"})"
                                      << "Exception: Bridge server did not return exit server WireGuard info";
    QTest::newRow("no endpoint") << 200
                                 << R"({"exit_server_wireguard":{"public_key":"ZXhpdA==","client_ip":"10.8.0.5"}})"
                                 << "Exception: Incomplete WireGuard info from bridge: pubkey=ZXhpdA==, endpoint=null, ip=10.8.0.5";
    QTest::newRow("a command for an address")
        << 200 << R"({"exit_server_wireguard":{"public_key":"k","endpoint":"e:1","client_ip":"10.8.0.5; reboot"}})"
        << "Exception: Server sent an invalid tunnel address: \"10.8.0.5; reboot\"";
    QTest::newRow("refused") << 503 << R"({"detail":"down"})" << "Exception: Bridge hop failed: The server answered HTTP 503";
  }
  void wireGuardHopFailures() {
    QFETCH(int, status);
    QFETCH(QString, answer);
    QFETCH(QString, error);
    RoadRig rig;
    rig.control.answer(kHopPath, status, answer.toStdString());
    bool done = false;
    rig.engine.connect(rig.bridgedRequest(VPNProtocol::wireguard), done);
    QTRY_VERIFY(done);
    QCOMPARE(rig.provider().state(), ConnectionState::error);
    QCOMPARE(rig.provider().errorText(), error);
    QCOMPARE(rig.engine.host->count("connect"), 0);
  }

  // The recommended bridge is the exit server itself: the first other online bridge of the
  // list takes its place, and with none the connection goes direct.
  void recommendedBridgeThatIsTheExitServer_data() {
    QTest::addColumn<bool>("otherOnline");
    QTest::newRow("another online bridge") << true;
    QTest::newRow("no other online bridge") << false;
  }
  void recommendedBridgeThatIsTheExitServer() {
    QFETCH(bool, otherOnline);
    const Road& r = kRoads[0];
    RoadRig rig(r);
    if (!otherOnline) {
      rig.control.answer("/api/v1/bridges", 200,
                         R"({"data":[{"id":17,"ip_address":"127.0.0.1","online":true},)"
                         R"({"id":18,"ip_address":"127.0.0.1","online":false}]})",
                         1, "GET");
    }
    auto request = rig.request(r.protocol);
    request.server = rig.control.server("17");
    request.useBridge = true;
    bool done = false;
    rig.engine.connect(request, done);
    if (otherOnline) {
      // Bridge 18 has no control plane here, so the run ends at its hop.
      QTRY_VERIFY(done);
      QCOMPARE(rig.provider().currentBridge()->id, QStringLiteral("18"));
      QCOMPARE(rig.provider().errorText(), kNoSession);
      return;
    }
    QTRY_COMPARE(rig.engine.host->count(r.connectMethod), 1);
    QVERIFY(!rig.provider().currentBridge());
    QCOMPARE(rig.control.requestsTo(kHopPath).size(), size_t(0));
    FakeVpnHost::sendState(r.stateChannel, QStringLiteral("connected"));
    QTRY_VERIFY(done);
  }

  // Without a choice the bridge settings decide; a connect told to go direct never reads them.
  void bridgeSettingsOnlyWhenNotTold_data() {
    QTest::addColumn<bool>("told");
    QTest::newRow("not told") << false;
    QTest::newRow("told to go direct") << true;
  }
  void bridgeSettingsOnlyWhenNotTold() {
    QFETCH(bool, told);
    const Road& r = kRoads[0];
    RoadRig rig(r);
    rig.control.answer("/api/v1/bridges/settings", 200,
                       R"({"data":{"enabled":true,"auto_select":false,"selected_bridge_id":18}})", 1, "GET");
    auto request = rig.request(r.protocol);
    request.useBridge = told ? std::optional<bool>(false) : std::nullopt;
    bool done = false;
    rig.engine.connect(request, done);
    if (told) {
      QTRY_COMPARE(rig.engine.host->count(r.connectMethod), 1);
      QVERIFY(!rig.provider().currentBridge());
      QCOMPARE(rig.control.requestsTo("/api/v1/bridges/settings").size(), size_t(0));
      FakeVpnHost::sendState(r.stateChannel, QStringLiteral("connected"));
      QTRY_VERIFY(done);
      return;
    }
    // Bridge 18 has no control plane here, so the run ends at its hop.
    QTRY_VERIFY(done);
    QCOMPARE(rig.provider().currentBridge()->id, QStringLiteral("18"));
    QVERIFY(rig.provider().bridgeSettings()->enabled);
  }
};

BRELM_QTEST_GUILESS_MAIN(BridgeHopTest)

#include "bridge_hop_test.moc"

}  // namespace BRELM_TEST_FILE
