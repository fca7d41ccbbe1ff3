/*
 * Calls the repository through blocking helpers while a devserver process answers over HTTP, then
 * judges it by the returned hints, the pending queue and the server's own request log. The server,
 * REST client and clock live as long as the test object; init() rebuilds preferences, queue and
 * repository for each case and wipes the server's scripted failures and log, so request counts
 * start at zero. Cases steer the server with fail() and cache age with the manual clock.
 */
#include "data/repositories/smart_connect_repository.h"

#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

#include "core/services/preferences_store.h"
#include "core/services/telemetry_queue.h"
#include "core/utils/console.h"
#include "devserver_process.h"
#include "../foundation/fake_failover.h"
#include "manual_clock.h"
#include "../foundation/memory_secret_store.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmvpn::devtest::DevserverProcess;
using brelmx::HintsResponse;
using brelmx::SmartConnectRepository;
using Json = nlohmann::json;

namespace {

// Secret store entry that decides whether requests carry a bearer header: init() fills it and the
// signed-out row removes it.
const QString kTokenKey = QStringLiteral("auth_token");

// The values sit on conversion edges: 1,234,999 microseconds must go out as 1234 ms, cut off and
// not rounded to 1235, hour 0 must be sent as a real hour, and the empty transport must be left
// out.
brelmx::TelemetryReport report(bool success) {
  brelmx::TelemetryReport r;
  r.country = QStringLiteral("IR");
  r.duration = std::chrono::microseconds(1'234'999);
  r.protocol = QStringLiteral("vless");
  r.serverId = QStringLiteral("7");
  r.success = success;
  r.userId = QStringLiteral("42");
  r.transport = QString();
  r.clientLocalHour = 0;
  r.dpiSig = QStringLiteral("controlHostile");
  return r;
}

}  // namespace

// The repository against the real devserver: what the hints request carries, the cache,
// the fallbacks, and telemetry that is queued while the backend fails.
class SmartConnectRepositoryTest : public QObject {
  Q_OBJECT

 private:
  // Must stay the first member, because the initialisers of m_failover and m_client read its port.
  DevserverProcess m_server;
  brelmx::testing::FakeFailover m_failover{QStringLiteral("127.0.0.1:%1").arg(m_server.port())};
  brelmx::testing::MemorySecretStore m_secrets;
  brelmx::RestApiClient m_client{m_failover, m_secrets, QStringLiteral("http://127.0.0.1:%1").arg(m_server.port())};
  // Not reset between cases, so they may rely only on how far they advance it themselves.
  brelmx::testing::ManualClock m_clock;
  QTemporaryDir m_dir;
  // Declared in order of dependence: the queue is given the preferences and the repository the
  // queue, so destruction in reverse order removes each user before what it uses.
  std::unique_ptr<brelmx::PreferencesStore> m_prefs;
  std::unique_ptr<brelmx::TelemetryQueue> m_queue;
  std::unique_ptr<SmartConnectRepository> m_repository;
  QString m_token;

  HintsResponse hints(SmartConnectRepository::HintsQuery query) {
    auto task = m_repository->getHints(std::move(query));
    return QCoro::waitFor(task);
  }
  void send(brelmx::TelemetryReport r) {
    auto task = m_repository->reportTelemetry(std::move(r));
    QCoro::waitFor(task);
  }
  // Matches the path exactly. The log keeps the query string in a field of its own, so hints
  // requests are found whatever they ask for.
  Json requestsTo(const std::string& path) const {
    Json found = Json::array();
    for (const Json& entry : m_server.requests()) {
      if (entry.at("path") == path) found.push_back(entry);
    }
    return found;
  }
  // Header names are compared without regard to case, as HTTP requires. Only the header's presence
  // is tested, not the token in it.
  static bool hasBearer(const Json& entry) {
    for (const auto& [name, value] : entry.at("headers").items()) {
      if (QString::fromStdString(name).compare(QStringLiteral("authorization"), Qt::CaseInsensitive) == 0) return true;
    }
    return false;
  }
  // Makes the server answer this method and path with the given status and body until the case
  // lifts it with a DELETE on /__dev/fail. Status 200 with a malformed body is how the parsing
  // failures are produced.
  void fail(const char* method, const char* path, int status, const std::string& body = "{\"detail\":\"down\"}") {
    m_server.request("POST", "/__dev/fail",
                     Json{{"method", method}, {"path", path}, {"status", status}, {"body", body}}.dump(),
                     {{"Content-Type", "application/json"}});
  }

