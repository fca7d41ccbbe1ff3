/*
 * Checks the connection log: how entries are kept, described, written as JSON and counted, and how
 * they are uploaded to a devserver process. Every test gets a fresh service, while the server, the
 * login token and the preferences file are shared by all of them. In memory the newest entry comes
 * first, but the upload sends the oldest first. Uploads go through the real REST client, with
 * scripted answers where a failure or a delay is needed.
 */
#include "core/services/debug_log_service.h"

#include <QTemporaryDir>
#include <QtTest>

#include "core/services/diagnostics_service.h"
#include "core/services/preferences_store.h"
#include "core/utils/console.h"
#include "devserver_process.h"
#include "fake_failover.h"
#include "memory_secret_store.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmvpn::devtest::DevserverProcess;
using brelmx::UploadResult;
using Json = nlohmann::json;

class DebugLogServiceTest : public QObject {
  Q_OBJECT

 private:
  // Declared first because the failover and the client take the server's port while they are being
  // initialised.
  DevserverProcess m_server;
  QTemporaryDir m_dir;
  brelmx::testing::FakeFailover m_failover{QStringLiteral("127.0.0.1:%1").arg(m_server.port())};
  brelmx::testing::MemorySecretStore m_secrets;
  brelmx::RestApiClient m_client{m_failover, m_secrets, QStringLiteral("http://127.0.0.1:%1").arg(m_server.port())};
  std::unique_ptr<brelmx::PreferencesStore> m_prefs;
  std::unique_ptr<brelmx::DebugLogService> m_service;

  // Logs one attempt in which only the server id varies. The id is passed as text and stored as a
  // number when it can be read as one.
  void attempt(const QString& serverId) {
    m_service->logConnectionAttempt(false, QStringLiteral("DE"), QStringLiteral("teams"), QStringLiteral("wireguard"),
                                    serverId, QStringLiteral("Frankfurt"));
  }

  // Sets the answer to the next batch upload, so it has to be called before upload().
  void script(int status, const std::string& body) {
    m_server.request("POST", "/__dev/fail",
                     Json{{"method", "POST"}, {"path", "/api/v1/diagnostic/batch"}, {"status", status}, {"body", body}}
                         .dump(),
                     {{"Content-Type", "application/json"}});
  }

  UploadResult upload() {
    auto task = m_service->uploadLogs();
    return QCoro::waitFor(task);
  }

 private slots:
  void initTestCase() {
    const auto login = m_server.request("POST", "/api/v1/auth/login",
                                        R"({"email":"demo@brelm.test","password":"demo-password"})",
                                        {{"Content-Type", "application/json"}});
    // The token comes from a login at the devserver and is put under the key from which the client
    // takes its bearer.
    m_secrets.values.insert(QStringLiteral("auth_token"),
                            QString::fromStdString(login.json().at("data").at("access_token").get<std::string>()));
    // Swallows console output during these tests. The sink is global, so cleanupTestCase() has to
    // take it out again.
    brelmx::setConsoleSink([](const QString&) {});
  }
  void init() {
    m_prefs = std::make_unique<brelmx::PreferencesStore>(m_dir.filePath(QStringLiteral("prefs.json")));
    // A new service starts with an empty log, which the counts and the front() lookups in the
    // tests rely on.
    m_service = std::make_unique<brelmx::DebugLogService>(m_client, m_prefs.get());
    m_server.request("DELETE", "/__dev/fail");
    m_server.request("DELETE", "/__dev/requests");
  }
  void cleanupTestCase() { brelmx::setConsoleSink({}); }

  void keepsTheNewest200() {
    // One more than the limit: entry 1 is pushed out, leaving 201 at the front and 2 at the back.
    for (int i = 1; i <= 201; ++i) attempt(QString::number(i));
    QCOMPARE(m_service->logCount(), size_t(200));
    QCOMPARE(*m_service->logs().front().serverId, qint64(201));
    QCOMPARE(*m_service->logs().back().serverId, qint64(2));
  }

