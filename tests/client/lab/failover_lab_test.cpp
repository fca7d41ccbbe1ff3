// API-domain failover over the lab network: the client runs in lab-cli, dnsmasq in lab-srv
// is its system resolver, and one devserver in lab-srv on port 443 plays every API host
// (answers bound to the Host header) and the DNS-over-HTTPS resolver.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/error/api_exception.h"
#include "core/network/doh_service.h"
#include "core/network/failover_service.h"
#include "core/network/http_domain_probe.h"
#include "core/services/preferences_store.h"
#include "data/api/rest/rest_api_client.h"
#include "lab_devserver.h"
#include "lab_host.h"
#include "memory_secret_store.h"

using namespace std::chrono_literals;
using brelm::lab::BackgroundProcess;
using brelm::lab::Host;
using brelmx::FailoverService;
using Json = nlohmann::json;
using brelmx::testing::lab::control;
using brelmx::testing::lab::waitFor;

namespace BRELM_TEST_FILE {

const QString kServer = QStringLiteral("10.250.0.1");
// The eight API hosts; the first cover host resolves only over DNS-over-HTTPS.
const QStringList kHosts = {"primary.lab.test", "edge.lab.test",  "container.lab.test", "iranproxy.lab.test",
                            "iranfallback.lab.test", "doh-only.lab.test", "cover2.lab.test", "cover3.lab.test"};

void script(const QString& host, const std::string& path, int status, const Json& body = Json::object(),
            int delayMs = 0) {
  control("POST", "/__dev/fail",
          Json{{"method", "GET"}, {"path", path}, {"host", host.toStdString()}, {"status", status},
               {"body", body.dump()}, {"count", 1000}, {"delay_ms", delayMs}});
}

// Requests of the log to `path`, by the Host they were sent to.
QHash<QString, int> requestsByHost(const std::string& path) {
  QHash<QString, int> counts;
  for (const Json& entry : control("GET", "/__dev/requests")) {
    if (entry["path"] != path) continue;
    const auto& headers = entry["headers"];
    const std::string host = headers.contains("Host") ? headers["Host"].get<std::string>() : std::string();
    counts[QString::fromStdString(host).section(u':', 0, 0)]++;
  }
  return counts;
}

class FailoverLabTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    brelm::lab::requireLabNamespace();
    s_app = brelmx::testing::lab::startApplication("failover_lab_test");
    s_state = new QTemporaryDir();

    std::vector<std::string> dns = brelmx::testing::lab::dnsmasqCommand();
    for (const QString& host : kHosts) {
      dns.push_back(host == "doh-only.lab.test" ? "--address=/" + host.toStdString() + "/"
                                                  : "--address=/" + host.toStdString() + "/10.250.0.1");
    }
    s_dns = new BackgroundProcess(Host::srv, dns);

    const std::string stateDir = s_state->filePath("devserver").toStdString();
    const std::string portFile = s_state->filePath("ports.json").toStdString();
    std::vector<std::string> server{DEVSERVER_PATH, "--listen", "10.250.0.1:8080", "--tls-listen", "0.0.0.0:443",
                                    "--state-dir", stateDir, "--port-file", portFile, "--tls-name", "10.250.0.1"};
    for (const QString& host : kHosts) server.insert(server.end(), {"--tls-name", host.toStdString()});
    s_devserver = new BackgroundProcess(Host::srv, server);
    ASSERT_TRUE(waitFor([&] { return QFile::exists(QString::fromStdString(portFile)); }, 20000));

