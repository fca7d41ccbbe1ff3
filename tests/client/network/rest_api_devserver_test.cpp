/*
 * Runs RestApiClient coroutines against a live devserver process and compares what the client
 * reports with what the server logged. One process serves plain HTTP and TLS for the whole test
 * object, while each helper call builds its own client, failover and secret store. The helpers
 * start a coroutine, then spin the event loop until a sentinel text or a flag changes. The slots
 * run in declaration order, and that matters: trusting the devserver's CA comes last, because the
 * untrusted case needs it still unknown.
 */
#include <QtTest>

#include "core/error/api_exception.h"
#include "core/security/spki_pin.h"
#include "data/api/rest/rest_api_client.h"
#include "devserver_tls.h"
#include "exception_type_name.h"
#include "fake_failover.h"
#include "memory_secret_store.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmvpn::devtest::DevserverProcess;
using brelmx::RestApiClient;

// The REST client against the real devserver: the error mapping, the Authorization header
// per path as the server saw it, and SPKI pins over TLS, checked on top of the certificate
// validation and never instead of it.
class RestApiDevserverTest : public QObject {
  Q_OBJECT

  DevserverProcess m_server{DevserverProcess::Options{true, {}, {}}};

  QString origin() const { return QStringLiteral("https://localhost:%1").arg(m_server.tlsPort()); }

  QString serverPin() const {
    const auto certs = QSslCertificate::fromPath(QString::fromStdString((m_server.stateDir() / "tls" / "server.pem").string()));
    return brelmx::SpkiPin::spkiSha256Base64(certs.value(0)).value_or("<none>");
  }

  // Sends GET /health twice over one client (the second on the kept connection) with a
  // stored token; the first error text, empty when both succeeded.
  QString fetch(const QSet<QString>& pins) {
    brelmx::testing::FakeFailover failover(QStringLiteral("localhost:%1").arg(m_server.tlsPort()));
    brelmx::testing::MemorySecretStore secrets;
    secrets.values.insert("auth_token", "token-that-must-not-leak");
    RestApiClient client(failover, secrets, origin());
    client.setSpkiPins(pins);
    // Neither an error text nor the empty success value, so the wait below can tell a pending
    // request from a finished one.
    QString error = "<unfinished>";
    // The lambda captures nothing, because its closure dies with this statement while the
    // coroutine may still be suspended. The client and the error text come in as reference
    // parameters instead, and those are kept in the coroutine frame.
    auto task = [](RestApiClient& c, QString& e) -> QCoro::Task<void> {
      try {
        co_await c.get("/health");
        // Reached only if the first request succeeded, so a successful fetch adds exactly two
        // entries to the server's log.
        co_await c.get("/health");
        e.clear();
      } catch (const brelmx::ApiException& ex) {
        e = ex.message();
      }
    }(client, error);
    if (!QTest::qWaitFor([&] { return error != "<unfinished>"; }, 20000)) qWarning("the request did not finish");
    return error;
  }

  // Outcome of one request. On success type and message stay empty; on an ApiException value stays
  // untouched and type holds the exception's name.
  struct Call {
    bool done = false;
    RestApiClient::Json value;
    QString type;
    QString message;
  };

  // One call through a plain-HTTP client with a stored token; the gate is not involved.
  Call call(const QByteArray& method, const QString& path) {
    const QString authority = QStringLiteral("127.0.0.1:%1").arg(m_server.port());
    brelmx::testing::FakeFailover failover(authority);
    brelmx::testing::MemorySecretStore secrets;
    secrets.values.insert("auth_token", "stored-token");
    RestApiClient client(failover, secrets, "http://" + authority);
    client.isAuthRejected = [] { return true; };
    Call out;
    // Method and path are taken by value, so the frame owns its copies across suspensions; only
    // the client and the result refer to the caller's objects.
    auto task = [](RestApiClient& c, QByteArray m, QString p, Call& o) -> QCoro::Task<void> {
      try {
        // Not a conditional expression: GCC 12 runs both awaits of `a ? co_await x : co_await y`.
        if (m == "GET") {
          o.value = co_await c.get(p);
        } else {
          o.value = co_await c.post(p, RestApiClient::Json::object());
        }
      } catch (const brelmx::ApiException& e) {
        o.type = brelmx::testing::exceptionTypeName(e);
        o.message = e.message();
      }
      // Set last and after the catch, so the waiting loop sees done only when the other fields are
      // final, whether the call succeeded or threw an ApiException.
      o.done = true;
    }(client, method, path, out);
    if (!QTest::qWaitFor([&] { return out.done; }, 20000)) out.message = "<unfinished>";
    return out;
  }

  // Counts by the path as logged, which carries the "/api/v1" prefix that the tests leave out.
  // Each comparison adds 0 or 1.
  int healthRequests() const {
    int n = 0;
    for (const auto& entry : m_server.requests()) n += entry["path"] == "/api/v1/health";
    return n;
  }

 private slots:
  // Runs before every slot and every data row. Without it a forced failure would leak into the
  // next case, and the request counts would not start at zero.
  void init() {
    m_server.request("DELETE", "/__dev/fail");
    m_server.request("DELETE", "/__dev/requests");
  }