  void reportsKeepTheirKeyOrderAndLeaveOutWhatIsUnset() {
    // "fra-1" is not a number, so the numeric server id stays unset and its key must not appear.
    attempt(QStringLiteral("fra-1"));
    const std::string json = m_service->logs().front().toJson().dump();
    QVERIFY2(json.find("\"server_id\"") == std::string::npos, json.c_str());
    const std::string head = "{\"report_type\":\"connection_attempt\",\"severity\":\"info\",\"timestamp\":\"";
    QCOMPARE(json.substr(0, head.size()), head);
    // The timestamp changes with each run, so the text is compared before and after it. The
    // closing brace shows that no key follows bridge_mode.
    const std::string tail =
        "\",\"protocol\":\"wireguard\",\"mimicry\":\"teams\",\"server_name\":\"Frankfurt\","
        "\"country\":\"DE\",\"bridge_mode\":false}";
    QVERIFY2(json.find(tail) != std::string::npos, json.c_str());
  }

  void descriptions_data() {
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    // 3725 s is 1 h, 2 min and 5 s; from an hour upwards the seconds are dropped. 303 s is 5 min
    // and 3 s, and below a minute only the seconds are shown.
    QTest::newRow("hours") << qint64(3725) << "Disconnected after 1h 2m: user_initiated";
    QTest::newRow("minutes") << qint64(303) << "Disconnected after 5m 3s: user_initiated";
    QTest::newRow("seconds") << qint64(59) << "Disconnected after 59s: user_initiated";
  }
  void descriptions() {
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    // No argument gives a reason, so the user_initiated in the expected text is the default.
    m_service->logDisconnection(false, seconds, std::nullopt, std::nullopt, QStringLiteral("vless"), std::nullopt,
                                std::nullopt);
    QCOMPARE(m_service->logs().front().description(), text);
  }

  void failuresReachTheDiagnosticsCollectorNewestFirstTenKept() {
    brelmx::DiagnosticsService diagnostics;
    // The fixture's service has no collector, so this test builds its own. The collector is
    // declared before the service that holds a pointer to it and so outlives it.
    brelmx::DebugLogService service(m_client, m_prefs.get(), brelmx::Clock::current(), &diagnostics);
    for (int i = 1; i <= 11; ++i) {
      service.logConnectionFailure(QStringLiteral("DE"), QStringLiteral("handshake %1 timed out").arg(i),
                                   QStringLiteral("wireguard"), QStringLiteral("7"), QStringLiteral("Frankfurt"));
    }
    // An attempt is not a failure. The newest error has to stay number 11 after it.
    service.logConnectionAttempt(false, std::nullopt, std::nullopt, QStringLiteral("vless"), std::nullopt, std::nullopt);
    QCOMPARE(diagnostics.lastError()->message, QStringLiteral("handshake 11 timed out"));
    // Of eleven failures the collector keeps ten, so number 1 drops out and number 2 is the oldest
    // left.
    QCOMPARE(diagnostics.recentErrors().size(), size_t(10));
    QCOMPARE(diagnostics.recentErrors().front().message, QStringLiteral("handshake 11 timed out"));
    QCOMPARE(diagnostics.recentErrors().back().message, QStringLiteral("handshake 2 timed out"));
  }

  void successRateIsSuccessesOverAttempts() {
    // With no attempts the rate is 0 instead of a division by zero.
    QCOMPARE(m_service->successRate(), 0.0);
    for (int i = 0; i < 3; ++i) attempt(QStringLiteral("1"));
    m_service->logConnectionSuccess(false, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("wireguard"),
                                    QStringLiteral("1"), std::nullopt);
    // Three attempts and one success give 1/3. The success entry does not count as a further
    // attempt, which would make it 1/4.
    QCOMPARE(m_service->successRate(), 1.0 / 3.0);
  }

