#include <QTemporaryDir>
#include <QTest>

#include "core/services/ssh_service.h"
#include "protocol_rig.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::SshConfig;
using brelmx::SshService;
using brelmx::testing::finish;
using brelmx::testing::ProtocolRig;

namespace {

const char* const kToken = "ssh-access-token-3f9a";

const char* const kSession =
    R"({"success":true,"port":22,"hostKeyFingerprint":"SHA256:lab-host-key","username":"tunnel-user",)"
    R"("allocatedIp":"10.7.0.2/32","gateway":"10.7.0.1"})";

}  // namespace

// The SSH client against the devserver's SSH session route and scripted control-plane
// answers, over the real host to a scripted service.
class SshServiceTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;

  std::vector<std::string> sessionArgs() {
    const QString file = m_dir.filePath(QStringLiteral("ssh-session.json"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly)) qFatal("cannot write the session file");
    out.write(kSession);
    return {"--tunnel-ssh-session", file.toStdString()};
  }

  static SshService::ConnectRequest request(brelmx::BrelmXServer server, const char* transport = "ssh") {
    SshService::ConnectRequest r;
    r.authToken = QString::fromLatin1(kToken);
    r.protocol = QStringLiteral("teams");
    r.server = std::move(server);
    r.transport = QString::fromLatin1(transport);
    return r;
  }

  struct Run {
    ProtocolRig rig;
    SshService ssh{SshService::buildControlPlaneClient()};
    explicit Run(std::vector<std::string> args) : rig(std::move(args)) {
      rig.service.script("connect", QJsonObject{{"state", "connected"}, {"protocol", "ssh"}});
      rig.service.script("disconnect", QJsonObject{{"success", true}});
    }
    brelmx::testing::Outcome<SshConfig> connect(SshService::ConnectRequest r) {
      return finish<SshConfig>([this, r] { return ssh.connect(r); });
    }
  };

 private slots:
  // The devserver's session answer: defaults for what it leaves out, the map the service
  // gets, the request the control plane saw, and no token in any line of the log.
  void sessionFromTheControlPlaneReachesTheService() {
    Run run(sessionArgs());
    const auto out = run.connect(request(run.rig.server()));
    QVERIFY2(out.error.isEmpty(), qPrintable(out.error));
    QCOMPARE(out.value->dns, (QStringList{"1.1.1.1", "8.8.8.8"}));
    QCOMPARE(out.value->mtu, 1400);
    QCOMPARE(out.value->serverEndpoint, run.rig.server().ipAddress);

    const auto seen = run.rig.requestsTo("/ssh/connect");
    QCOMPARE(seen.size(), size_t(1));
    QCOMPARE(seen[0]["headers"]["Authorization"].get<std::string>(), std::string("Bearer ") + kToken);
    QCOMPARE(seen[0]["body"].get<std::string>(), std::string(R"({"transport":"ssh"})"));

    const auto sent = run.rig.connectPayloads();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].value("protocol").toString(), QStringLiteral("ssh"));
    QCOMPARE(sent[0].value("port").toInt(), 22);
    QCOMPARE(sent[0].value("hostKeyFingerprint").toString(), QStringLiteral("SHA256:lab-host-key"));
    QCOMPARE(sent[0].value("allocatedIP").toString(), QStringLiteral("10.7.0.2/32"));
    QCOMPARE(sent[0].value("mtu").toInt(), 1400);
    QVERIFY(run.ssh.connectedConfig());
    QVERIFY(!run.rig.linesWith(QStringLiteral("Accepting certificate for")).isEmpty());
    QVERIFY(!run.rig.linesWith(QStringLiteral("SSH_SERVICE: SSH Connection Established! (transport=ssh)")).isEmpty());

    brelmx::testing::finishVoid([&] { return run.ssh.disconnect(); });
    QVERIFY(!run.ssh.connectedConfig());
    QTRY_COMPARE(run.rig.requestsTo("/ssh/disconnect").size(), size_t(1));
    QCOMPARE(run.rig.requestsTo("/ssh/disconnect")[0]["headers"]["Authorization"].get<std::string>(), std::string("Bearer ") + kToken);
    QVERIFY2(run.rig.linesWith(QString::fromLatin1(kToken)).isEmpty(),
             qPrintable(run.rig.linesWith(QString::fromLatin1(kToken)).join('\n')));
  }

  // What the answer says, or fails to say, and how the connect fails; nothing reaches the
  // service then, and an earlier tunnel stays remembered.
  void answersThatFailTheConnect_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("error");
    const QString base = QString::fromLatin1(kSession).chopped(1);
    QTest::newRow("no port") << 200 << R"({"success":true,"hostKeyFingerprint":"f","username":"u","allocatedIp":"10.7.0.2","gateway":"10.7.0.1"})"
                             << R"(Server response is missing "port")";
    QTest::newRow("no fingerprint") << 200 << R"({"success":true,"port":22,"username":"u","allocatedIp":"10.7.0.2","gateway":"10.7.0.1"})"
                                    << R"(Server response is missing "hostKeyFingerprint")";
    QTest::newRow("refused") << 200 << R"({"success":false,"message":"SSH is off"})" << "Server returned error: SSH is off";
    QTest::newRow("no success") << 200 << R"({"port":22})" << "Server returned error: Unknown error";
    QTest::newRow("a list") << 200 << "[1,2]"
                            << "Server returned unexpected response type: List. SSH may not be enabled on this server.";
    QTest::newRow("empty body") << 200 << ""
                                << "Server returned unexpected response type: null. SSH may not be enabled on this server.";
    QTest::newRow("html") << 200 << "<html>nginx</html>"
                          << "Server returned unexpected response type: String. SSH may not be enabled on this server.";
    QTest::newRow("status 500") << 500 << R"({"success":true})" << "The server answered HTTP 500";
    QTest::newRow("address with a command") << 200 << R"({"success":true,"port":22,"hostKeyFingerprint":"f","username":"u","allocatedIp":"10.7.0.2; reboot","gateway":"10.7.0.1"})"
                                            << R"(Server sent an invalid tunnel address: "10.7.0.2; reboot")";
    QTest::newRow("gateway with a prefix") << 200 << base + R"(,"gateway":"10.7.0.1/24"})"
                                           << R"(Server sent an invalid gateway: "10.7.0.1/24")";
    QTest::newRow("dns name") << 200 << base + R"(,"dns":["1.1.1.1","resolver.example"]})"
                              << R"(Server sent an invalid DNS server: "resolver.example")";
    QTest::newRow("mtu too large") << 200 << base + R"(,"mtu":70000})" << R"(Server sent an invalid MTU: "70000")";
    QTest::newRow("port 0") << 200 << R"({"success":true,"port":0,"hostKeyFingerprint":"f","username":"u","allocatedIp":"10.7.0.2","gateway":"10.7.0.1"})"
                            << R"(Server sent an invalid SSH port: "0")";
    // The reader drops the carriage return; the line feed it keeps is still refused.
    QTest::newRow("path with a line break") << 200 << base + R"(,"wsPath":"/ws\r\nX-Evil: 1"})"
                                            << "Server sent an invalid WebSocket path: \"/ws\nX-Evil: 1\"";
  }
  void answersThatFailTheConnect() {
    QFETCH(int, status);
    QFETCH(QString, body);
    QFETCH(QString, error);
    Run run(sessionArgs());
    QVERIFY(run.connect(request(run.rig.server())).error.isEmpty());
    run.rig.answer("/ssh/connect", status, body.toStdString());
    QCOMPARE(run.connect(request(run.rig.server("9004"))).error, QStringLiteral("SSH connection failed: ") + error);
    QCOMPARE(run.rig.connectPayloads().size(), 1);
    QCOMPARE(run.ssh.connectedServer()->id, QStringLiteral("9003"));
    QVERIFY(!run.rig.linesWith(QStringLiteral("SSH_SERVICE ERROR: ")).isEmpty());
  }

  void fieldsTheAnswerMayLeaveOutOrAdd() {
    Run run(sessionArgs());
    run.rig.answer("/ssh/connect", 200,
                   R"({"success":true,"port":22,"osshPort":2222,"osshEnabled":true,"osshKeyword":"kw",)"
                   R"("hostKeyFingerprint":"f","username":"u","allocatedIp":"10.7.0.2","gateway":"10.7.0.1",)"
                   R"("dns":["9.9.9.9"],"mtu":1280.0,"wsPath":"/tunnel-ws"})");
    const auto out = run.connect(request(run.rig.server("2"), "ossh_cdn"));
    QVERIFY2(out.error.isEmpty(), qPrintable(out.error));
    const QJsonObject sent = run.rig.connectPayloads().value(0);
    QCOMPARE(sent.value("port").toInt(), 2222);
    QCOMPARE(sent.value("sshPort").toInt(), 22);
    QCOMPARE(sent.value("mtu").toInt(), 1280);
    QCOMPARE(sent.value("dns").toArray().first().toString(), QStringLiteral("9.9.9.9"));
    QCOMPARE(sent.value("wsPath").toString(), QStringLiteral("/tunnel-ws"));
    QCOMPARE(sent.value("cdnFronting").toBool(), true);
    QCOMPARE(sent.value("cdnPath").toString(), QStringLiteral("/api/v2/terminal"));
    QCOMPARE(sent.value("serverEndpoint").toString(), run.rig.server().ipAddress);
  }

  // The WebSocket transport goes to the front host but stays a tunnel to the server.
  void osshOverWebSocketKeepsTheServerAndTheProfile() {
    Run run(sessionArgs());
    const auto out = run.connect(request(run.rig.server("2"), "ossh_ws"));
    QVERIFY2(out.error.isEmpty(), qPrintable(out.error));
    QVERIFY(out.value->cdnHost && !out.value->cdnHost->isEmpty());
    QCOMPARE(out.value->cdnPath, std::optional<QString>("/api/v2/terminal"));
    const QJsonObject sent = run.rig.connectPayloads().value(0);
    QCOMPARE(sent.value("serverEndpoint").toString(), run.rig.server().ipAddress);
    QCOMPARE(sent.value("useHttpsTunnel").toBool(), true);
    QCOMPARE(sent.value("cdnFronting").toBool(), false);
    QCOMPARE(sent.value("mimicryProfile").toString(), QStringLiteral("teams"));
  }

  void failuresBeforeOrAroundTheTunnel() {
    Run run(sessionArgs());
    auto noToken = request(run.rig.server());
    noToken.authToken.clear();
    QCOMPARE(run.connect(noToken).error, QStringLiteral("SSH connection failed: Authentication token is empty"));
    QVERIFY(run.rig.requestsTo("/ssh/connect").empty());

    QCOMPARE(run.connect(request(run.rig.server("9003"), "ossh_cdn")).error,
             QStringLiteral("SSH connection failed: CDN domain not available for server Server 9003"));

    auto unpinned = request(run.rig.server());
    unpinned.server.certSpkiSha256.reset();
    QCOMPARE(run.connect(unpinned).error,
             QStringLiteral("SSH connection failed: The server's certificate failed validation and matches no pin of the server"));

    run.rig.service.script("connect", QJsonValue(), QStringLiteral("ssh: handshake failed"));
    QCOMPARE(run.connect(request(run.rig.server())).error,
             QStringLiteral("SSH connection failed: SSH platform error: ssh: handshake failed"));
    run.rig.service.script("connect", QJsonObject{{"success", false}});
    QCOMPARE(run.connect(request(run.rig.server())).error, QStringLiteral("SSH connection failed: Failed to establish SSH tunnel"));
    QVERIFY(!run.ssh.connectedConfig());
    QVERIFY(run.rig.linesWith(QString::fromLatin1(kToken)).isEmpty());
  }
};

BRELM_QTEST_GUILESS_MAIN(SshServiceTest)

#include "ssh_service_test.moc"

}  // namespace BRELM_TEST_FILE