  void failuresMapToTheirExceptions_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("message");
    // An empty type column means that no exception is expected; the test then also requires a null
    // JSON value.
    QTest::newRow("204") << "/users/me" << 204 << "" << "" << "";
    QTest::newRow("200 empty text") << "/users/me" << 200 << "" << "" << "";
    QTest::newRow("401 login") << "/auth/login" << 401 << R"({"detail":"Incorrect email or password"})"
                               << "AuthenticationException" << "Incorrect email or password";
    QTest::newRow("403") << "/users/me" << 403 << R"({"detail":"Not allowed"})" << "AuthorizationException"
                         << "Not allowed";
    // The text may come from "detail", "message" or "error", as this row and the 503 row show. The
    // HTML row has none of them and expects the generic text.
    QTest::newRow("404") << "/users/me" << 404 << R"({"message":"No such thing"})" << "NotFoundException"
                         << "No such thing";
    QTest::newRow("422") << "/users/me" << 422 << R"({"detail":"Validation error: email"})" << "ValidationException"
                         << "Validation error: email";
    // 429 has no class of its own here: the expected type is the base ApiException, though the
    // server's text is still kept.
    QTest::newRow("429") << "/users/me" << 429 << R"({"detail":"Too many attempts. Please wait."})" << "ApiException"
                         << "Too many attempts. Please wait.";
    QTest::newRow("503 only error") << "/users/me" << 503 << R"({"error":"Down for maintenance"})" << "ServerException"
                                    << "Down for maintenance";
    QTest::newRow("500 html") << "/users/me" << 500 << "<html><body>Internal</body></html>" << "ServerException"
                              << "Request failed";
  }
  void failuresMapToTheirExceptions() {
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QString, body);
    QFETCH(QString, type);
    QFETCH(QString, message);
    // The rule needs the full server path, so "/users/me" becomes "/api/v1/users/me". Every answer
    // also carries Retry-After: 30; a client that waited that long would miss the 20-second limit
    // in call and leave done false.
    const nlohmann::json rule{{"path", "/api/v1" + path.toStdString()}, {"status", status}, {"body", body.toStdString()},
                              {"headers", {{"Retry-After", "30"}}}};
    QCOMPARE(m_server.request("POST", "/__dev/fail", rule.dump(), {{"Content-Type", "application/json"}}).status, 200);
    const Call out = call(path.startsWith("/auth/") ? "POST" : "GET", path);
    QVERIFY(out.done);
    QCOMPARE(out.type, type);
    QCOMPARE(out.message, message);
    if (type.isEmpty()) QVERIFY(out.value.is_null());
  }

  void theServerSeesTheTokenOnlyOnPrivatePaths() {
    const std::pair<const char*, const char*> cases[] = {
        {"GET", "/servers/12/ping"}, {"GET", "/health"}, {"POST", "/auth/refresh"}, {"GET", "/users/me"}};
    // The outcomes are ignored: only the headers the server logged count here.
    for (const auto& [method, path] : cases) call(method, path);
    QHash<QString, QString> seen;
    for (const auto& entry : m_server.requests()) {
      const auto& headers = entry["headers"];
      seen.insert(QString::fromStdString(entry["path"].get<std::string>()),
                  headers.contains("Authorization") ? QString::fromStdString(headers["Authorization"].get<std::string>())
                                                    : QString("<none>"));
    }
    QCOMPARE(seen.value("/api/v1/servers/12/ping"), QString("<none>"));
    QCOMPARE(seen.value("/api/v1/health"), QString("<none>"));
    QCOMPARE(seen.value("/api/v1/auth/refresh"), QString("<none>"));
    QCOMPARE(seen.value("/api/v1/users/me"), QString("Bearer stored-token"));
  }

  // Pins are set to show that they do not turn a failed connection into the "unexpected error" of
  // a rejected certificate. The failover must be asked to reinitialize exactly once.
  void aRefusedConnectionStaysAConnectionErrorWithPinsSet() {
    brelmx::testing::FakeFailover failover(QStringLiteral("127.0.0.1:9"));
    brelmx::testing::MemorySecretStore secrets;
    RestApiClient client(failover, secrets, QStringLiteral("https://127.0.0.1:9"));
    client.setSpkiPins({serverPin()});
    QString error = "<unfinished>";
    auto task = [](RestApiClient& c, QString& e) -> QCoro::Task<void> {
      try {
        co_await c.get("/health");
        e.clear();
      } catch (const brelmx::ApiException& ex) {
        e = ex.message();
      }
    }(client, error);
    QVERIFY(QTest::qWaitFor([&] { return error != "<unfinished>"; }, 20000));
    QCOMPARE(error, QString("Connection error. Please check your network."));
    QCOMPARE(failover.reinitializeCalls, 1);
  }

  void anUntrustedCertificateFailsEvenWithAMatchingPin() {
    QCOMPARE(fetch({serverPin()}), QString("An unexpected error occurred"));
    // The handshake fails before any HTTP is sent, so the request, and the token with it, never
    // reaches the server's log.
    QCOMPARE(healthRequests(), 0);
  }

  void aTrustedCertificatePassesOnlyWithAMatchingPin() {
    brelmx::testing::trustDevserverCa(m_server);
    // An empty pin set turns the pin check off and leaves the certificate validation alone to
    // decide.
    QCOMPARE(fetch({}), QString());
    QCOMPARE(fetch({serverPin(), "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA="}), QString());
    // Two successful fetches with two requests each make 4. The second one shows that a single
    // matching pin in the set is enough.
    QCOMPARE(healthRequests(), 4);
    QCOMPARE(fetch({"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA="}), QString("An unexpected error occurred"));
    QCOMPARE(healthRequests(), 4);  // refused before the request was sent
  }
};

BRELM_QTEST_GUILESS_MAIN(RestApiDevserverTest)

#include "rest_api_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
