/*
 * Drives the token refresh of a real REST client and repository against a development server
 * process. Each test builds its own Rig, which logs in and hands the tokens to the repository;
 * failures are then scripted through the server's /__dev routes. Small coroutines turn a call's
 * result into flags that a test can poll while the event loop runs. Three of the tests count the
 * requests the server logged, since a needless second refresh would not show in the results alone.
 */
#include <QtTest>

#include "core/error/authentication_exception.h"
#include "data/api/rest/users_api.h"
#include "data/repositories/auth_repository.h"
#include "devserver_process.h"
#include "fake_failover.h"
#include "memory_secret_store.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmvpn::devtest::DevserverProcess;
using Json = nlohmann::json;

namespace {

// The requests of the log with this method and path, oldest first.
std::vector<Json> requestsTo(const DevserverProcess& server, const std::string& method, const std::string& path) {
  std::vector<Json> found;
  for (const Json& entry : server.requests()) {
    if (entry.at("method") == method && entry.at("path") == path) found.push_back(entry);
  }
  return found;
}

// Names are compared without regard to case, as HTTP requires. A missing header gives an empty
// string, which fails the comparison with "Bearer ..." instead of throwing.
std::string header(const Json& entry, const QString& name) {
  for (const auto& [key, value] : entry.at("headers").items()) {
    if (QString::fromStdString(key).compare(name, Qt::CaseInsensitive) == 0) return value.get<std::string>();
  }
  return {};
}

// Writes through references, so the repository and both counters must outlive the task. The done
// count rises last: once a test sees it, succeeded is final.
QCoro::Task<void> countSuccess(brelmx::AuthRepository& repository, int& done, int& succeeded) {
  const bool refreshed = co_await repository.refreshToken();
  if (refreshed) ++succeeded;
  ++done;
}

struct Fetch {
  bool done = false;
  QString error;
};

// An exception of another type leaves done false, and profile() then reports "no answer" after its
// 10 s.
QCoro::Task<void> fetchProfile(brelmx::UsersApi& users, Fetch& out) {
  try {
    co_await users.getProfile();
  } catch (const brelmx::AuthenticationException& e) {
    out.error = QStringLiteral("AuthenticationException: ") + e.message();
  }
  out.done = true;
}

}  // namespace

class TokenRefreshDevserverTest : public QObject {
  Q_OBJECT

 private:
  // A signed-in client: tokens from a real login, in a store wired to the REST client.
  struct Rig {
    // The order of the members matters: the port of the running server goes into failover and
    // client, and repository and users are built on client. Destruction runs the other way, so the
    // server goes last.
    DevserverProcess server;
    brelmx::testing::FakeFailover failover{QStringLiteral("127.0.0.1:%1").arg(server.port())};
    brelmx::testing::MemorySecretStore secrets;
    brelmx::RestApiClient client{failover, secrets, QStringLiteral("http://127.0.0.1:%1").arg(server.port())};
    brelmx::AuthRepository repository{client, secrets};
    brelmx::UsersApi users{client};
    int expiries = 0;

    Rig() {
      const auto login = server.request("POST", "/api/v1/auth/login",
                                        R"({"email":"demo@brelm.test","password":"demo-password"})",
                                        {{"Content-Type", "application/json"}});
      const Json data = login.json().at("data");
      const QString access = QString::fromStdString(data.at("access_token").get<std::string>());
      const QString refresh = QString::fromStdString(data.at("refresh_token").get<std::string>());
      secrets.values.insert(QStringLiteral("auth_token"), access);
      secrets.values.insert(QStringLiteral("refresh_token"), refresh);
      // Tests dereference cachedAccessToken() straight after the constructor, so the cache has to
      // be filled by the time storeTokens() returns.
      auto stored = repository.storeTokens(access, refresh);
      repository.setSessionExpiredCallback([this] { ++expiries; });
      server.request("DELETE", "/__dev/requests");
    }

    void script401(int count) {
      server.request("POST", "/__dev/fail",
                     Json{{"method", "GET"}, {"path", "/api/v1/users/me"}, {"status", 401}, {"count", count}}.dump(),
                     {{"Content-Type", "application/json"}});
    }