    QFile ca(QString::fromStdString(stateDir + "/tls/ca.pem"));
    ASSERT_TRUE(ca.open(QIODevice::ReadOnly));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(QSslCertificate::fromData(ca.readAll()));
    QSslConfiguration::setDefaultConfiguration(tls);
  }
  static void TearDownTestSuite() {
    delete s_devserver;
    delete s_dns;
    delete s_state;
    delete s_app;
  }

  void SetUp() override {
    brelmx::testing::lab::resetDevserver();
    m_prefs.load();
  }

  // A failover over the real network whose DNS-over-HTTPS resolver is the devserver.
  std::unique_ptr<FailoverService> failover(const QString& locale) {
    FailoverService::Options options;
    options.hosts = brelmx::FailoverHosts::withMaster(kHosts);
    options.localeName = [locale] { return locale; };
    options.timeZoneId = [] { return QStringLiteral("UTC"); };
    return std::make_unique<FailoverService>(m_probe, m_prefs, options);
  }

  QString initialize(FailoverService& service) {
    std::optional<QString> out;
    auto task = [](FailoverService& s, std::optional<QString>& o) -> QCoro::Task<void> {
      o = co_await s.initialize();
    }(service, out);
    EXPECT_TRUE(waitFor([&] { return out.has_value(); }, 60000));
    return out.value_or("<unfinished>");
  }

  static inline QCoreApplication* s_app = nullptr;
  static inline QTemporaryDir* s_state = nullptr;
  static inline BackgroundProcess* s_dns = nullptr;
  static inline BackgroundProcess* s_devserver = nullptr;

  QTemporaryDir m_dir;
  brelmx::PreferencesStore m_prefs{m_dir.filePath("prefs.json")};
  brelmx::DohService m_doh{brelmx::Clock::current(), nullptr, {{"lab", kServer}}};
  brelmx::HttpDomainProbe m_probe{m_doh};
};

TEST_F(FailoverLabTest, TheRacePicksTheFirstHostAnswering200AndConcurrentCallersShareIt) {
  script("primary.lab.test", "/api/v1/servers", 404);
  script("container.lab.test", "/api/v1/servers", 204);
  script("edge.lab.test", "/api/v1/servers", 200, Json::array(), 300);
  auto service = failover("en_us");
  std::optional<QString> first;
  std::optional<QString> second;
  auto a = [](FailoverService& s, std::optional<QString>& o) -> QCoro::Task<void> { o = co_await s.initialize(); }(*service, first);
  auto b = [](FailoverService& s, std::optional<QString>& o) -> QCoro::Task<void> { o = co_await s.initialize(); }(*service, second);
  ASSERT_TRUE(waitFor([&] { return first && second; }));
  EXPECT_EQ(first, std::optional<QString>("edge.lab.test"));
  EXPECT_EQ(second, first);
  EXPECT_EQ(service->raceCount(), 1);
  EXPECT_EQ(m_prefs.getString("last_working_domain"), std::optional<QString>("edge.lab.test"));
  const auto probes = requestsByHost("/api/v1/servers");
  EXPECT_EQ(probes.value("primary.lab.test"), 1);
  EXPECT_EQ(probes.value("container.lab.test"), 1);
  EXPECT_EQ(probes.value("edge.lab.test"), 1);
  for (const Json& entry : control("GET", "/__dev/requests")) {
    EXPECT_EQ(entry["headers"]["User-Agent"], "BrelmVPN-Mobile-App");
  }
}

TEST_F(FailoverLabTest, WhenEveryHostFailsTheRegionFallbackIsUsedAndNotStored) {
  for (const QString& host : kHosts) script(host, "/api/v1/servers", 404);
  auto service = failover("ru_ru");
  EXPECT_EQ(initialize(*service), QString("edge.lab.test"));
  EXPECT_EQ(service->userRegion(), brelmx::UserRegion::russia);
  EXPECT_FALSE(m_prefs.containsKey("last_working_domain"));
  // The race and then the slower test of the first three.
  const auto probes = requestsByHost("/api/v1/servers");
  EXPECT_EQ(probes.value("edge.lab.test"), 2);
  EXPECT_EQ(probes.value("container.lab.test"), 2);
  EXPECT_EQ(probes.value("primary.lab.test"), 2);
}

