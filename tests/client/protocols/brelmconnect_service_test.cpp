#include <QTest>

#include "core/services/brelmconnect_service.h"
#include "protocol_rig.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::BrelmConnectConfig;
using brelmx::BrelmConnectService;
using brelmx::BrelmConnectTransport;
using brelmx::testing::finish;
using brelmx::testing::ProtocolRig;
using Json = nlohmann::json;

namespace {

const char* const kToken = "bc-access-token-51d0";
const char* const kPassword = "bc-session-password-9e2";
const char* const kCookie = "bc-session-cookie-0a7";
const char* const kReconnect = "bc-reconnect-token-c44";

// A full control-plane session, with `extra` members over it.
std::string session(const Json& extra = Json::object()) {
  Json answer{{"success", true},          {"serverAddr", "gw.example"},   {"serverPort", 8443},
              {"dtlsPort", 4443},          {"username", "alice"},          {"password", kPassword},
              {"allocatedIPv4", "10.10.0.5/24"}, {"gatewayIPv4", "10.10.0.1"}, {"mtu", 1380},
              {"dns", {"10.10.0.1"}},      {"sessionCookie", kCookie},     {"reconnectToken", kReconnect},
              {"sessionId", "s-1"},        {"useWebSocket", true},         {"webSocketPath", "/bc-ws"}};
  answer.update(extra);
  return answer.dump();
}

}  // namespace

// The BrelmConnect client against the devserver as the server's control plane, over the real
// host to a scripted service.
class BrelmConnectServiceTest : public QObject {
  Q_OBJECT

