/*
 * Runs the auth repository and its REST client against a real dev server process, with the keyring
 * and the clock replaced by in-memory fakes. Each test builds its own rig, starts repository calls
 * as coroutines and spins the Qt event loop until they finish. It then checks three places: the
 * call's result or error text, what the keyring holds, and what the server logged as received.
 * Failures are scripted on the server before the call that should meet them, and timed waits move
 * on only when a test advances the clock.
 */
#include <QtTest>

#include <ctime>

#include "core/error/server_exception.h"
#include "demo_totp.h"
#include "data/api/rest/security_api.h"
#include "data/models/two_factor_required_exception.h"
#include "data/repositories/auth_repository.h"
#include "devserver_process.h"
#include "fake_failover.h"
#include "manual_clock.h"
#include "memory_secret_store.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmvpn::devtest::DevserverProcess;
using Json = nlohmann::json;

namespace {

using brelmx::testing::kDemoTotpSecret;

// Matches the whole path, so callers include the "/api/v1" prefix. Log order is kept, which lets a
// test treat index 0 as the first attempt, and earlier calls of the same test stay counted.
std::vector<Json> requestsTo(const DevserverProcess& server, const std::string& path) {
  std::vector<Json> found;
  for (const Json& entry : server.requests()) {
    if (entry.at("path") == path) found.push_back(entry);
  }
  return found;
}

// Runs a task to its end and keeps its result or the name of what it threw.
template <typename T>
struct Outcome {
  // Set last, so once it is true the value and the error are final.
  bool done = false;
  // Stays empty if the task threw or never finished. Tests compare the error first, because a
  // failed QCOMPARE leaves the slot before the value is dereferenced.
  std::optional<T> value;
  QString error;
};

// Turns an exception into text, so a failed call can be compared like a result. The task is taken
// by value and lives in the coroutine frame; `out` is a reference and has to outlive the
// coroutine.
template <typename T>
QCoro::Task<void> capture(QCoro::Task<T> task, Outcome<T>& out) {
  try {
    out.value = co_await std::move(task);
  } catch (const brelmx::TwoFactorRequiredException& e) {
    out.error = QStringLiteral("TwoFactorRequiredException: ") + e.toString();
  } catch (const brelmx::ServerException& e) {
    out.error = QStringLiteral("ServerException: ") + e.message();
  } catch (const std::exception& e) {
    // The fallback adds no type prefix. That is how a bare "Scripted failure" in an expectation
    // says that the error was not a ServerException.
    out.error = QString::fromUtf8(e.what());
  }
  out.done = true;
}

std::string currentCode() { return brelmx::testing::currentDemoTotp().toStdString(); }

}  // namespace

class AuthRepositoryDevserverTest : public QObject {
  Q_OBJECT

 private:
  // Member order matters: failover and client read server.port() in their initialisers, and the
  // repository is built from client, keyring and clock, so each must be declared after what it
  // uses.
  struct Rig {
    explicit Rig(std::vector<std::string> args = {}) : server(DevserverProcess::Options{false, std::move(args), {}}) {}

    DevserverProcess server;
    brelmx::testing::FakeFailover failover{QStringLiteral("127.0.0.1:%1").arg(server.port())};
    brelmx::testing::MemorySecretStore keyring;
    // Stands still unless a test advances it, so a pending retry delay never elapses by itself.
    brelmx::testing::ManualClock clock;
    brelmx::RestApiClient client{failover, keyring, QStringLiteral("http://127.0.0.1:%1").arg(server.port())};
    brelmx::AuthRepository repository{client, keyring, clock};

    template <typename T>
    Outcome<T> run(QCoro::Task<T> task) {
      // The coroutine starts at once and runs to its first suspension; qWaitFor then turns the
      // event loop for up to 10 seconds. A call that waits on the manual clock cannot finish here
      // and ends as "no answer", so tests of delays use capture() directly.
      Outcome<T> out;
      auto runner = capture(std::move(task), out);
      if (!QTest::qWaitFor([&] { return out.done; }, 10000)) out.error = QStringLiteral("no answer");
      return out;
    }
    // Scripts the next `count` answers for one path. The prefix is added here, so "/auth/login" is
    // passed, unlike in requestsTo().
    void fail(const std::string& path, int status, int count) {
      server.request("POST", "/__dev/fail", Json{{"path", "/api/v1" + path}, {"status", status}, {"count", count}}.dump(),
                     {{"Content-Type", "application/json"}});
    }
    // A missing key reads as an empty string, so tests for absence ask keyring.values.contains()
    // instead.
    QString stored(const char* key) const { return keyring.values.value(QString::fromLatin1(key)); }
  };

