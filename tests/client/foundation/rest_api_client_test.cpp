/*
 * Drives RestApiClient over real loopback HTTP while its clock, failover and secret store are
 * fakes. A test builds a Rig, opens the gate where it needs to, scripts the server's answers and
 * sends the call through capture, which turns the coroutine's result or exception into an Outcome.
 * It then checks that Outcome, the requests the server recorded and the counters of the fakes. The
 * client's time limits follow ManualClock and move only when a test advances it, but sockets need
 * the real event loop, hence the QTRY macros and short qWait calls.
 */
#include "data/api/rest/rest_api_client.h"

#include <QtTest>

#include "exception_type_name.h"
#include "fake_failover.h"
#include "manual_clock.h"
#include "memory_secret_store.h"
#include "scripted_http_server.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using namespace std::chrono_literals;
using brelmx::RestApiClient;
using brelmx::testing::ScriptedHttpServer;
using Json = RestApiClient::Json;

namespace {

// While done is false the other fields say nothing about the call, since an empty type also means
// success.
struct Outcome {
  bool done = false;
  Json value;
  QString type;  // empty when the call succeeded
  QString message;
};

// Sets done last, so whoever sees it true finds the other fields complete. The reference to out is
// kept across the suspension, so the Outcome must live until the call ends. Catching by reference
// keeps the derived type, which the type name is taken from.
QCoro::Task<void> capture(QCoro::Task<Json> call, Outcome& out) {
  try {
    out.value = co_await std::move(call);
  } catch (const brelmx::ApiException& e) {
    out.type = brelmx::testing::exceptionTypeName(e);
    out.message = e.message();
  }
  out.done = true;
}

}  // namespace

class RestApiClientTest : public QObject {
  Q_OBJECT

 private:
  // The member order matters: the server must be listening before its authority is read, and the
  // client comes last because it uses all the others. Destruction runs in reverse, so the client
  // goes before what it refers to.
  struct Rig {
    ScriptedHttpServer server;
    brelmx::testing::ManualClock clock;
    brelmx::testing::FakeFailover failover{server.authority()};
    brelmx::testing::MemorySecretStore secrets;
    RestApiClient client{failover, secrets, QStringLiteral("http://") + server.authority(), clock};
  };

  // Starts the client with the failover answering at once, so the gate is open.
  static void startOpen(Rig& rig) {
    auto init = rig.client.initialize();
    QTRY_VERIFY(rig.client.isGateOpen());
  }

  // Spins the event loop for up to 10 s of real time, as the server and client share this thread.
  // When that runs out, done stays false and the message reads "no answer".
  static Outcome run(QCoro::Task<Json> call) {
    Outcome out;
    auto task = capture(std::move(call), out);
    if (!QTest::qWaitFor([&] { return out.done; }, 10000)) out.message = QStringLiteral("no answer");
    return out;
  }

