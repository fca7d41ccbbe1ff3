// The protocol clients' control-plane access over the lab network: the client runs in lab-cli,
// the devserver in lab-srv plays a VPN server's control plane on 8443 and its CDN front hosts
// (dnsmasq in lab-srv resolves the cover domains to it; 443 is redirected to 8443). Its
// certificate comes from a CA nobody trusts here, so only a server pin can vouch for it.
#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/network/cdn_fronting_config.h"
#include "core/network/control_plane_client.h"
#include "core/security/spki_pin.h"
#include "lab_devserver.h"
#include "lab_host.h"

using namespace std::chrono_literals;
using brelm::lab::BackgroundProcess;
using brelm::lab::Host;
using brelmx::ControlPlaneClient;
using brelmx::ControlPlaneFailure;
using brelmx::ControlPlaneWording;
using Json = nlohmann::json;
using brelmx::testing::lab::control;
using brelmx::testing::lab::waitFor;

namespace BRELM_TEST_FILE {

const QString kServer = QStringLiteral("10.250.0.1");
constexpr int kSilentPort = 9441;
constexpr int kDroppedPort = 9442;
constexpr int kClosedPort = 9443;

void script(const QString& host, const std::string& path, int status, const Json& body, int delayMs = 0) {
  control("POST", "/__dev/fail",
          Json{{"method", "POST"}, {"path", path}, {"host", host.toStdString()}, {"status", status},
               {"body", body.dump()}, {"count", 1000}, {"delay_ms", delayMs},
               {"headers", Json{{"Content-Type", "application/json"}}}});
}

// "host path" of every request the devserver saw, oldest first.
QStringList requestLog() {
  QStringList lines;
  for (const Json& entry : control("GET", "/__dev/requests")) {
    const auto& headers = entry["headers"];
    const std::string host = headers.contains("Host") ? headers["Host"].get<std::string>() : std::string();
    lines.append(QString::fromStdString(host).section(u':', 0, 0) + u' ' +
                 QString::fromStdString(entry["path"].get<std::string>()));
  }
  return lines;
}

// What one request ended with: the answer's body, or the failure's text in both wordings.
struct Ending {
  bool done = false;
  std::optional<QByteArray> body;
  QString text;
  QString sshText;
};

QCoro::Task<void> runPost(ControlPlaneClient& client, QUrl url, QString pin, Ending& out) {
  try {
    const brelmx::ControlPlaneAnswer answer = co_await client.post(url, QStringLiteral("lab-token"), "{}", pin);
    out.body = answer.body;
  } catch (const ControlPlaneFailure& failure) {
    out.text = failure.text(ControlPlaneWording::standard);
    out.sshText = failure.text(ControlPlaneWording::ssh);
  }
  out.done = true;
}

QCoro::Task<void> runFirst(ControlPlaneClient& client, QList<QUrl> urls, QString pin, Ending& out) {
  try {
    const brelmx::ControlPlaneAnswer answer = co_await client.postToFirst(
        urls, QStringLiteral("lab-token"), "{}", pin, QStringLiteral("auth attempt failed ("), ControlPlaneWording::standard);
    out.body = answer.body;
  } catch (const ControlPlaneFailure& failure) {
    out.text = failure.text(ControlPlaneWording::standard);
  }
  out.done = true;
}

QUrl at(int port, const QString& path = QStringLiteral("/vless/connect")) {
  return QUrl(QStringLiteral("https://%1:%2%3").arg(kServer).arg(port).arg(path));
}

class ControlPlaneLabTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    brelm::lab::requireLabNamespace();
    s_app = brelmx::testing::lab::startApplication("control_plane_lab_test");
    s_state = new QTemporaryDir();

