/*
 * Runs the app version check through the real REST client against a devserver process on loopback,
 * then compares the parsed result and the request the server logged. Each test starts from a
 * stored token, no scripted answers and an empty request log. Answers the server would not give by
 * itself are scripted before the check is made. An answer that fails or has a wrongly typed field
 * must come out neutral, with no update required.
 */
#include "data/services/app_version_service.h"

#include <QtTest>

#include "core/config/app_info.h"
#include "devserver_process.h"
#include "fake_failover.h"
#include "memory_secret_store.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmvpn::devtest::DevserverProcess;
using Json = nlohmann::json;

class AppVersionServiceTest : public QObject {
  Q_OBJECT

 private:
  // Members are initialised in the order of declaration, and the failover and the client both need
  // the port of the running server, so the server has to come first.
  DevserverProcess m_server;
  brelmx::testing::FakeFailover m_failover{QStringLiteral("127.0.0.1:%1").arg(m_server.port())};
  brelmx::testing::MemorySecretStore m_secrets;
  brelmx::RestApiClient m_client{m_failover, m_secrets, QStringLiteral("http://127.0.0.1:%1").arg(m_server.port())};
  brelmx::AppVersionService m_service{m_client};

  brelmx::AppVersionCheckResult check() {
    auto task = m_service.check();
    return QCoro::waitFor(task);
  }

 private slots:
  void init() {
    // With a token in the store the client has something it could attach, which gives the missing
    // Authorization header its meaning.
    m_secrets.values.insert(QStringLiteral("auth_token"), QStringLiteral("stored-token"));
    // The server process lives through all tests, so scripted answers and logged requests would
    // otherwise carry over, and the count of one request would not hold.
    m_server.request("DELETE", "/__dev/fail");
    m_server.request("DELETE", "/__dev/requests");
  }

  void asksWithoutTheBearerAndReadsTheDataObject() {
    const auto result = check();
    QCOMPARE(result.updateRequired, false);
    // The devserver offers this build's own release: nothing to do.
    QCOMPARE(result.updateRecommended, false);
    QCOMPARE(result.latestVersion, brelmx::AppInfo::version());
    const Json log = m_server.requests();
    QCOMPARE(log.size(), size_t(1));
    QCOMPARE(log[0].at("path").get<std::string>(), std::string("/api/v1/settings/app-version"));
    QCOMPARE(QString::fromStdString(log[0].at("query").get<std::string>()),
             QStringLiteral("platform=linux&version=") + brelmx::AppInfo::version());
    // HTTP header names are case-insensitive, so a comparison by exact spelling could miss the
    // header.
    for (const auto& [name, value] : log[0].at("headers").items()) {
      QVERIFY2(QString::fromStdString(name).compare(QStringLiteral("Authorization"), Qt::CaseInsensitive) != 0,
               "the version check carried a bearer token");
    }
  }

  void scriptedAnswers_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("required");
    QTest::addColumn<QString>("latest");
    QTest::newRow("required inside data") << 200 << R"({"data":{"update_required":true}})" << true << "0.0.0";
    // Text is not converted to a boolean, so "true" in quotes does not force an update.
    QTest::newRow("required as text: neutral") << 200 << R"({"update_required":"true"})" << false << "0.0.0";
    // One field of the wrong type spoils the whole answer, even though update_required is a valid
    // true.
    QTest::newRow("minimum version not text: neutral")
        << 200 << R"({"update_required":true,"minimum_version":3})" << false << "0.0.0";
    QTest::newRow("server failure: neutral") << 503 << R"({"error":"down"})" << false << "0.0.0";
    QTest::newRow("empty answer: neutral") << 200 << "{}" << false << "0.0.0";
  }
  void scriptedAnswers() {
    QFETCH(int, status);
    QFETCH(QString, body);
    QFETCH(bool, required);
    QFETCH(QString, latest);
    m_server.request("POST", "/__dev/fail",
                     Json{{"method", "GET"}, {"path", "/api/v1/settings/app-version"}, {"status", status},
                          {"body", body.toStdString()}}
                         .dump(),
                     {{"Content-Type", "application/json"}});
    const auto result = check();
    QCOMPARE(result.updateRequired, required);
    QCOMPARE(result.latestVersion, latest);
  }
};

BRELM_QTEST_GUILESS_MAIN(AppVersionServiceTest)

#include "app_version_service_test.moc"

}  // namespace BRELM_TEST_FILE