  void uploadsEveryEntryOldestFirstAndRemembersTheTime() {
    attempt(QStringLiteral("1"));
    attempt(QStringLiteral("2"));
    const UploadResult result = upload();
    QCOMPARE(result.messageCode, brelmx::UploadResultMessage::success);
    QCOMPARE(result.processedCount, qint64(2));
    QCOMPARE(result.message, QStringLiteral("Logs uploaded successfully"));
    // A successful upload does not empty the log; the entries stay until they are cleared or
    // pushed out.
    QCOMPARE(m_service->logCount(), size_t(2));
    const Json sent = Json::parse(m_server.requests().at(0).at("body").get<std::string>());
    // The log holds entry 2 in front of entry 1, so the order has to be turned round before
    // sending.
    QCOMPARE(sent.at("reports").at(0).at("server_id").get<int>(), 1);
    QCOMPARE(sent.at("reports").at(1).at("server_id").get<int>(), 2);
    QVERIFY(m_prefs->getString(QStringLiteral("debug_logs_last_upload")));
    // A second service over the same preferences reads the time back. Equal values show that the
    // stored form loses nothing.
    auto reload = std::make_unique<brelmx::DebugLogService>(m_client, m_prefs.get());
    auto load = reload->loadLastUploadTime();
    QCoro::waitFor(load);
    QCOMPARE(reload->lastUploadTime(), m_service->lastUploadTime());
  }

  void backendAnswers_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("success");
    QTest::addColumn<qint64>("processed");
    QTest::addColumn<QString>("message");
    QTest::newRow("no fields") << 200 << "{}" << true << qint64(0) << "Logs uploaded successfully";
    QTest::newRow("inside data") << 200 << R"({"data":{"processed":12,"failed":0}})" << true << qint64(12)
                                 << "Logs uploaded successfully";
    // A count sent as text is not converted: the upload is reported as failed although the status
    // is 200.
    QTest::newRow("wrong type") << 200 << R"({"processed":"12"})" << false << qint64(0) << "Failed to upload logs";
    QTest::newRow("server error") << 500 << R"({"detail":"boom"})" << false << qint64(0) << "Failed to upload logs";
  }
  void backendAnswers() {
    QFETCH(int, status);
    QFETCH(QString, body);
    QFETCH(bool, success);
    QFETCH(qint64, processed);
    QFETCH(QString, message);
    // An empty log is answered without a scripted reply ever mattering, so at least one entry is
    // needed here.
    attempt(QStringLiteral("1"));
    script(status, body.toStdString());
    const UploadResult result = upload();
    QCOMPARE(result.success, success);
    QCOMPARE(result.processedCount, processed);
    QCOMPARE(result.message, message);
    // The entry is still there after a failure, so it can be sent again. The uploading flag must
    // be cleared as well, or every later upload would be turned away.
    QCOMPARE(m_service->logCount(), size_t(1));
    QCOMPARE(m_service->isUploading(), false);
  }

  void aSecondUploadWhileOneRunsAndAClearDuringItAreSafe() {
    attempt(QStringLiteral("1"));
    m_server.request("POST", "/__dev/fail",
                     Json{{"method", "POST"}, {"path", "/api/v1/diagnostic/batch"}, {"status", 200},
                          {"body", R"({"processed":1})"}, {"delay_ms", 300}}
                         .dump(),
                     {{"Content-Type", "application/json"}});
    // A QCoro task starts running when it is called, so the first upload is already under way
    // here. The scripted delay of 300 ms keeps it open while the second one is tried.
    auto first = m_service->uploadLogs();
    const UploadResult second = upload();
    QCOMPARE(second.messageCode, brelmx::UploadResultMessage::uploadInProgress);
    // Clears the log while its entries are on their way. The first upload still reports the one it
    // sent, and its end must not bring the entry back.
    m_service->clearLogs();
    const UploadResult done = QCoro::waitFor(first);
    QCOMPARE(done.processedCount, qint64(1));
    QCOMPARE(m_service->logCount(), size_t(0));
    // With the log empty and the first upload finished, the answer is noLogsToUpload and no longer
    // uploadInProgress.
    const UploadResult empty = upload();
    QCOMPARE(empty.messageCode, brelmx::UploadResultMessage::noLogsToUpload);
  }
};

BRELM_QTEST_GUILESS_MAIN(DebugLogServiceTest)

#include "debug_log_service_test.moc"

}  // namespace BRELM_TEST_FILE