    std::vector<std::string> dns = brelmx::testing::lab::dnsmasqCommand();
    std::vector<std::string> server{DEVSERVER_PATH, "--listen", "10.250.0.1:8080", "--tls-listen", "0.0.0.0:8443",
                                    "--state-dir", s_state->filePath("devserver").toStdString(), "--port-file",
                                    s_state->filePath("ports.json").toStdString(), "--tls-name", "10.250.0.1"};
    QStringList domains = brelmx::CdnFrontingConfig::coverDomains();
    domains.append(brelmx::CdnFrontingConfig::iranDomain());
    for (const QString& domain : domains) {
      dns.push_back("--address=/" + domain.toStdString() + "/10.250.0.1");
      server.insert(server.end(), {"--tls-name", "cdn." + domain.toStdString()});
    }
    s_dns = new BackgroundProcess(Host::srv, dns);
    s_devserver = new BackgroundProcess(Host::srv, server);
    s_silent = new BackgroundProcess(
        Host::srv, {"python3", "-c",
                    "import socket,time\n"
                    "s=socket.socket();s.setsockopt(socket.SOL_SOCKET,socket.SO_REUSEADDR,1)\n"
                    "s.bind(('10.250.0.1'," + std::to_string(kSilentPort) + "));s.listen(16);time.sleep(3600)\n"});
    ASSERT_EQ(brelm::lab::run(Host::srv, {"iptables", "-I", "INPUT", "-p", "tcp", "--dport", std::to_string(kDroppedPort),
                                          "-j", "DROP"}).exitCode, 0);
    ASSERT_EQ(brelm::lab::run(Host::srv, {"iptables", "-t", "nat", "-I", "PREROUTING", "-p", "tcp", "--dport", "443",
                                          "-j", "REDIRECT", "--to-ports", "8443"}).exitCode, 0);
    ASSERT_TRUE(waitFor([] { return QFile::exists(s_state->filePath("ports.json")); }, 20000));
    // Before it listens, the silent port refuses, which reads as another failure.
    const std::string silentPort = ":" + std::to_string(kSilentPort);
    ASSERT_TRUE(waitFor(
        [&] {
          const auto listening = brelm::lab::run(Host::srv, {"ss", "-Hltn", "sport = " + silentPort});
          return listening.exitCode == 0 && listening.output.find(silentPort) != std::string::npos;
        },
        20000))
        << "the silent listener did not start";
    const QList<QSslCertificate> certificate = QSslCertificate::fromPath(s_state->filePath("devserver/tls/server.pem"));
    ASSERT_FALSE(certificate.isEmpty());
    s_pin = brelmx::SpkiPin::spkiSha256Base64(certificate.first()).value_or(QString());
    ASSERT_FALSE(s_pin.isEmpty());
  }
  static void TearDownTestSuite() {
    brelm::lab::run(Host::srv, {"iptables", "-D", "INPUT", "-p", "tcp", "--dport", std::to_string(kDroppedPort), "-j", "DROP"});
    brelm::lab::run(Host::srv, {"iptables", "-t", "nat", "-D", "PREROUTING", "-p", "tcp", "--dport", "443", "-j",
                                "REDIRECT", "--to-ports", "8443"});
    delete s_silent;
    delete s_devserver;
    delete s_dns;
    delete s_state;
    delete s_app;
  }

  void SetUp() override {
    brelmx::testing::lab::resetDevserver();
    brelmx::Logger::setSink([this](brelmx::Logger::Level, const QString&, const QString& line) { m_log.append(line); });
  }
  void TearDown() override { brelmx::Logger::setSink({}); }

  Ending post(ControlPlaneClient& client, const QUrl& url, const QString& pin) {
    Ending out;
    runPost(client, url, pin, out);
    EXPECT_TRUE(waitFor([&] { return out.done; }, 40000));
    return out;
  }

  static inline QCoreApplication* s_app = nullptr;
  static inline QTemporaryDir* s_state = nullptr;
  static inline BackgroundProcess* s_dns = nullptr;
  static inline BackgroundProcess* s_devserver = nullptr;
  static inline BackgroundProcess* s_silent = nullptr;
  static inline QString s_pin;

  QStringList m_log;
  brelmx::Logger m_logger{QStringLiteral("ControlPlaneLab")};
  ControlPlaneClient m_client{m_logger, brelmx::HttpTimeouts{30s, 30s, 30s}};
  ControlPlaneClient m_quick{m_logger, brelmx::HttpTimeouts{3s, 3s, 3s}};
};