 private slots:
  void passwordSignInStoresTheSession() {
    Rig rig;
    // Spaces and capitals are deliberate: the stored address below must come out trimmed and in
    // lower case.
    const auto out = rig.run(rig.repository.login(QStringLiteral("  Demo@Brelm.TEST "), QStringLiteral("demo-password")));
    QCOMPARE(out.error, QString());
    QCOMPARE(out.value->user.email, QStringLiteral("demo@brelm.test"));
    QCOMPARE(rig.stored("auth_token"), out.value->accessToken);
    QCOMPARE(rig.stored("refresh_token"), *rig.repository.cachedRefreshToken());
    QCOMPARE(rig.stored("last_logged_in_email"), QStringLiteral("demo@brelm.test"));
    QCOMPARE(Json::parse(rig.stored("user_data").toStdString()).at("email"), "demo@brelm.test");

    // The next start restores it from the store alone.
    brelmx::AuthRepository next(rig.client, rig.keyring, rig.clock);
    const auto restored = rig.run(next.loadUser());
    // Two layers are unwrapped: the outcome's optional, then the optional user that loadUser()
    // yields, which is empty when there is no session.
    QCOMPARE(restored.value->value(), out.value->user);
    QCOMPARE(next.cachedAccessToken(), out.value->accessToken);
  }