 private slots:
  // An empty type stands for success. The error rows also pin where the message comes from: title
  // wins over error in the 404 row, a detail that is a list is passed over for message in the 400
  // row, and a body that isn't JSON gives "Request failed".
  void statusTable_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("message");
    QTest::newRow("204 empty") << "/users/me" << 204 << QByteArray() << "" << "";
    QTest::newRow("200 empty text") << "/users/me" << 200 << QByteArray() << "" << "";
    QTest::newRow("401 login detail") << "/auth/login" << 401 << QByteArray(R"({"detail":"Invalid credentials"})")
                                      << "AuthenticationException" << "Invalid credentials";
    QTest::newRow("403") << "/users/me" << 403 << QByteArray(R"({"message":"Forbidden here"})")
                         << "AuthorizationException" << "Forbidden here";
    QTest::newRow("404") << "/users/9" << 404 << QByteArray(R"({"title":"No such user","error":"x"})")
                         << "NotFoundException" << "No such user";
    QTest::newRow("422") << "/users/me" << 422 << QByteArray(R"({"detail":"Email taken"})") << "ValidationException"
                         << "Email taken";
    QTest::newRow("503 only error") << "/users/me" << 503 << QByteArray(R"({"error":"Maintenance"})")
                                    << "ServerException" << "Maintenance";
    QTest::newRow("500 html") << "/users/me" << 500 << QByteArray("<html><body>oops</body></html>")
                              << "ServerException" << "Request failed";
    QTest::newRow("400 detail list") << "/users/me" << 400 << QByteArray(R"({"detail":[{"msg":"bad"}],"message":"Bad"})")
                                     << "ApiException" << "Bad";
  }

  void statusTable() {
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, type);
    QFETCH(QString, message);
    Rig rig;
    startOpen(rig);
    rig.server.script(path.toUtf8(), {{status, body, {}, false}});
    int refreshes = 0;
    // The callback is there to be counted: without it, the check for zero refreshes would prove
    // nothing.
    rig.client.setTokenRefreshCallback([&]() -> QCoro::Task<bool> {
      ++refreshes;
      co_return false;
    });
    rig.client.isAuthRejected = [] { return true; };
    const Outcome out = run(rig.client.get(path));
    QVERIFY(out.done);
    QCOMPARE(out.type, type);
    QCOMPARE(out.message, message);
    if (type.isEmpty()) QVERIFY(out.value.is_null());
    QCOMPARE(refreshes, 0);  // 401 on an "/auth/" path never refreshes
  }

  void tooManyRequestsCarriesTheBodyMessage() {
    Rig rig;
    startOpen(rig);
    rig.server.script("/servers", {{429, R"({"detail":"Slow down"})", {{"Retry-After", "30"}}, false}});
    const Outcome out = run(rig.client.get(QStringLiteral("/servers")));
    QCOMPARE(out.type, QStringLiteral("ApiException"));
    QCOMPARE(out.message, QStringLiteral("Slow down"));
    // A 429 is an answer from a reachable host, so it must not restart the failover as a timeout
    // or a refused connection does.
    QCOMPARE(rig.failover.reinitializeCalls, 0);
  }

  void authorizationHeaderFollowsThePath() {
    Rig rig;
    startOpen(rig);
    // Stored after the client has started, so the token has to be looked up when a request is
    // made.
    rig.secrets.values.insert(QStringLiteral("auth_token"), QStringLiteral("tok-1"));
    struct Row {
      QString path;
      bool post;
      bool expectAuth;
    };
    // None of these paths is scripted, so the server gives its default answer, 200 with "{}".
    const Row rows[] = {
        {QStringLiteral("/servers/12/ping"), false, false}, {QStringLiteral("/health"), false, false},
        {QStringLiteral("/auth/refresh"), true, false},     {QStringLiteral("/users/me"), false, true},
    };
    for (const Row& row : rows) {
      const Outcome out = row.post ? run(rig.client.post(row.path, Json::object())) : run(rig.client.get(row.path));
      QVERIFY2(out.type.isEmpty(), qPrintable(row.path + out.message));
      const auto seen = rig.server.requestsTo(row.path.toUtf8());
      QCOMPARE(seen.size(), 1);
      QCOMPARE(seen[0].headers.contains("authorization"), row.expectAuth);
      if (row.expectAuth) QCOMPARE(seen[0].headers.value("authorization"), QByteArray("Bearer tok-1"));
      QCOMPARE(seen[0].headers.value("user-agent"), QByteArray("BrelmVPN-Mobile-App"));
      QCOMPARE(seen[0].headers.value("accept"), QByteArray("application/json"));
    }
    // skipAuth drops the header even on a private path.
    QVERIFY(run(rig.client.get(QStringLiteral("/settings/app-version"), {}, true)).type.isEmpty());
    QVERIFY(!rig.server.requestsTo("/settings/app-version").at(0).headers.contains("authorization"));
    // Four rows and the skipAuth call make five answered requests, and each has to mark the domain
    // as working. The bound leaves room for further marks.
    QVERIFY(rig.failover.workingMarks >= 5);
  }

  void aServerThatNeverAnswersTimesOutAndRestartsFailover() {
    Rig rig;
    startOpen(rig);
    rig.server.script("/slow", {{200, "{}", {}, true}});
    Outcome out;
    auto task = capture(rig.client.get(QStringLiteral("/slow")), out);
    // The clock may move only once the request has reached the server; otherwise the test would
    // not be timing a request in flight.
    QTRY_COMPARE(rig.server.requestsTo("/slow").size(), 1);
    rig.clock.advance(29s);
    // Gives a timeout that fires too early the chance to show up before done is checked.
    QTest::qWait(20);
    QVERIFY(!out.done);
    // The clock now stands 129 s after the request, so the test pins the limit only to somewhere
    // above 29 s and up to 129 s.
    rig.clock.advance(100s);
    QTRY_VERIFY(out.done);
    QCOMPARE(out.type, QStringLiteral("NetworkException"));
    QCOMPARE(out.message, QStringLiteral("Connection timeout. Please check your network."));
    QCOMPARE(rig.failover.reinitializeCalls, 1);
  }

  void connectionRefusedGivesConnectionError() {
    Rig rig;
    quint16 closedPort = 0;
    {
      // Listening on port 0 makes the system pick a free port. The probe closes at the end of this
      // block, which leaves a port number where connections are refused.
      QTcpServer probe;
      QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
      closedPort = probe.serverPort();
    }
    // The rig's own client points at the live server, so this case needs a failover and a client
    // for the closed port.
    brelmx::testing::FakeFailover failover(QStringLiteral("127.0.0.1:%1").arg(closedPort));
    RestApiClient client(failover, rig.secrets, QStringLiteral("http://127.0.0.1:%1").arg(closedPort), rig.clock);
    auto init = client.initialize();
    QTRY_VERIFY(client.isGateOpen());
    const Outcome out = run(client.get(QStringLiteral("/users/me")));
    QCOMPARE(out.type, QStringLiteral("NetworkException"));
    QCOMPARE(out.message, QStringLiteral("Connection error. Please check your network."));
    QCOMPARE(failover.reinitializeCalls, 1);
  }

  void requestsWaitBehindTheGateForAtMostFourSeconds() {
    Rig rig;
    // With the failover's answer held back, only the time limit can open the gate.
    rig.failover.holdInitialize = true;
    auto init = rig.client.initialize();
    QTRY_COMPARE(rig.failover.initializeCalls, 1);
    // This second passes before the request is made and still counts. After 1 s + 2.9 s = 3.9 s
    // nothing has been sent; 0.1 s more makes 4 s and the request goes out, although it has waited
    // only 3 s itself.
    rig.clock.advance(1s);
    Outcome out;
    auto task = capture(rig.client.get(QStringLiteral("/users/me")), out);
    rig.clock.advance(2900ms);
    QTest::qWait(50);
    QCOMPARE(rig.server.requests().size(), 0);
    QVERIFY(!rig.client.isGateOpen());
    rig.clock.advance(100ms);  // 4 s after the gate started
    QTRY_VERIFY(out.done);
    QVERIFY(out.type.isEmpty());
    QCOMPARE(rig.server.requests().size(), 1);
    // The failover's late answer is still put to use: the health check starts even though the gate
    // opened without it.
    rig.failover.releaseInitialize();
    QTRY_COMPARE(rig.failover.healthCheckStarts, 1);
  }

  void requestsBeforeInitializeAreNotHeld() {
    Rig rig;
    // There is no initialize() call here, so no gate has started and the request goes straight
    // out.
    const Outcome out = run(rig.client.get(QStringLiteral("/health")));
    QVERIFY(out.type.isEmpty());
  }

  void unauthorizedIsRefreshedOnceAndRetriedWithTheNewToken() {
    Rig rig;
    startOpen(rig);
    rig.secrets.values.insert(QStringLiteral("auth_token"), QStringLiteral("old"));
    // The first request gets the 401 and the retry gets the 200, which then stays as the answer
    // for this path.
    rig.server.script("/users/me", {{401, R"({"detail":"expired"})", {}, false}, {200, R"({"id":7})", {}, false}});
    int refreshes = 0;
    QString cached;
    rig.client.setTokenRefreshCallback([&]() -> QCoro::Task<bool> {
      ++refreshes;
      cached = QStringLiteral("new");
      co_return true;
    });
    // Until the refresh runs, cached is empty and the client falls back to the stored "old" token.
    // The store is never updated here, so "Bearer new" on the retry can only come from this
    // getter.
    rig.client.cachedTokenGetter = [&]() -> std::optional<QString> { return cached; };
    const Outcome out = run(rig.client.get(QStringLiteral("/users/me")));
    QVERIFY2(out.type.isEmpty(), qPrintable(out.message));
    QCOMPARE(out.value.value("id", 0), 7);
    QCOMPARE(refreshes, 1);
    const auto seen = rig.server.requestsTo("/users/me");
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[0].headers.value("authorization"), QByteArray("Bearer old"));
    QCOMPARE(seen[1].headers.value("authorization"), QByteArray("Bearer new"));
  }

  void aSecondUnauthorizedEndsTheSessionWithoutASecondRefresh() {
    Rig rig;
    startOpen(rig);
    // The last scripted answer stays in place, so the retry after the successful refresh meets a
    // 401 too.
    rig.server.script("/users/me", {{401, R"({"detail":"Not authenticated"})", {}, false}});
    int refreshes = 0;
    int expired = 0;
    rig.client.setTokenRefreshCallback([&]() -> QCoro::Task<bool> {
      ++refreshes;
      co_return true;
    });
    rig.client.setSessionExpiredCallback([&]() -> QCoro::Task<void> {
      ++expired;
      co_return;
    });
    const Outcome out = run(rig.client.get(QStringLiteral("/users/me")));
    QCOMPARE(out.type, QStringLiteral("AuthenticationException"));
    QCOMPARE(out.message, QStringLiteral("Not authenticated"));
    QCOMPARE(refreshes, 1);
    // Waited for rather than compared at once, as the callback may run after the call itself has
    // ended.
    QTRY_COMPARE(expired, 1);
    QCOMPARE(rig.server.requestsTo("/users/me").size(), 2);
  }

  void aRefreshFailingForNetworkReasonsKeepsTheSession_data() {
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("expired");
    // Both rows get the same 401 and the same failed refresh; only isAuthRejected differs. When it
    // is false the user sees a connection error and stays signed in, when it is true the session
    // ends.
    QTest::newRow("network") << false << "NetworkException" << "Connection error. Please check your network." << 0;
    QTest::newRow("rejected") << true << "AuthenticationException" << "Not authenticated" << 1;
  }

  void aRefreshFailingForNetworkReasonsKeepsTheSession() {
    QFETCH(bool, rejected);
    QFETCH(QString, type);
    QFETCH(QString, message);
    QFETCH(int, expired);
    Rig rig;
    startOpen(rig);
    rig.server.script("/users/me", {{401, R"({"detail":"Not authenticated"})", {}, false}});
    int expiredCalls = 0;
    rig.client.setTokenRefreshCallback([]() -> QCoro::Task<bool> { co_return false; });
    rig.client.setSessionExpiredCallback([&]() -> QCoro::Task<void> {
      ++expiredCalls;
      co_return;
    });
    rig.client.isAuthRejected = [rejected] { return rejected; };
    const Outcome out = run(rig.client.get(QStringLiteral("/users/me")));
    QCOMPARE(out.type, type);
    QCOMPARE(out.message, message);
    // Lets a callback that is still queued run, so that an expected count of 0 means something.
    QCoreApplication::processEvents();
    QCOMPARE(expiredCalls, expired);
    // A failed refresh leaves no new token to try, so the request isn't sent again.
    QCOMPARE(rig.server.requestsTo("/users/me").size(), 1);
  }

  // The client goes with one request in flight to a server that never answers and one held at
  // the gate: both end as cancelled once they wake, and neither they nor the failover's late
  // answer read the dead client.
  void aClientDestroyedWithRequestsPendingEndsThemAsCancelled() {
    Rig rig;
    rig.server.script("/slow", {{200, "{}", {}, true}});
    const QString origin = QStringLiteral("http://") + rig.server.authority();
    // A second failover lets one client pass its gate while the other is held at its own.
    brelmx::testing::FakeFailover heldFailover(rig.server.authority());
    heldFailover.holdInitialize = true;
    // Held by pointer so that the clients can be destroyed in the middle of the test, while the
    // rig they use lives on.
    auto inFlight = std::make_unique<RestApiClient>(rig.failover, rig.secrets, origin, rig.clock);
    auto atTheGate = std::make_unique<RestApiClient>(heldFailover, rig.secrets, origin, rig.clock);
    auto openInit = inFlight->initialize();
    QTRY_VERIFY(inFlight->isGateOpen());
    auto heldInit = atTheGate->initialize();
    QTRY_COMPARE(heldFailover.initializeCalls, 1);
    Outcome sent;
    Outcome held;
    auto sending = capture(inFlight->get(QStringLiteral("/slow")), sent);
    auto holding = capture(atTheGate->get(QStringLiteral("/users/me")), held);
    // Without this wait the first client could be gone before its request had left, and the case
    // in flight would go untested.
    QTRY_COMPARE(rig.server.requestsTo("/slow").size(), 1);
    // The order is the point of the test: both clients are destroyed first, and only then come the
    // failover's answer and the server's. That answer is a plain 200, yet the call must still end
    // as cancelled.
    inFlight.reset();
    atTheGate.reset();
    heldFailover.releaseInitialize();
    rig.server.answerHanging({});
    QTRY_VERIFY(sent.done && held.done);
    for (const Outcome* out : {&sent, &held}) {
      QCOMPARE(out->type, QStringLiteral("ApiException"));
      QCOMPARE(out->message, QStringLiteral("Request cancelled"));
    }
    // Leaves time for a stray request from the held call to reach the server before the count is
    // checked.
    QTest::qWait(50);
    QCOMPARE(rig.server.requestsTo("/users/me").size(), 0);
    // A cancelled request is no transport failure, and the late answer starts no health check.
    QCOMPARE(rig.failover.reinitializeCalls, 0);
    QCOMPARE(heldFailover.healthCheckStarts, 0);
  }

  void postSendsTheJsonBody() {
    Rig rig;
    startOpen(rig);
    rig.server.script("/diagnostic/batch", {{200, R"({"processed":2})", {}, false}});
    Json body = Json::object();
    body["reports"] = Json::array({1, 2});
    const Outcome out = run(rig.client.post(QStringLiteral("/diagnostic/batch"), body));
    QVERIFY(out.type.isEmpty());
    QCOMPARE(out.value.value("processed", 0), 2);
    const auto seen = rig.server.requestsTo("/diagnostic/batch");
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].method, QByteArray("POST"));
    // Compared byte for byte, so the body must be compact JSON without spaces.
    QCOMPARE(seen[0].body, QByteArray(R"({"reports":[1,2]})"));
    QCOMPARE(seen[0].headers.value("content-type"), QByteArray("application/json"));
  }
};

BRELM_QTEST_GUILESS_MAIN(RestApiClientTest)

#include "rest_api_client_test.moc"

}  // namespace BRELM_TEST_FILE