TEST_F(ControlPlaneLabTest, ACertificateFailingValidationPassesOnlyWithTheServersOwnPin) {
  script(kServer, "/vless/connect", 200, Json{{"success", true}});
  const Ending none = post(m_client, at(8443), QString());
  EXPECT_FALSE(none.body);
  EXPECT_EQ(none.text, "SSL certificate validation failed");
  EXPECT_NE(none.sshText, "SSL certificate validation failed");
  EXPECT_FALSE(none.sshText.isEmpty());

  const Ending wrong = post(m_client, at(8443), QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA="));
  EXPECT_FALSE(wrong.body);
  EXPECT_EQ(wrong.text, "SSL certificate validation failed");
  // Refused before the request (and its token) was sent.
  EXPECT_TRUE(requestLog().isEmpty()) << requestLog().join(", ").toStdString();
  EXPECT_FALSE(m_log.join('\n').contains("Accepting certificate"));

  const Ending pinned = post(m_client, at(8443), s_pin);
  ASSERT_TRUE(pinned.body) << pinned.text.toStdString();
  EXPECT_EQ(Json::parse(pinned.body->toStdString()), Json({{"success", true}}));
  EXPECT_TRUE(m_log.contains("Accepting certificate for 10.250.0.1:8443")) << m_log.join('\n').toStdString();
  EXPECT_EQ(requestLog(), QStringList{"10.250.0.1 /vless/connect"});
}

// One client serves every request of its protocol client, so a pin must not carry over to a
// request with another pin, whether the two run at once or one after the other.
TEST_F(ControlPlaneLabTest, ParallelRequestsWithDifferentPinsAreEachJudgedByTheirOwn) {
  script(kServer, "/vless/connect", 200, Json{{"success", true}});
  const QString wrongPin = QStringLiteral("BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB=");
  for (int round = 0; round < 6; ++round) {
    Ending good;
    Ending bad;
    if (round % 2 == 0) {
      runPost(m_client, at(8443), s_pin, good);
      runPost(m_client, at(8443), wrongPin, bad);
    } else {
      runPost(m_client, at(8443), wrongPin, bad);
      runPost(m_client, at(8443), s_pin, good);
    }
    ASSERT_TRUE(waitFor([&] { return good.done && bad.done; }, 40000));
    EXPECT_TRUE(good.body) << "round " << round << ": " << good.text.toStdString();
    EXPECT_FALSE(bad.body) << "round " << round;
    EXPECT_EQ(bad.text, "SSL certificate validation failed");
  }
  const Ending afterGood = post(m_client, at(8443), QString());
  EXPECT_EQ(afterGood.text, "SSL certificate validation failed");
  EXPECT_EQ(requestLog().size(), 6);
}

TEST_F(ControlPlaneLabTest, EachKindOfFailureReadsAsItsOwnText) {
  script(kServer, "/vless/connect", 200, Json{{"success", true}}, 6000);
  script(kServer, "/ssh/connect", 500, Json{{"success", false}});
  struct Row {
    const char* what;
    QUrl url;
    const char* text;
  };
  const std::vector<Row> rows = {
      {"silent listener", at(kSilentPort), "Connection timeout - server may be unreachable"},
      {"dropped SYN", at(kDroppedPort), "Connection timeout - server may be unreachable"},
      {"closed port", at(kClosedPort), "Connection error - check your network"},
      {"answer later than the receive limit", at(8443), "Receive timeout"},
      {"status 500", at(8443, "/ssh/connect"), "The server answered HTTP 500"},
  };
  for (const Row& row : rows) {
    const Ending out = post(m_quick, row.url, s_pin);
    EXPECT_FALSE(out.body) << row.what;
    EXPECT_EQ(out.text, row.text) << row.what;
    EXPECT_EQ(out.sshText, row.text) << row.what;
  }
  const QString logged = m_log.join('\n');
  EXPECT_TRUE(logged.contains("kind badResponse")) << logged.toStdString();
  EXPECT_TRUE(logged.contains("status 500")) << logged.toStdString();
}

TEST_F(ControlPlaneLabTest, UrlsAreTriedInTheOrderOfTheProtocolAndTheRegion) {
  brelmx::BrelmXServer fronted;
  fronted.id = QStringLiteral("1");
  fronted.ipAddress = kServer;
  brelmx::BrelmXServer unfronted = fronted;
  unfronted.id = QStringLiteral("999");
  const QString front = QUrl(*brelmx::CdnFrontingConfig::getCdnAuthUrl("1", kServer, "/ssh/connect")).host();
  const QString iranFront = QUrl(*brelmx::CdnFrontingConfig::getIranDomesticCdnAuthUrl("1", kServer, "/ssh/connect")).host();
  script(kServer, "/ssh/connect", 500, Json{{"success", false}});
  script(front, "/api/v2/connect/ssh/connect", 503, Json{{"success", false}});
  script(iranFront, "/api/v2/connect/ssh/connect", 200, Json{{"success", true}});

  struct Row {
    const char* what;
    brelmx::BrelmXServer server;
    bool iranDomestic;
    std::optional<QString> orderRegion;
    QStringList order;
    const char* ending;  // the failure that stands, or "" for an answer
  };
  const QString direct = kServer + " /ssh/connect";
  const QString viaFront = front + " /api/v2/connect/ssh/connect";
  const std::vector<Row> rows = {
      {"SSH, user in Iran", fronted, false, QStringLiteral(" Iran "), {viaFront, direct}, "The server answered HTTP 500"},
      {"SSH, user in China", fronted, false, QStringLiteral("CN"), {viaFront, direct}, "The server answered HTTP 500"},
      {"SSH, user in Germany", fronted, false, QStringLiteral("DE"), {direct, viaFront}, "The server answered HTTP 503"},
      {"BrelmConnect asks with no region", fronted, false, std::nullopt, {direct, viaFront}, "The server answered HTTP 503"},
      {"Iran domestic front answers", fronted, true, std::nullopt, {direct, iranFront + " /api/v2/connect/ssh/connect"}, ""},
      {"no front host", unfronted, false, QStringLiteral("IR"), {direct}, "The server answered HTTP 500"},
  };
  for (const Row& row : rows) {
    control("DELETE", "/__dev/requests");
    const QList<QUrl> urls =
        ControlPlaneClient::connectUrls(row.server, kServer, QStringLiteral("/ssh/connect"), row.iranDomestic, row.orderRegion);
    Ending out;
    runFirst(m_client, urls, s_pin, out);
    ASSERT_TRUE(waitFor([&] { return out.done; }, 40000)) << row.what;
    EXPECT_EQ(requestLog(), row.order) << row.what << ": " << requestLog().join(", ").toStdString();
    EXPECT_EQ(out.text, QString::fromLatin1(row.ending)) << row.what;
    EXPECT_EQ(out.body.has_value(), QByteArray(row.ending).isEmpty()) << row.what;
  }
  EXPECT_TRUE(m_log.join('\n').contains("auth attempt failed (https://" + kServer + ":8443/ssh/connect): The server answered HTTP 500"));
}

}  // namespace BRELM_TEST_FILE
