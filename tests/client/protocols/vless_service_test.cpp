#include <QTest>

#include "../foundation/fake_failover.h"
#include "../foundation/memory_secret_store.h"
#include "core/network/doh_service.h"
#include "core/network/host_resolver.h"
#include "core/services/vless_service.h"
#include "data/api/rest/rest_api_client.h"
#include "protocol_rig.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::VlessConfig;
using brelmx::VlessService;
using brelmx::testing::finish;
using brelmx::testing::ProtocolRig;

namespace {

const char* const kToken = "vless-access-token-77c1";
const char* const kUuid = "5b0f6d2e-1c1a-4c55-9d7e-1f2a3b4c5d6e";
const std::string kInfoPath = "/api/v1/vless/connection-info";

using Json = nlohmann::json;

// A control-plane answer for a REALITY-capable server, with `extra` members over it.
std::string controlAnswer(const Json& extra = Json::object()) {
  Json answer{{"success", true},   {"vlessUuid", kUuid}, {"realityPublicKey", "pk-1"},        {"serverPort", 8443},
              {"realityPort", 2083}, {"shortId", "ab"},  {"realitySni", "answer.example"}};
  answer.update(extra);
  return answer.dump();
}

// A resolver that knows no name, so DNS-over-HTTPS falls back to the server's address.
class NoNames : public brelmx::HostResolver {
 public:
  QCoro::Task<std::optional<QList<QHostAddress>>> lookup(QString, std::chrono::milliseconds) override {
    co_return QList<QHostAddress>();
  }
};

}  // namespace

// The VLESS client against the devserver as backend (connection info) and as the server's
// control plane, over the real host to a scripted service.
class VlessServiceTest : public QObject {
  Q_OBJECT

