#include "data/api/rest/geo_api.h"

#include <QTcpServer>
#include <QtTest>

#include "data/api/rest/rest_api_client.h"
#include "devserver_process.h"
#include "fake_failover.h"
#include "manual_clock.h"
#include "memory_secret_store.h"
#include "preferences_fixture.h"
#include "presentation/providers/language_provider.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmvpn::devtest::DevserverProcess;
using Json = nlohmann::json;

namespace {

// The REST client and the country lookup over one backend origin.
struct GeoRig {
  explicit GeoRig(const QString& hostPort)
      : failover(hostPort), client(failover, secrets, QStringLiteral("http://") + hostPort, clock) {
    secrets.values.insert(QStringLiteral("auth_token"), QStringLiteral("stored-token"));
  }
  brelmx::testing::FakeFailover failover;
  brelmx::testing::MemorySecretStore secrets;
  brelmx::testing::ManualClock clock;
  brelmx::RestApiClient client;
  brelmx::GeoApi geo{client, clock};
};

QString hostPortOf(const DevserverProcess& server) { return QStringLiteral("127.0.0.1:%1").arg(server.port()); }

}  // namespace

// The backend's country of the user, asked of the real devserver.
class GeoApiDevserverTest : public QObject {
  Q_OBJECT

 private:
  DevserverProcess m_server{DevserverProcess::Options{false, {"--geo-country", "ir"}, {}}};

 private slots:
  void init() {
    m_server.request("DELETE", "/__dev/fail");
    m_server.request("DELETE", "/__dev/requests");
  }

  void asksWithoutTheBearerAndUpperCasesTheCountry() {
    GeoRig rig(hostPortOf(m_server));
    QCOMPARE(brelmx::testing::runToEnd(rig.geo.myCountryCode()), std::optional<QString>(QStringLiteral("IR")));
    const Json log = m_server.requests();
    QCOMPARE(log.size(), size_t(1));
    QCOMPARE(log[0].at("path").get<std::string>(), std::string("/api/v1/geo/me"));
    for (const auto& [name, value] : log[0].at("headers").items()) {
      QVERIFY2(QString::fromStdString(name).compare(QStringLiteral("Authorization"), Qt::CaseInsensitive) != 0,
               "the country lookup carried a bearer token");
    }
  }

  void answerForms_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("country");  // empty: nothing
    QTest::newRow("without the data object") << 200 << R"({"country_code":"tr"})" << "TR";
    QTest::newRow("data that is no object") << 200 << R"({"data":"x","country_code":"de"})" << "DE";
    QTest::newRow("empty code") << 200 << R"({"data":{"country_code":""}})" << "";
    QTest::newRow("code of another type") << 200 << R"({"data":{"country_code":7}})" << "";
    QTest::newRow("no code") << 200 << R"({"data":{}})" << "";
    QTest::newRow("a list") << 200 << R"([{"country_code":"fr"}])" << "";
    QTest::newRow("server failure") << 503 << R"({"error":"down"})" << "";
    QTest::newRow("signed-out answer") << 401 << R"({"detail":"Not authenticated"})" << "";
  }
  void answerForms() {
    QFETCH(int, status);
    QFETCH(QString, body);
    QFETCH(QString, country);
    m_server.request("POST", "/__dev/fail",
                     Json{{"method", "GET"}, {"path", "/api/v1/geo/me"}, {"status", status}, {"body", body.toStdString()}}
                         .dump(),
                     {{"Content-Type", "application/json"}});
    GeoRig rig(hostPortOf(m_server));
    const std::optional<QString> found = brelmx::testing::runToEnd(rig.geo.myCountryCode());
    QCOMPARE(found.value_or(QString()), country);
  }

  void aBackendWithoutAnswerCountsAsNoneAfterFourSeconds() {
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    GeoRig rig(QStringLiteral("127.0.0.1:%1").arg(silent.serverPort()));
    const brelmx::testing::Running<std::optional<QString>> lookup(rig.geo.myCountryCode());
    QTRY_VERIFY(silent.hasPendingConnections());
    rig.clock.advance(brelmx::GeoApi::kTimeLimit - std::chrono::milliseconds(1));
    QVERIFY(!lookup.done());
    rig.clock.advance(std::chrono::milliseconds(1));
    QVERIFY(lookup.wait());
    QCOMPARE(lookup.value(), std::nullopt);
  }

  void anEnglishDeviceInIranTurnsPersianOnceTheTunnelIsKnownDown() {
    brelmx::testing::PreferencesFixture prefs;
    GeoRig rig(hostPortOf(m_server));
    brelmx::LanguageProvider::Sources sources;
    sources.deviceLocale = [] { return brelmx::DeviceLocale{QStringLiteral("en"), {}, QStringLiteral("US")}; };
    sources.backendCountry = [&rig] { return rig.geo.myCountryCode(); };
    sources.clock = &rig.clock;
    brelmx::LanguageProvider provider(sources);
    QCOMPARE(provider.code(), QStringLiteral("en"));
    QVERIFY(m_server.requests().empty());

    provider.setConnectionChecker([] { return false; });
    QTRY_COMPARE(provider.code(), QStringLiteral("fa"));
    QCOMPARE(provider.communicationCode(), QStringLiteral("fa"));
    QVERIFY(provider.rightToLeft());
    QCOMPARE(prefs.text(QStringLiteral("home_country_code")), QStringLiteral("IR"));
    QCOMPARE(prefs.text(QStringLiteral("app_language_code")), QStringLiteral("fa"));
  }
};

BRELM_QTEST_GUILESS_MAIN(GeoApiDevserverTest)

#include "geo_api_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