 private slots:
  // Signs in once for the whole run; init() hands the same token to each case.
  void initTestCase() {
    const auto login = m_server.request("POST", "/api/v1/auth/login",
                                        R"({"email":"demo@brelm.test","password":"demo-password"})",
                                        {{"Content-Type", "application/json"}});
    m_token = QString::fromStdString(login.json().at("data").at("access_token").get<std::string>());
    brelmx::setConsoleSink([](const QString&) {});
  }
  void init() {
    // Put back each time because a signed-out row takes it away.
    m_secrets.values.insert(kTokenKey, m_token);
    m_prefs = std::make_unique<brelmx::PreferencesStore>(m_dir.filePath(QStringLiteral("prefs.json")));
    // The file stays in m_dir from case to case, so without this a queued report could leak into
    // the next one.
    m_prefs->clear();
    m_queue = std::make_unique<brelmx::TelemetryQueue>(m_prefs.get(), m_clock);
    m_repository = std::make_unique<SmartConnectRepository>(m_client, *m_queue, m_clock);
    m_server.request("DELETE", "/__dev/fail");
    m_server.request("DELETE", "/__dev/requests");
  }

  void hintsRequestCarriesTheTokenNotTheUser_data() {
    QTest::addColumn<bool>("signedIn");
    QTest::newRow("signed in") << true;
    QTest::newRow("signed out") << false;
  }
  void hintsRequestCarriesTheTokenNotTheUser() {
    QFETCH(bool, signedIn);
    if (!signedIn) m_secrets.values.remove(kTokenKey);
    const HintsResponse got = hints({QStringLiteral("ir"), QStringLiteral("Example Net"), 4242,
                                     signedIn ? std::optional<QString>(QStringLiteral("42")) : std::nullopt});
    const Json log = requestsTo("/api/v1/smartconnect/hints");
    QCOMPARE(log.size(), size_t(1));
    // The whole query is compared, so the user id 42 passed above would show up here if it were
    // sent. The country goes out as given, in lower case, and the space in the ISP name as %20.
    QCOMPARE(QString::fromStdString(log[0].at("query").get<std::string>()),
             QStringLiteral("country=ir&platform=linux&isp=Example%20Net&asn=4242&v=2"));
    QCOMPARE(hasBearer(log[0]), signedIn);
    QCOMPARE(got.source, signedIn ? QStringLiteral("personal") : QStringLiteral("crowd"));
    QCOMPARE(got.recommendedVpnProtocol(), std::optional(brelmx::VPNProtocol::vless));
    QCOMPARE(got.recommendedMimicryProtocol(), std::optional(brelmx::MimicryProtocol::shaparak));
    QCOMPARE(got.protocolRanking.size(), 3);
    QCOMPARE(got.protocolRanking[2].cdn, QStringLiteral("arvan"));
    QCOMPARE(got.skipProtocols, QStringList{QStringLiteral("ssh")});
    QCOMPARE(got.updatedAt, QDateTime::fromString(QStringLiteral("2026-12-01T00:00:00Z"), Qt::ISODate));
  }

  void hintsAreCachedForFiveMinutesPerKey() {
    const SmartConnectRepository::HintsQuery query{QStringLiteral("DE"), std::nullopt, 1, QStringLiteral("42")};
    hints(query);
    hints(query);
    QCOMPARE(requestsTo("/api/v1/smartconnect/hints").size(), size_t(1));
    // Upper-casing makes "de" the same country as before, so the user id alone makes this a new
    // key and causes the second request.
    hints({QStringLiteral("de"), std::nullopt, 1, QStringLiteral("43")});
    QCOMPARE(requestsTo("/api/v1/smartconnect/hints").size(), size_t(2));
    m_clock.advance(std::chrono::seconds(299));
    hints(query);
    QCOMPARE(requestsTo("/api/v1/smartconnect/hints").size(), size_t(2));
    // The age is now 299 + 1 = 300 s, and an entry exactly that old is already fetched again.
    m_clock.advance(std::chrono::seconds(1));
    hints(query);
    QCOMPARE(requestsTo("/api/v1/smartconnect/hints").size(), size_t(3));
    QCOMPARE(SmartConnectRepository::cacheKey(query), QStringLiteral("DE:1:42"));
    QCOMPARE(SmartConnectRepository::cacheKey({}), QStringLiteral("*"));
    // A field that is absent is dropped from the key, as the ISP is in DE:1:42, but a present,
    // empty user id still adds its colon.
    QCOMPARE(SmartConnectRepository::cacheKey({QStringLiteral("ir"), QStringLiteral("ExampleNet"), 123, QString()}),
             QStringLiteral("IR:ExampleNet:123:"));
  }