  struct Run {
    ProtocolRig rig;
    brelmx::testing::FakeFailover failover{rig.apiAuthority()};
    brelmx::testing::MemorySecretStore secrets;
    brelmx::RestApiClient rest{failover, secrets, QStringLiteral("http://") + rig.apiAuthority()};
    NoNames names;
    brelmx::DohService doh{brelmx::Clock::current(), &names, {}};
    VlessService vless{rest, doh, VlessService::buildControlPlaneClient()};
    Run() {
      auto init = rest.initialize();
      if (!QTest::qWaitFor([this] { return rest.isGateOpen(); }, 10000)) qFatal("the REST gate did not open");
      rig.service.script("connect", QJsonObject{{"state", "connected"}, {"protocol", "vless"}});
      rig.service.script("disconnect", QJsonObject{{"success", true}});
    }
    brelmx::testing::Outcome<VlessConfig> connect(VlessService::ConnectRequest r) {
      return finish<VlessConfig>([this, r] { return vless.connect(r); });
    }
    VlessService::ConnectRequest request(const char* transport, const char* id = "9003") const {
      VlessService::ConnectRequest r;
      r.authToken = QString::fromLatin1(kToken);
      r.protocol = QStringLiteral("teams");
      r.server = rig.server(id);
      r.transport = QString::fromLatin1(transport);
      r.fragmentConfig = brelmx::FragmentConfig::preset(brelmx::TlsFragmentMode::aggressive);
      return r;
    }
    // Every check that holds for any connect: no identifier or token in the log.
    void expectNoSecretInTheLog() const {
      for (const char* secret : {kToken, kUuid}) {
        const QStringList lines = rig.linesWith(QString::fromLatin1(secret));
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join('\n')));
      }
    }
  };

 private slots:
  void transportsChooseHostPortAndDisguise_data() {
    QTest::addColumn<QString>("transport");
    QTest::addColumn<QString>("serverId");
    QTest::addColumn<QString>("sentTransport");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("serverHost");
    QTest::addColumn<QString>("sni");
    QTest::addColumn<QString>("fingerprint");
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QString>("wsPath");
    QTest::addColumn<QString>("fragmentMode");
    QTest::addColumn<bool>("reality");
    // An empty sni column stands for the server's own host.
    QTest::newRow("grpc") << "grpc" << "9003" << "grpc" << 8443 << true << "" << "chrome" << "" << "/vless-ws" << "aggressive" << true;
    QTest::newRow("ws") << "ws" << "9003" << "ws" << 443 << true << "" << "chrome" << "" << "/api/v2/data" << "aggressive" << true;
    QTest::newRow("websocket") << "websocket" << "9003" << "websocket" << 443 << true << "" << "chrome" << "" << "/api/v2/data"
                               << "aggressive" << true;
    QTest::newRow("cdn_ws") << "cdn_ws" << "2" << "ws" << 443 << false << "-" << "" << "" << "/api/v2/data" << "off" << false;
    QTest::newRow("tcp without a key") << "tcp" << "9003" << "tcp" << 2083 << true << "answer.example" << "chrome"
                                       << "xtls-rprx-vision" << "/vless-ws" << "aggressive" << true;
    QTest::newRow("h2") << "h2" << "9003" << "h2" << 2083 << true << "answer.example" << "chrome" << "xtls-rprx-vision"
                        << "/vless-ws" << "aggressive" << true;
  }
  void transportsChooseHostPortAndDisguise() {
    QFETCH(QString, transport);
    QFETCH(QString, serverId);
    QFETCH(QString, sentTransport);
    QFETCH(int, port);
    QFETCH(bool, serverHost);
    QFETCH(QString, sni);
    QFETCH(QString, fingerprint);
    QFETCH(QString, flow);
    QFETCH(QString, wsPath);
    QFETCH(QString, fragmentMode);
    QFETCH(bool, reality);
    Run run;
    run.rig.answer("/vless/connect", 200, controlAnswer());
    const auto out = run.connect(run.request(qPrintable(transport), qPrintable(serverId)));
    QVERIFY2(out.error.isEmpty(), qPrintable(out.error));
    const VlessConfig& config = *out.value;
    const QString host = run.rig.server().ipAddress;
    QCOMPARE(config.serverPort, port);
    if (serverHost) {
      QCOMPARE(config.serverEndpoint, host);
    } else {
      QCOMPARE(std::optional<QString>(config.serverEndpoint), config.cdnHost);
      QCOMPARE(config.cdnPath, std::optional<QString>("/api/v2/data"));
    }
    QCOMPARE(config.realitySni, sni.isEmpty() ? host : sni == QLatin1String("-") ? QString() : sni);
    QCOMPARE(config.fingerprint, fingerprint);
    QCOMPARE(config.flow, flow);
    QCOMPARE(config.wsPath, std::optional<QString>(wsPath));
    QCOMPARE(config.realityPublicKey, reality ? QStringLiteral("pk-1") : QString());
    QCOMPARE(config.shortIds, reality ? std::optional<QStringList>(QStringList{"ab"}) : std::nullopt);
    QCOMPARE(config.useMimicryTunnel, transport == QLatin1String("tcp") ? std::optional<bool>(false) : std::nullopt);

    QVERIFY(run.rig.requestsTo(kInfoPath).empty());
    const auto asked = run.rig.requestsTo("/vless/connect");
    QCOMPARE(asked.size(), size_t(1));
    QCOMPARE(asked[0]["body"].get<std::string>(), (Json{{"transport", sentTransport.toStdString()}}.dump()));
    QCOMPARE(asked[0]["headers"]["Authorization"].get<std::string>(), std::string("Bearer ") + kToken);
    const QJsonObject sent = run.rig.connectPayloads().value(0);
    QCOMPARE(sent.value("fragmentMode").toString(), fragmentMode);
    QCOMPARE(sent.value("vlessUuid").toString(), QString::fromLatin1(kUuid));
    QVERIFY(run.vless.connectedConfig());
    run.expectNoSecretInTheLog();
  }

  // Plain TCP takes the backend's stable identifier and never reaches the control plane;
  // without one it asks the control plane, whose 8443 means the plain port 2096.
  void plainTcpPorts() {
    Run run;
    run.rig.answer(kInfoPath, 200, Json{{"data", {{"vless_uuid", kUuid}}}}.dump(), 1, "GET");
    auto out = run.connect(run.request("plain_tcp"));
    QVERIFY2(out.error.isEmpty(), qPrintable(out.error));
    QCOMPARE(out.value->serverPort, 2096);
    QCOMPARE(out.value->serverEndpoint, run.rig.server().ipAddress);
    QCOMPARE(out.value->vlessUuid, QString::fromLatin1(kUuid));
    QVERIFY(run.rig.requestsTo("/vless/connect").empty());
    QCOMPARE(run.rig.connectPayloads().value(0).value("fragmentMode").toString(), QStringLiteral("off"));

    // The backend has no answer (404): the control plane is asked.
    run.rig.answer("/vless/connect", 200, controlAnswer());
    out = run.connect(run.request("plain_tcp"));
    QVERIFY2(out.error.isEmpty(), qPrintable(out.error));
    QCOMPARE(out.value->serverPort, 2096);
    QVERIFY(!run.rig.linesWith(QStringLiteral("control-plane connection-info failed (")).isEmpty());
    run.rig.answer("/vless/connect", 200, R"({"success":true,"vlessUuid":"u","serverPort":9000})");
    out = run.connect(run.request("plain_tcp"));
    QCOMPARE(out.value->serverPort, 9000);
    QCOMPARE(run.rig.requestsTo("/vless/connect").size(), size_t(2));
    run.expectNoSecretInTheLog();
  }

  // With the server record's REALITY key the backend's info stands in for the control plane;
  // a cover profile named like the profile's cover gives its port.
  void realityCovers() {
    Run run;
    auto request = run.request("tcp");
    request.server.realityPublicKey = QStringLiteral("record-key");
    run.rig.answer(kInfoPath, 200, Json{{"vless_uuid", kUuid}, {"reality_port", 2443}, {"reality_short_id", "cd"}}.dump(), 1, "GET");
    auto out = run.connect(request);
    QVERIFY2(out.error.isEmpty(), qPrintable(out.error));
    QCOMPARE(out.value->realityPublicKey, QStringLiteral("record-key"));
    QCOMPARE(out.value->serverPort, 2443);
    QCOMPARE(out.value->realitySni, QStringLiteral(BRELMX_REALITY_COVER_DEFAULT));
    QCOMPARE(out.value->shortIds, std::optional<QStringList>(QStringList{"cd"}));
    QVERIFY(run.rig.requestsTo("/vless/connect").empty());

    request.server.realityPublicKey.reset();
    request.protocol = QStringLiteral("Google");
    run.rig.answer("/vless/connect", 200,
                   controlAnswer({{"reality_profiles", Json::array({"x", {{"sni", "other.example"}, {"port", 1}},
                                                                    {{"server_name", BRELMX_REALITY_COVER_GOOGLE}, {"port", 8444}}})}}));
    out = run.connect(request);
    QVERIFY2(out.error.isEmpty(), qPrintable(out.error));
    QCOMPARE(out.value->serverPort, 8444);
    QCOMPARE(out.value->realitySni, QStringLiteral(BRELMX_REALITY_COVER_GOOGLE));
    QVERIFY(!run.rig.linesWith(QStringLiteral("Reality cover matched to mimicry")).isEmpty());
    run.expectNoSecretInTheLog();
  }

  void disguiseByProfile() {
    QCOMPARE(VlessService::mimicryFingerprint("Shaparak"), QStringLiteral("firefox"));
    QCOMPARE(VlessService::mimicryFingerprint("FaceTime"), QStringLiteral("safari"));
    QCOMPARE(VlessService::mimicryFingerprint("teams"), QStringLiteral("chrome"));
    QCOMPARE(VlessService::mimicryRealitySni("GOOGLE"), QStringLiteral(BRELMX_REALITY_COVER_GOOGLE));
    QCOMPARE(VlessService::mimicryRealitySni("doh"), QStringLiteral(BRELMX_REALITY_COVER_DOH));
    QCOMPARE(VlessService::mimicryRealitySni("facetime"), QStringLiteral(BRELMX_REALITY_COVER_DEFAULT));
  }

  void answersThatFailTheConnect_data() {
    QTest::addColumn<QString>("transport");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<QString>("error");
    const QString page = QStringLiteral("<html>") + QString(300, QLatin1Char('x')) + QStringLiteral("</html>");
    QTest::newRow("html") << "grpc" << 200 << page << "text/html"
                          << "VLESS /vless/connect returned a non-JSON body (HTTP 200, content-type: text/html): " + page.left(200);
    QTest::newRow("blank") << "grpc" << 200 << "   " << "text/plain"
                           << "VLESS /vless/connect returned a non-JSON body (HTTP 200, content-type: text/plain): <empty body>";
    QTest::newRow("empty") << "grpc" << 200 << "" << "application/json" << "Server returned null response";
    QTest::newRow("refused") << "grpc" << 200 << R"({"success":false,"message":"no seat"})" << "application/json"
                             << "Server returned error: no seat";
    QTest::newRow("no identifier") << "grpc" << 200 << R"({"success":true})" << "application/json"
                                   << R"(Server response is missing "vlessUuid")";
    QTest::newRow("status 500") << "grpc" << 500 << "{}" << "application/json" << "The server answered HTTP 500";
    QTest::newRow("no front host") << "cdn_ws" << 200 << QString::fromStdString(controlAnswer()) << "application/json"
                                   << "CDN fronting not available for server Server 9003";
    QTest::newRow("dns with a name") << "grpc" << 200 << QString::fromStdString(controlAnswer({{"dns", {"dns.example"}}}))
                                     << "application/json" << R"(Server sent an invalid DNS server: "dns.example")";
    QTest::newRow("address") << "grpc" << 200 << QString::fromStdString(controlAnswer({{"allocatedIP", "10.0.0.2/99"}}))
                             << "application/json" << R"(Server sent an invalid tunnel address: "10.0.0.2/99")";
    QTest::newRow("path") << "tcp" << 200 << QString::fromStdString(controlAnswer({{"wsPath", "ws path"}}))
                          << "application/json" << R"(Server sent an invalid WebSocket path: "ws path")";
    QTest::newRow("grpc name") << "grpc" << 200 << QString::fromStdString(controlAnswer({{"grpcServiceName", "a/b"}}))
                               << "application/json" << R"(Server sent an invalid gRPC service name: "a/b")";
    QTest::newRow("port") << "grpc" << 200 << R"({"success":true,"vlessUuid":"u","serverPort":70000})" << "application/json"
                          << R"(Server sent an invalid server port: "70000")";
  }
  void answersThatFailTheConnect() {
    QFETCH(QString, transport);
    QFETCH(int, status);
    QFETCH(QString, body);
    QFETCH(QString, contentType);
    QFETCH(QString, error);
    Run run;
    run.rig.answer("/vless/connect", status, body.toStdString(), 1, "POST", contentType.toStdString());
    QCOMPARE(run.connect(run.request(qPrintable(transport))).error, QStringLiteral("VLESS connection failed: ") + error);
    QVERIFY(run.rig.connectPayloads().isEmpty());
    QVERIFY(!run.vless.connectedConfig());
    if (status == 500) QVERIFY(!run.rig.linesWith(QStringLiteral("Direct auth failed and no CDN subdomain for this server")).isEmpty());
    run.expectNoSecretInTheLog();
  }

  void tokenTunnelAndDisconnect() {
    Run run;
    auto noToken = run.request("grpc");
    noToken.authToken.clear();
    QCOMPARE(run.connect(noToken).error, QStringLiteral("VLESS connection failed: Authentication token is empty"));
    QVERIFY(run.rig.requestsTo("/vless/connect").empty());

    run.rig.answer("/vless/connect", 200, controlAnswer(), 2);
    run.rig.service.script("connect", QJsonObject{{"state", "connecting"}});
    QCOMPARE(run.connect(run.request("grpc")).error, QStringLiteral("VLESS connection failed: Failed to establish VLESS tunnel"));
    run.rig.service.script("connect", QJsonObject{{"state", "connected"}, {"protocol", "vless"}});
    QVERIFY(run.connect(run.request("grpc")).error.isEmpty());

    brelmx::testing::finishVoid([&] { return run.vless.disconnect(); });
    QVERIFY(!run.vless.connectedConfig());
    QTRY_COMPARE(run.rig.requestsTo("/vless/disconnect").size(), size_t(1));
    QCOMPARE(run.rig.requestsTo("/vless/disconnect")[0]["headers"]["Authorization"].get<std::string>(),
             std::string("Bearer ") + kToken);
    run.expectNoSecretInTheLog();
  }
};

BRELM_QTEST_GUILESS_MAIN(VlessServiceTest)

#include "vless_service_test.moc"

}  // namespace BRELM_TEST_FILE