  struct Run {
    ProtocolRig rig;
    BrelmConnectService brelm{BrelmConnectService::buildControlPlaneClient()};
    Run() {
      rig.service.script("connect", QJsonObject{{"state", "connected"}, {"protocol", "brelmconnect"}});
      rig.service.script("disconnect", QJsonObject{{"success", true}});
    }
    brelmx::testing::Outcome<BrelmConnectConfig> connect(BrelmConnectService::ConnectRequest r) {
      return finish<BrelmConnectConfig>([this, r] { return brelm.connect(r); });
    }
    BrelmConnectService::ConnectRequest request(const char* id = "9003", const char* countryCode = "DE") const {
      BrelmConnectService::ConnectRequest r;
      r.authToken = QString::fromLatin1(kToken);
      r.protocol = QStringLiteral("teams");
      r.server = rig.server(id, countryCode);
      return r;
    }
    void expectNoSecretInTheLog() const {
      for (const char* secret : {kToken, kPassword, kCookie, kReconnect}) {
        const QStringList lines = rig.linesWith(QString::fromLatin1(secret));
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join('\n')));
      }
    }
  };

 private slots:
  void sessionReachesTheServiceAndTheDisconnectNamesIt() {
    Run run;
    run.rig.answer("/brelmconnect/connect", 200, session());
    const auto out = run.connect(run.request());
    QVERIFY2(out.error.isEmpty(), qPrintable(out.error));
    const BrelmConnectConfig& config = *out.value;
    QCOMPARE(config.serverAddr, QStringLiteral("gw.example"));
    QCOMPARE(config.dtlsPort, 4443);
    QCOMPARE(config.allocatedIPv4, std::optional<QString>("10.10.0.5/24"));
    QCOMPARE(config.dns, QStringList{"10.10.0.1"});
    QCOMPARE(config.previousSessionId, std::optional<QString>("s-1"));
    QVERIFY(!config.cdnHost);

    const auto asked = run.rig.requestsTo("/brelmconnect/connect");
    QCOMPARE(asked.size(), size_t(1));
    QVERIFY(Json::parse(asked[0]["body"].get<std::string>()) ==
            (Json{{"fipsEnabled", false}, {"mimicry", "teams"}, {"region", "eu-central"}, {"useAntiCensorship", false}}));
    QCOMPARE(asked[0]["headers"]["Authorization"].get<std::string>(), std::string("Bearer ") + kToken);
    const QJsonObject sent = run.rig.connectPayloads().value(0);
    QCOMPARE(sent.value("password").toString(), QString::fromLatin1(kPassword));
    QCOMPARE(run.brelm.sessionCookie(), std::optional<QString>(kCookie));
    QVERIFY(!run.rig.linesWith(QStringLiteral("Session password length: 23 (empty: false)")).isEmpty());

    brelmx::testing::finishVoid([&] { return run.brelm.disconnect(); });
    QVERIFY(!run.brelm.connectedConfig() && !run.brelm.sessionId() && !run.brelm.sessionCookie());
    QTRY_COMPARE(run.rig.requestsTo("/brelmconnect/disconnect").size(), size_t(1));
    QVERIFY(Json::parse(run.rig.requestsTo("/brelmconnect/disconnect")[0]["body"].get<std::string>()) ==
            (Json{{"sessionId", "s-1"}, {"preserveSession", false}}));
    run.expectNoSecretInTheLog();
  }

  void fipsAndIpv6Merges_data() {
    QTest::addColumn<bool>("userFips");
    QTest::addColumn<QString>("answerFips");
    QTest::addColumn<bool>("userIpv6");
    QTest::addColumn<bool>("answerIpv6");
    QTest::addColumn<bool>("fips");
    QTest::addColumn<QString>("ciphers");
    QTest::addColumn<bool>("ipv6");
    const QString pair = QStringLiteral("OC-DTLS1_2-AES256-GCM:OC-DTLS1_2-AES128-GCM");
    QTest::newRow("user fips, server not") << true << "off" << false << true << true << pair << false;
    QTest::newRow("server fips with ciphers") << false << "on:OC-DTLS1_2-AES128-GCM" << true << true << true
                                              << "OC-DTLS1_2-AES128-GCM" << true;
    QTest::newRow("neither: ciphers dropped") << false << "off:OC-X" << true << false << false << "" << false;
  }
  void fipsAndIpv6Merges() {
    QFETCH(bool, userFips);
    QFETCH(QString, answerFips);
    QFETCH(bool, userIpv6);
    QFETCH(bool, answerIpv6);
    QFETCH(bool, fips);
    QFETCH(QString, ciphers);
    QFETCH(bool, ipv6);
    Run run;
    Json extra{{"fipsEnabled", answerFips.startsWith(QLatin1String("on"))}, {"ipv6Enabled", answerIpv6}};
    if (answerFips.contains(u':')) extra["dtlsCiphers"] = answerFips.section(u':', 1).toStdString();
    run.rig.answer("/brelmconnect/connect", 200, session(extra));
    auto request = run.request();
    request.fipsEnabled = userFips;
    request.ipv6Enabled = userIpv6;
    const auto out = run.connect(request);
    QVERIFY2(out.error.isEmpty(), qPrintable(out.error));
    QCOMPARE(out.value->fipsEnabled, fips);
    QCOMPARE(out.value->dtlsCiphers.value_or(QString()), ciphers);
    QCOMPARE(out.value->ipv6Enabled, ipv6);
  }

  void namesDnsAndDefaults() {
    Run run;
    run.rig.answer("/brelmconnect/connect", 200, R"({"success":true,"display_name":"Bob","dns":["9.9.9.9"]})");
    auto out = run.connect(run.request("9003", "ir"));
    QVERIFY2(out.error.isEmpty(), qPrintable(out.error));
    QCOMPARE(out.value->username, QStringLiteral("Bob"));
    QCOMPARE(out.value->dns, (QStringList{"178.22.122.100", "185.51.200.2"}));
    QCOMPARE(out.value->serverAddr, run.rig.server().ipAddress);
    QCOMPARE(out.value->gatewayIPv4, QStringLiteral("10.10.0.1"));
    QCOMPARE(out.value->mtu, 1420);
    QCOMPARE(out.value->serverPort, 8443);

    run.rig.answer("/brelmconnect/connect", 200, R"({"success":true})");
    out = run.connect(run.request());
    QCOMPARE(out.value->username, QStringLiteral("user"));
    QCOMPARE(out.value->dns, (QStringList{"8.8.8.8", "8.8.4.4"}));
    QCOMPARE(out.value->password, QString());
  }

  // The fronted transports need the server's front host, checked only once the control plane
  // has answered; the front host then gets a pre-flight request.
  void frontHosts() {
    Run run;
    run.rig.answer("/brelmconnect/connect", 200, session(), 2);
    auto arvan = run.request();
    arvan.transport = BrelmConnectTransport::arvanCdn;
    QCOMPARE(run.connect(arvan).error,
             QStringLiteral("BrelmConnect connection failed: Server does not support CDN fronting (no subdomain mapping)"));
    QCOMPARE(run.rig.requestsTo("/brelmconnect/connect").size(), size_t(1));
    QCOMPARE(run.brelm.sessionId(), std::optional<QString>("s-1"));
    QVERIFY(!run.rig.linesWith(QStringLiteral("=== BrelmConnect CDN Diagnostic Logs ===")).isEmpty());

    auto cdn = run.request("2");
    cdn.transport = BrelmConnectTransport::cdnFronting;
    const auto out = run.connect(cdn);
    QVERIFY2(out.error.isEmpty(), qPrintable(out.error));
    QVERIFY(out.value->cdnHost);
    QCOMPARE(out.value->cdnPath, std::optional<QString>("/api/v2/events"));
    QVERIFY(!run.rig.linesWith(QStringLiteral("CDN pre-flight: ")).isEmpty());
    run.expectNoSecretInTheLog();
  }

  void answersThatFailTheConnect_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("error");
    QTest::newRow("a list") << 200 << "[]" << "Server returned unexpected response type: List";
    QTest::newRow("a number") << 200 << "7" << "Server returned unexpected response type: int";
    QTest::newRow("empty") << 200 << "" << "Server returned error: Unknown error";
    QTest::newRow("refused") << 200 << R"({"success":false,"message":"quota"})" << "Server returned error: quota";
    QTest::newRow("status 500") << 500 << "{}" << "The server answered HTTP 500";
    QTest::newRow("gateway host") << 200 << QString::fromStdString(session({{"serverAddr", "gw.example/../x"}}))
                                  << R"(Server sent an invalid gateway host: "gw.example/../x")";
    QTest::newRow("ipv6 address") << 200 << QString::fromStdString(session({{"allocatedIPv6", "fd00::zz"}}))
                                  << R"(Server sent an invalid IPv6 tunnel address: "fd00::zz")";
    QTest::newRow("mtu") << 200 << QString::fromStdString(session({{"mtu", 100}})) << R"(Server sent an invalid MTU: "100")";
    QTest::newRow("websocket path") << 200 << QString::fromStdString(session({{"webSocketPath", "bc-ws"}}))
                                    << R"(Server sent an invalid WebSocket path: "bc-ws")";
  }
  void answersThatFailTheConnect() {
    QFETCH(int, status);
    QFETCH(QString, body);
    QFETCH(QString, error);
    Run run;
    run.rig.answer("/brelmconnect/connect", status, body.toStdString());
    QCOMPARE(run.connect(run.request()).error, QStringLiteral("BrelmConnect connection failed: ") + error);
    QVERIFY(run.rig.connectPayloads().isEmpty());
    QVERIFY(!run.brelm.connectedConfig());
    run.expectNoSecretInTheLog();
  }

  void theTunnelFailsWithTheHostsDiagnostics() {
    Run run;
    run.rig.answer("/brelmconnect/connect", 200, session());
    run.rig.service.script("connect", QJsonObject{{"state", "error"}});
    QCOMPARE(run.connect(run.request()).error,
             QStringLiteral("BrelmConnect connection failed: Failed to establish BrelmConnect tunnel"));
    QVERIFY(!run.rig.linesWith(QStringLiteral("=== End CDN Diagnostic Logs ===")).isEmpty());
    QCOMPARE(run.brelm.reconnectToken(), std::optional<QString>(kReconnect));
    QVERIFY(!run.brelm.connectedConfig());
    auto noToken = run.request();
    noToken.authToken.clear();
    QCOMPARE(run.connect(noToken).error, QStringLiteral("BrelmConnect connection failed: Authentication token is empty"));
    run.expectNoSecretInTheLog();
  }
};

BRELM_QTEST_GUILESS_MAIN(BrelmConnectServiceTest)

#include "brelmconnect_service_test.moc"

}  // namespace BRELM_TEST_FILE