  void failuresFallBackToStaleThenDefaults_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");
    // The other rows answer 200 with JSON of the wrong shape, which must end the same way as an
    // HTTP error.
    QTest::newRow("server error") << 503 << R"({"detail":"down"})";
    QTest::newRow("data is a list") << 200 << R"({"data":[1]})";
    QTest::newRow("vpn is a number") << 200 << R"({"recommended_vpn":5})";
    QTest::newRow("rank element with a text bridge flag") << 200 << R"({"protocol_ranking":[{"use_bridge":"yes"}]})";
  }
  void failuresFallBackToStaleThenDefaults() {
    QFETCH(int, status);
    QFETCH(QString, body);
    fail("GET", "/api/v1/smartconnect/hints", status, body.toStdString());
    // Nothing is cached for this key yet, so the failure leads to the built-in defaults, which
    // depend on the country: vless for China, wireguard when none is given.
    const HintsResponse china = hints({QStringLiteral("cn"), std::nullopt, std::nullopt, std::nullopt});
    QCOMPARE(china.source, QStringLiteral("static"));
    QCOMPARE(china.recommendedVpn, QStringLiteral("vless"));
    QCOMPARE(china.timeoutAdjustment, 1.2);
    QCOMPARE(hints({std::nullopt, std::nullopt, std::nullopt, std::nullopt}).recommendedVpn, QStringLiteral("wireguard"));

    m_server.request("DELETE", "/__dev/fail");
    const HintsResponse fresh = hints({QStringLiteral("IR"), std::nullopt, std::nullopt, std::nullopt});
    QCOMPARE(fresh.source, QStringLiteral("personal"));
    // One second past the 300 s lifetime, so the repository has to ask again and meets the
    // failure. The source "personal" below shows that it returned the expired answer in preference
    // to the defaults.
    m_clock.advance(std::chrono::seconds(301));
    fail("GET", "/api/v1/smartconnect/hints", status, body.toStdString());
    const HintsResponse stale = hints({QStringLiteral("IR"), std::nullopt, std::nullopt, std::nullopt});
    QCOMPARE(stale.source, QStringLiteral("personal"));
    QCOMPARE(stale.confidence, 0.7);
  }

  void telemetryIsSentOrQueued() {
    send(report(true));
    Json posts = requestsTo("/api/v1/smartconnect/telemetry");
    QCOMPARE(posts.size(), size_t(1));
    QVERIFY(hasBearer(posts[0]));
    const Json payload = Json::parse(posts[0].at("body").get<std::string>());
    QCOMPARE(payload.at("platform"), "linux");
    QCOMPARE(payload.at("duration_ms"), 1234);
    QCOMPARE(payload.at("client_local_hour"), 0);
    QCOMPARE(payload.at("dpi_sig"), "controlHostile");
    QVERIFY(!payload.contains("transport"));
    QVERIFY(!payload.contains("mimicry"));

    fail("POST", "/api/v1/smartconnect/telemetry", 503);
    brelmx::TelemetryReport offline = report(false);
    offline.errorCode = QStringLiteral("traffic_unverified");
    // A negative hour means none is known and is left out of the payload, unlike hour 0 above.
    offline.clientLocalHour = -1;
    send(offline);
    QCOMPARE(m_queue->pending().size(), size_t(1));
    QCOMPARE(m_queue->pending()[0].at("payload").at("error_code"), "traffic_unverified");
    QVERIFY(!m_queue->pending()[0].at("payload").contains("client_local_hour"));

    m_server.request("DELETE", "/__dev/fail");
    m_server.request("DELETE", "/__dev/requests");
    // A report that gets through also brings the queued one along, which empties the queue.
    send(report(true));
    QCOMPARE(requestsTo("/api/v1/smartconnect/telemetry").size(), size_t(2));  // the new one, then the queued one
    QCOMPARE(m_queue->pending().size(), size_t(0));
  }
};

BRELM_QTEST_GUILESS_MAIN(SmartConnectRepositoryTest)

#include "smart_connect_repository_test.moc"

}  // namespace BRELM_TEST_FILE