    Fetch profile() {
      Fetch out;
      auto task = fetchProfile(users, out);
      if (!QTest::qWaitFor([&] { return out.done; }, 10000)) out.error = QStringLiteral("no answer");
      return out;
    }
  };

 private slots:
  void tenConcurrentRefreshesSendOneRequest() {
    Rig rig;
    int done = 0;
    int succeeded = 0;
    std::vector<QCoro::Task<void>> calls;
    // QCoro tasks start at once and the loop below does not run the event loop, so all ten calls
    // are under way before an answer can be handled.
    calls.reserve(10);
    for (int i = 0; i < 10; ++i) calls.push_back(countSuccess(rig.repository, done, succeeded));
    QTRY_COMPARE_WITH_TIMEOUT(done, 10, 10000);
    QCOMPARE(succeeded, 10);
    QCOMPARE(requestsTo(rig.server, "POST", "/api/v1/auth/refresh").size(), size_t(1));
    QCOMPARE(rig.repository.lastRefreshOutcome(), brelmx::TokenRefreshOutcome::success);
    QCOMPARE(rig.secrets.values.value(QStringLiteral("auth_token")), *rig.repository.cachedAccessToken());
  }

  void a401IsCuredByOneRefreshAndARetryWithTheNewBearer() {
    Rig rig;
    // Copied now, because the refresh replaces the cached token and the first request is checked
    // against the old one.
    const QString before = *rig.repository.cachedAccessToken();
    rig.script401(1);
    const Fetch out = rig.profile();
    QCOMPARE(out.error, QString());
    QCOMPARE(requestsTo(rig.server, "POST", "/api/v1/auth/refresh").size(), size_t(1));
    const auto profiles = requestsTo(rig.server, "GET", "/api/v1/users/me");
    QCOMPARE(profiles.size(), size_t(2));
    QCOMPARE(header(profiles[0], QStringLiteral("Authorization")), "Bearer " + before.toStdString());
    QCOMPARE(header(profiles[1], QStringLiteral("Authorization")), "Bearer " + rig.repository.cachedAccessToken()->toStdString());
    QCOMPARE(rig.expiries, 0);
  }

  void aSecond401EndsTheSessionWithoutASecondRefresh() {
    Rig rig;
    // Two failures cover the first request and its retry: GET 401, one refresh, GET 401, then the
    // error.
    rig.script401(2);
    const Fetch out = rig.profile();
    QCOMPARE(out.error, QStringLiteral("AuthenticationException: Scripted failure"));
    QCOMPARE(requestsTo(rig.server, "POST", "/api/v1/auth/refresh").size(), size_t(1));
    QCOMPARE(requestsTo(rig.server, "GET", "/api/v1/users/me").size(), size_t(2));
    // Polled, so the callback may also run after the request's error has arrived.
    QTRY_COMPARE(rig.expiries, 1);
  }

  void aRefusedRefreshTokenIsDroppedAndTheAccessTokenKept() {
    Rig rig;
    rig.server.request("POST", "/__dev/fail",
                       Json{{"method", "POST"}, {"path", "/api/v1/auth/refresh"}, {"status", 401}}.dump(),
                       {{"Content-Type", "application/json"}});
    const QString access = *rig.repository.cachedAccessToken();
    int done = 0;
    int succeeded = 0;
    auto call = countSuccess(rig.repository, done, succeeded);
    QTRY_COMPARE_WITH_TIMEOUT(done, 1, 10000);
    // A refusal comes back as false, not as an exception, which would have kept done at 0.
    QCOMPARE(succeeded, 0);
    QCOMPARE(rig.repository.lastRefreshOutcome(), brelmx::TokenRefreshOutcome::authRejected);
    QVERIFY(!rig.repository.cachedRefreshToken());
    QVERIFY(!rig.secrets.values.contains(QStringLiteral("refresh_token")));
    QCOMPARE(rig.secrets.values.value(QStringLiteral("auth_token")), access);
  }
};

BRELM_QTEST_GUILESS_MAIN(TokenRefreshDevserverTest)

#include "token_refresh_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
