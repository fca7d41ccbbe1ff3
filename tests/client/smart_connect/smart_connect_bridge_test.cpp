#include <QtTest>

#include "../protocols/control_plane_devserver.h"
#include "core/utils/console.h"
#include "smart_connect_rig.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::ConnectionAttempt;
using brelmx::ConnectionResult;
using brelmx::ConnectionResultType;
using brelmx::VPNProtocol;
using brelmx::testing::FakeProtocolClients;
using brelmx::testing::SmartConnectRig;

// Bridge attempts: the recommended bridge from the backend, the hop request to the bridge (the
// real devserver over TLS, let in only by the bridge's pin) and the tunnel through it.
class SmartConnectBridgeTest : public QObject {
  Q_OBJECT

 private:
  brelmx::testing::ControlPlaneDevserver m_bridge;

  // The bridge as the backend recommends it, on the devserver's address and `port`.
  QByteArray recommended(bool pinned, int port = 8443) const {
    const brelmx::BrelmXServer record = m_bridge.server();
    nlohmann::json bridge = {{"id", "b-1"},         {"name", "Bridge Tehran"},           {"country", "Iran"},
                             {"country_code", "IR"}, {"ip_address", record.ipAddress.toStdString()}, {"port", port}};
    if (pinned) bridge["cert_spki_sha256"] = record.certSpkiSha256->toStdString();
    return QByteArray::fromStdString(nlohmann::json{{"data", bridge}}.dump());
  }

  ConnectionResult attempt(SmartConnectRig& rig, VPNProtocol protocol) {
    const ConnectionAttempt bridged =
        ConnectionAttempt::bridge(QStringLiteral("bridge"), brelmx::MimicryProtocol::teams, 4, protocol);
    brelmx::testing::Running<ConnectionResult> running(rig.service->attemptConnection(
        bridged, QStringLiteral("access-token"), std::nullopt, brelmx::RegionConfig::forCountry(QStringLiteral("IR")),
        SmartConnectRig::server()));
    for (int i = 0; i < 2000 && !running.done(); ++i) {
      QTest::qWait(5);
      rig.clock.advance(std::chrono::milliseconds(100));
    }
    if (!running.result()) qFatal("a bridge attempt did not end");
    return *running.result();
  }

 private slots:
  void initTestCase() { brelmx::setConsoleSink([](const QString&) {}); }
  void init() { m_bridge.devserver().request("DELETE", "/__dev/requests"); }