  void twoFactorNeedsTheCodeAndDropsTheOldTokens() {
    Rig rig({"--demo-totp-secret", kDemoTotpSecret});
    // Seeded straight into the store, so their absence after the first login proves that the
    // attempt removed them.
    rig.keyring.values.insert(QStringLiteral("auth_token"), QStringLiteral("old-access"));
    rig.keyring.values.insert(QStringLiteral("refresh_token"), QStringLiteral("old-refresh"));
    const auto first = rig.run(rig.repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password")));
    QCOMPARE(first.error, QStringLiteral("TwoFactorRequiredException: Two-factor authentication required"));
    QVERIFY(!rig.keyring.values.contains(QStringLiteral("auth_token")));
    QVERIFY(!rig.keyring.values.contains(QStringLiteral("refresh_token")));

    // Kept in a variable because the code changes with time; computing it again for the comparison
    // below could give a different one.
    const std::string code = currentCode();
    const auto second = rig.run(
        rig.repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password"), QString::fromStdString(code)));
    QCOMPARE(second.error, QString());
    const auto logins = requestsTo(rig.server, "/api/v1/auth/login");
    QCOMPARE(logins.size(), size_t(2));
    // The log keeps bodies as text, hence the second parse. The first attempt must leave the field
    // out altogether, not send it empty.
    QVERIFY(!Json::parse(logins[0].at("body").get<std::string>()).contains("totp_code"));
    QCOMPARE(Json::parse(logins[1].at("body").get<std::string>()).at("totp_code"), code);
  }

  void aServerFailureIsRetriedOnceASecondLater() {
    Rig rig;
    // Two failures cover the first attempt and its single retry, so the second 502 is what the
    // caller sees.
    rig.fail("/auth/login", 502, 2);
    Outcome<brelmx::AuthResponse> out;
    auto runner = capture(rig.repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password")), out);
    // An active timer shows that the first answer has arrived and the retry is scheduled.
    // Advancing earlier would move the clock before there was anything to fire.
    QTRY_COMPARE(rig.clock.activeTimers(), 1);
    QCOMPARE(requestsTo(rig.server, "/api/v1/auth/login").size(), size_t(1));
    // 999 ms must not trigger the retry and 1 ms more must, which pins the delay to exactly 1000
    // ms. The real 100 ms wait gives a premature request time to reach the log.
    rig.clock.advance(std::chrono::milliseconds(999));
    QTest::qWait(100);
    QCOMPARE(requestsTo(rig.server, "/api/v1/auth/login").size(), size_t(1));
    rig.clock.advance(std::chrono::milliseconds(1));
    QTRY_VERIFY(out.done);
    QCOMPARE(out.error, QStringLiteral("ServerException: Scripted failure"));
    QCOMPARE(requestsTo(rig.server, "/api/v1/auth/login").size(), size_t(2));

    // 500 and then tokens: the retry's answer is used.
    rig.fail("/auth/login", 500, 1);
    Outcome<brelmx::AuthResponse> retried;
    auto again = capture(rig.repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password")), retried);
    QTRY_COMPARE(rig.clock.activeTimers(), 1);
    // The log is cumulative: two logins from the first half plus this first attempt make three.
    QCOMPARE(requestsTo(rig.server, "/api/v1/auth/login").size(), size_t(3));
    rig.clock.advance(std::chrono::seconds(1));
    QTRY_VERIFY(retried.done);
    QCOMPARE(retried.error, QString());
    QCOMPARE(rig.stored("auth_token"), retried.value->accessToken);
  }

  // A 401 whose refresh the backend fails: the call reports the server's fault, not the
  // network, and the session stays; a refused refresh still counts as a refusal.
  void aRefreshFailingOnTheServerIsNoNetworkError_data() {
    QTest::addColumn<int>("refreshStatus");
    QTest::addColumn<QString>("error");
    // The enum travels as an int, which QFETCH can read without a metatype declaration.
    QTest::addColumn<int>("outcome");
    QTest::newRow("500") << 500 << "ServerException: Token refresh failed on the server"
                         << int(brelmx::TokenRefreshOutcome::unknown);
    QTest::newRow("503") << 503 << "ServerException: Token refresh failed on the server"
                         << int(brelmx::TokenRefreshOutcome::unknown);
    QTest::newRow("refused") << 401 << "Scripted failure" << int(brelmx::TokenRefreshOutcome::authRejected);
  }
  void aRefreshFailingOnTheServerIsNoNetworkError() {
    QFETCH(int, refreshStatus);
    QFETCH(QString, error);
    QFETCH(int, outcome);
    Rig rig;
    const auto signedIn = rig.run(rig.repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password")));
    QCOMPARE(signedIn.error, QString());
    // The single 401 makes fetchUser() try a refresh, and that refresh meets the status scripted
    // next. Both are set after the login so that it stays unaffected.
    rig.fail("/users/me", 401, 1);
    rig.fail("/auth/refresh", refreshStatus, 1);
    QCOMPARE(rig.run(rig.repository.fetchUser()).error, error);
    QCOMPARE(int(rig.repository.lastRefreshOutcome()), outcome);
    // Holds for the refused row too: the access token is still cached after this call.
    QCOMPARE(rig.repository.getCachedToken(), signedIn.value->accessToken);
  }

  void aRefreshNeverWritesAfterANewSession() {
    Rig rig;
    rig.run(rig.repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password")));
    Outcome<bool> refresh;
    // Runs only until the request is waiting. The event loop does not turn before storeTokens() is
    // called, so the refresh answer is handled after the new session has begun.
    auto runner = capture(rig.repository.refreshToken(), refresh);
    // The refresh waits for its answer; meanwhile another session is signed in.
    auto other = rig.repository.storeTokens(QStringLiteral("other-access"), QStringLiteral("other-refresh"));
    QTRY_VERIFY(refresh.done);
    // A superseded refresh ends normally with false; it does not throw.
    QCOMPARE(refresh.value, false);
    QCOMPARE(rig.repository.cachedAccessToken(), QStringLiteral("other-access"));
    QCOMPARE(rig.stored("auth_token"), QStringLiteral("other-access"));
    QCOMPARE(rig.stored("refresh_token"), QStringLiteral("other-refresh"));
    // Shows that the request really went out, so false came from discarding its answer.
    QCOMPARE(requestsTo(rig.server, "/api/v1/auth/refresh").size(), size_t(1));
  }

  void rememberMeOffKeepsTheSessionInMemoryOnly() {
    Rig rig;
    rig.repository.setRememberMe(false);
    const auto out = rig.run(rig.repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password")));
    QCOMPARE(out.error, QString());
    for (const char* key : {"auth_token", "refresh_token", "user_data"}) {
      QVERIFY2(!rig.keyring.values.contains(QString::fromLatin1(key)), key);
    }
    QCOMPARE(rig.stored("last_logged_in_email"), QStringLiteral("demo@brelm.test"));
    QCOMPARE(rig.run(rig.repository.loadUser()).value->value().email, QStringLiteral("demo@brelm.test"));
    // A refresh in this run still works from memory.
    QCOMPARE(rig.run(rig.repository.refreshToken()).value, true);
    // The refreshed token must not slip into the keyring either.
    QVERIFY(!rig.keyring.values.contains(QStringLiteral("auth_token")));

    brelmx::AuthRepository nextRun(rig.client, rig.keyring, rig.clock);
    const auto nothing = rig.run(nextRun.loadUser());
    // Loading succeeds but finds no user, which differs from a load that threw.
    QVERIFY(nothing.value && !nothing.value->has_value());
  }

  // With "Remember me" off the keyring holds no token, yet every call carries the session's:
  // none costs a 401 and a refresh, and the calls under "/auth/", which never refresh, pass.
  void rememberMeOffSessionAuthorisesEveryCall() {
    Rig rig;
    rig.repository.setRememberMe(false);
    const auto out = rig.run(rig.repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password")));
    QCOMPARE(out.error, QString());
    // One value fits all calls below, because no refresh replaces the token in between.
    const std::string bearer = "Bearer " + out.value->accessToken.toStdString();

    QCOMPARE(rig.run(rig.repository.fetchUser()).error, QString());
    // Built on the client alone, so the token must reach the request without going through a
    // repository method.
    brelmx::SecurityApi security(rig.client);
    const auto changed =
        rig.run(security.changePassword(QStringLiteral("demo-password"), QStringLiteral("changed-password-1")));
    QCOMPARE(changed.error, QString());
    QCOMPARE(rig.run(brelmx::testing::asBool(rig.repository.logout())).error, QString());

    for (const char* path : {"/api/v1/users/me", "/api/v1/auth/change-password", "/api/v1/auth/logout"}) {
      const auto sent = requestsTo(rig.server, path);
      // Without this check an empty list would skip the loop and pass.
      QVERIFY2(!sent.empty(), path);
      for (const Json& request : sent) {
        std::string authorization;  // header names as the client wrote them
        for (const auto& [name, value] : request.at("headers").items()) {
          // Header names are case-insensitive, so they are lowered before comparing. If none
          // matches, the string stays empty and the comparison fails.
          if (QByteArray::fromStdString(name).toLower() == "authorization") authorization = value.get<std::string>();
        }
        QCOMPARE(authorization, bearer);
      }
    }
    QVERIFY(requestsTo(rig.server, "/api/v1/auth/refresh").empty());
    // The backend took the new password and the sign-out revoked the refresh token.
    QCOMPARE(rig.run(rig.repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("changed-password-1"))).error,
             QString());
  }

  void magicLinkWithAReferralCode() {
    Rig rig;
    rig.keyring.values.insert(QStringLiteral("auth_token"), QStringLiteral("old-access"));
    const auto sent = rig.run(rig.repository.requestMagicLink(QStringLiteral("New@Brelm.test"), QStringLiteral("FRIEND7")));
    QCOMPARE(sent.error, QString());
    QVERIFY(sent.value->isNewUser);
    QVERIFY(!rig.keyring.values.contains(QStringLiteral("auth_token")));
    const Json body = Json::parse(requestsTo(rig.server, "/api/v1/auth/magic-link/request").at(0).at("body").get<std::string>());
    // Compares the whole object, so an extra field fails as well as a missing one, and the address
    // must be sent in lower case.
    QCOMPARE(body, (Json{{"email", "new@brelm.test"}, {"source", "mobile"}, {"allow_registration", true},
                         {"terms_accepted", true}, {"referral_code", "FRIEND7"}}));

    // The dev endpoint hands over the code that a user would get by mail; the last entry is taken.
    const Json codes = rig.server.request("GET", "/__dev/magic-codes?email=new@brelm.test").json();
    const std::string code = codes.at("data").back().at("code").get<std::string>();
    const auto signedIn = rig.run(rig.repository.verifyMagicLogin(QStringLiteral("new@brelm.test"), QString::fromStdString(code)));
    QCOMPARE(signedIn.error, QString());
    QCOMPARE(signedIn.value->user.email, QStringLiteral("new@brelm.test"));
    QCOMPARE(rig.stored("last_logged_in_email"), QStringLiteral("new@brelm.test"));
  }

  void logoutWithTheBackendDownStillForgetsTheSession() {
    Rig rig;
    rig.run(rig.repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password")));
    // The 503 must neither surface as an error nor leave the call waiting for a clock that nobody
    // advances.
    rig.fail("/auth/logout", 503, 1);
    const auto out = rig.run(brelmx::testing::asBool(rig.repository.logout()));
    QCOMPARE(out.error, QString());
    for (const char* key : {"auth_token", "refresh_token", "user_data"}) {
      QVERIFY2(!rig.keyring.values.contains(QString::fromLatin1(key)), key);
    }
    QCOMPARE(rig.stored("last_logged_in_email"), QStringLiteral("demo@brelm.test"));
    // The in-memory copy has to go as well, since a session can live there without the keyring.
    QVERIFY(!rig.repository.cachedAccessToken());
  }
};

BRELM_QTEST_GUILESS_MAIN(AuthRepositoryDevserverTest)

#include "auth_repository_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