TEST_F(FailoverLabTest, AHostKnownOnlyOverDnsOverHttpsIsDialledByAddressWithItsOwnName) {
  for (const QString& host : kHosts) {
    if (host != "doh-only.lab.test") script(host, "/api/v1/servers", 404);
  }
  script("doh-only.lab.test", "/api/v1/servers", 200, Json::array());
  script(kServer, "/dns-query", 200,
         Json{{"Status", 0}, {"Answer", Json::array({Json{{"name", "doh-only.lab.test."}, {"type", 1}, {"data", "10.250.0.1"}}})}});
  auto service = failover("zh_cn");
  EXPECT_EQ(initialize(*service), QString("doh-only.lab.test"));
  EXPECT_TRUE(service->isUsingIpFallback("doh-only.lab.test"));
  EXPECT_EQ(service->getResolvedHost("doh-only.lab.test"), kServer);

  // The REST client now dials the address; TLS and Host stay on the name.
  brelmx::testing::MemorySecretStore secrets;
  brelmx::RestApiClient client(*service, secrets, "https://primary.lab.test");
  bool done = false;
  QString error;
  auto init = client.initialize();
  ASSERT_TRUE(waitFor([&] { return client.isGateOpen(); }));
  EXPECT_EQ(client.baseUrl(), QString("https://doh-only.lab.test"));
  control("DELETE", "/__dev/requests");
  auto call = [](brelmx::RestApiClient& c, bool& d, QString& e) -> QCoro::Task<void> {
    try {
      co_await c.get("/health");
    } catch (const std::exception& ex) {
      e = QString::fromUtf8(ex.what());
    }
    d = true;
  }(client, done, error);
  ASSERT_TRUE(waitFor([&] { return done; }));
  EXPECT_EQ(error, QString());
  EXPECT_EQ(requestsByHost("/api/v1/health").value("doh-only.lab.test"), 1);
}

TEST_F(FailoverLabTest, ARequestOneSecondAfterStartLeavesWhenTheGateOpensAtFourSeconds) {
  for (const QString& host : kHosts) script(host, "/api/v1/servers", 200, Json::array(), 6000);
  auto service = failover("en_us");
  brelmx::testing::MemorySecretStore secrets;
  brelmx::RestApiClient client(*service, secrets, "https://primary.lab.test");
  QElapsedTimer clock;
  clock.start();
  auto init = client.initialize();
  QTest::qWait(1000);
  qint64 answeredAt = -1;
  auto call = [](brelmx::RestApiClient& c, QElapsedTimer& t, qint64& at) -> QCoro::Task<void> {
    try {
      co_await c.get("/health");
    } catch (const std::exception&) {
    }
    at = t.elapsed();
  }(client, clock, answeredAt);
  ASSERT_TRUE(waitFor([&] { return answeredAt >= 0; }));
  EXPECT_GE(answeredAt, 3900);
  EXPECT_LT(answeredAt, 5000);
  EXPECT_EQ(requestsByHost("/api/v1/health").value("primary.lab.test"), 1);
  control("DELETE", "/__dev/fail");
  ASSERT_TRUE(waitFor([&] { return service->isInitialized(); }, 40000));
  QTest::qWait(500);  // the last probes close
}

TEST_F(FailoverLabTest, ARequestThatTimesOutRestartsFailover) {
  // Every host answers the probe, so any of them may win the race: each one holds the request.
  for (const QString& host : kHosts) script(host, "/api/v1/health", 200, Json::object(), 3000);
  auto service = failover("en_us");
  brelmx::testing::MemorySecretStore secrets;
  brelmx::RestApiClient client(*service, secrets, "https://primary.lab.test");
  auto init = client.initialize();
  ASSERT_TRUE(waitFor([&] { return client.isGateOpen(); }));
  ASSERT_EQ(requestsByHost("/api/v1/servers").value("primary.lab.test"), 1);
  client.setTimeouts({1s, 1s, 1s});
  bool done = false;
  QString error;
  auto call = [](brelmx::RestApiClient& c, bool& d, QString& e) -> QCoro::Task<void> {
    try {
      co_await c.get("/health");
    } catch (const brelmx::ApiException& ex) {
      e = ex.message();
    }
    d = true;
  }(client, done, error);
  ASSERT_TRUE(waitFor([&] { return done; }));
  EXPECT_EQ(error, QString("Connection timeout. Please check your network."));
  // The new run probes the hosts again: the server sees it.
  EXPECT_TRUE(waitFor([&] { return requestsByHost("/api/v1/servers").value("primary.lab.test") >= 2; }, 20000));
  ASSERT_TRUE(waitFor([&] { return service->isInitialized(); }));
  QTest::qWait(2500);  // the held answer ends before the server is told to forget its script
}

}  // namespace BRELM_TEST_FILE