  void bridgeAttempts_data() {
    QTest::addColumn<int>("protocol");
    QTest::addColumn<bool>("pinned");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("error");  // empty: connects
    QTest::addColumn<QString>("call");   // dialled host and what the client was told
    const QByteArray exitInfo =
        R"({"session_id":"s-1","exit_server_wireguard":{"public_key":"cGs=","endpoint":"203.0.113.9:51820","client_ip":"10.8.0.7"}})";
    QTest::newRow("WireGuard through the bridge's port, default gateway, DNS and MTU")
        << int(VPNProtocol::wireguard) << true << 200 << exitInfo << QString() << "%1:8443|10.8.0.7 10.8.0.1 8.8.8.8 1420";
    QTest::newRow("WireGuard with the bridge's own gateway, resolvers and MTU")
        << int(VPNProtocol::wireguard) << true << 200
        << QByteArray(R"({"session_id":"s-1","exit_server_wireguard":{"public_key":"cGs=","endpoint":"203.0.113.9:51820",)"
                      R"("client_ip":"10.8.0.7","gateway":"10.8.0.2","dns":"1.1.1.1, 9.9.9.9","mtu":1380}})")
        << QString() << "%1:8443|10.8.0.7 10.8.0.2 1.1.1.1,9.9.9.9 1380";
    // What the bridge hands out reaches the service's routes and resolver only once checked.
    const auto hostile = [](const char* member) {
      return QByteArray(R"({"session_id":"s-1","exit_server_wireguard":{"public_key":"cGs=","endpoint":"203.0.113.9:51820",)"
                        R"("client_ip":"10.8.0.7",)") + member + "}}";
    };
    QTest::newRow("a client address that is none") << int(VPNProtocol::wireguard) << true << 200
        << QByteArray(R"({"session_id":"s-1","exit_server_wireguard":{"public_key":"cGs=","endpoint":"e","client_ip":"10.8.0.7; x"}})")
        << "Server sent an invalid tunnel address" << QString();
    QTest::newRow("a resolver that is none") << int(VPNProtocol::wireguard) << true << 200
        << hostile(R"("dns":"8.8.8.8 -o x")") << "Server sent an invalid" << QString();
    QTest::newRow("a gateway that is none") << int(VPNProtocol::wireguard) << true << 200
        << hostile(R"("gateway":"gw.example")") << "Server sent an invalid gateway" << QString();
    QTest::newRow("an MTU out of range") << int(VPNProtocol::wireguard) << true << 200 << hostile(R"("mtu":100000)")
                                         << "Server sent an invalid MTU" << QString();
    QTest::newRow("an MTU beyond any integer") << int(VPNProtocol::wireguard) << true << 200 << hostile(R"("mtu":1e300)")
                                               << "expected a number within the 64-bit range" << QString();
    QTest::newRow("WireGuard without exit info")
        << int(VPNProtocol::wireguard) << true << 200 << QByteArray(R"({"session_id":"s-1"})")
        << "Bridge did not return exit server WireGuard info" << QString();
    QTest::newRow("WireGuard with incomplete exit info")
        << int(VPNProtocol::wireguard) << true << 200
        << QByteArray(R"({"exit_server_wireguard":{"public_key":"cGs=","client_ip":"10.8.0.7"}})")
        << "Incomplete WireGuard info from bridge" << QString();
    QTest::newRow("VLESS dials the bridge's record") << int(VPNProtocol::vless) << true << 200
                                                     << QByteArray(R"({"session_id":"s-2"})") << QString()
                                                     << "Bridge Tehran|tcp";
    QTest::newRow("SSH without a session") << int(VPNProtocol::ssh) << true << 200 << QByteArray(R"({"ok":true})")
                                           << "Bridge session not created - no session_id returned" << QString();
    QTest::newRow("a 201 answer fails") << int(VPNProtocol::brelmconnect) << true << 201
                                        << QByteArray(R"({"session_id":"s-3"})") << "HTTP 201" << QString();
    QTest::newRow("an unpinned bridge's certificate is refused")
        << int(VPNProtocol::vless) << false << 200 << QByteArray(R"({"session_id":"s-2"})") << "certificate" << QString();
  }
  void bridgeAttempts() {
    QFETCH(int, protocol);
    QFETCH(bool, pinned);
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, error);
    QFETCH(QString, call);
    SmartConnectRig rig;
    rig.http.script("/bridges/recommended", {SmartConnectRig::status(200, recommended(pinned))});
    m_bridge.answer("/bridge/connect", status, answer.toStdString());

    const ConnectionResult result = attempt(rig, VPNProtocol(protocol));

    QCOMPARE(result.success, error.isEmpty());
    if (!error.isEmpty()) {
      QVERIFY2(result.errorMessage->contains(error), qPrintable(*result.errorMessage));
      QVERIFY(rig.clients->calls.isEmpty());
      return;
    }
    QVERIFY(result.usedBridge);
    QCOMPARE(rig.clients->calls.size(), qsizetype(1));
    const FakeProtocolClients::Call made = rig.clients->calls[0];
    QCOMPARE(made.server + '|' + made.transport, call.arg(m_bridge.server().ipAddress));
    const std::vector<nlohmann::json> hops = m_bridge.requestsTo("/bridge/connect");
    QCOMPARE(hops.size(), size_t(1));
    const nlohmann::json body = nlohmann::json::parse(hops[0].at("body").get<std::string>());
    QVERIFY(body.at("exit_server_id") == "42");
    QVERIFY(body.at("protocol") == brelmx::wireText(VPNProtocol(protocol)).toStdString());
    QCOMPARE(body.contains("wireguard_public_key"), VPNProtocol(protocol) == VPNProtocol::wireguard);
  }

  // Without a recommended bridge the attempt connects directly and still counts as bridged.
  void noBridgeConnectsDirectly() {
    SmartConnectRig rig;
    const ConnectionResult result = attempt(rig, VPNProtocol::vless);
    QVERIFY(result.success);
    QVERIFY(result.usedBridge);
    QCOMPARE(rig.clients->calls.size(), qsizetype(1));
    QCOMPARE(rig.clients->calls[0].server, SmartConnectRig::server().name);
    QVERIFY(m_bridge.requestsTo("/bridge/connect").empty());
  }
};

BRELM_QTEST_GUILESS_MAIN(SmartConnectBridgeTest)

#include "smart_connect_bridge_test.moc"

}  // namespace BRELM_TEST_FILE
