/*
 * Drives the client's sign-in code against real devserver processes and checks three things
 * afterwards: the provider's visible state, the tokens in the keyring and the requests the server
 * logged. A Rig wires the parts in the order they depend on each other, from server through REST
 * client, repository and token service to the provider. A restarted program is played by a second
 * repository, token service and provider over the same keyring. The second-factor window runs on a
 * manual clock, while work that goes on in the background is awaited in real time. The device
 * facts are static state, set once before the tests and reset after them.
 */
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

#include "core/error/auth_error_code.h"
#include "core/error/server_exception.h"
#include "core/services/client_metadata_service.h"
#include "core/services/token_service.h"
#include "demo_totp.h"
#include "data/repositories/auth_repository.h"
#include "data/services/pkce_pair.h"
#include "devserver_process.h"
#include "fake_failover.h"
#include "manual_clock.h"
#include "memory_secret_store.h"
#include "task_runner.h"
#include "scripted_browser.h"
#include "presentation/navigation/navigator_key.h"
#include "presentation/providers/auth_provider.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmvpn::devtest::DevserverProcess;
using brelmx::AuthProvider;
using Status = brelmx::AuthProvider::AuthStatus;
using Json = nlohmann::json;

namespace {

using brelmx::testing::currentDemoTotp;
using brelmx::testing::ScriptedBrowser;
using brelmx::testing::kDemoTotpSecret;

// The old item is removed first because addQueryItem appends: without that, state=abc would become
// state=abc&state=forged. The URL is taken by value, so the caller's copy stays as it was.
QUrl withQueryItem(QUrl url, const QString& name, const QString& value) {
  QUrlQuery query(url);
  query.removeAllQueryItems(name);
  query.addQueryItem(name, value);
  url.setQuery(query);
  return url;
}

}  // namespace

class AuthProviderDevserverTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_machine;
  // The id the backend is expected to receive, worked out in initTestCase from the same machine id
  // and key the client is given.
  std::string m_deviceId;

 private:
  struct Rig {
    // The members below are initialised before this body runs, so the server already has its port
    // here.
    explicit Rig(std::vector<std::string> args = {}) : server(DevserverProcess::Options{false, std::move(args), {}}) {
      brelmx::OAuthRequest google = brelmx::SocialAuthService::googleRequest();
      // Points the Google sign-in at the devserver, which plays the identity provider as well as
      // the backend.
      google.issuer = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
      google.clientId = QString::fromLatin1(brelmx::testing::kTestGoogleClientId);
      repository.socialAuth().setOAuthRequest(google);
      // The opener holds this Rig's address, so a Rig must not be copied or moved once it is
      // built.
      repository.socialAuth().oauthFlow().setBrowserOpener([this](const QUrl& url) { return browser.open(url); });
      key.attach(&navigator);
      // Gives the navigator a known starting route. Tests that expect no move to the login page
      // compare against it.
      navigator.pushNamed(QStringLiteral("/home"));
    }

    // The order of these members matters. The failover and the client read the server's port while
    // they are being initialised, and each later part takes references to earlier ones.
    // Destruction runs the other way, so the provider goes before the repository and the server
    // goes last.
    DevserverProcess server;
    brelmx::testing::FakeFailover failover{QStringLiteral("127.0.0.1:%1").arg(server.port())};
    brelmx::testing::MemorySecretStore keyring;
    brelmx::testing::ManualClock clock;
    brelmx::RestApiClient client{failover, keyring, QStringLiteral("http://127.0.0.1:%1").arg(server.port()), clock};
    brelmx::AuthRepository repository{client, keyring, clock};
    brelmx::TokenService tokens{repository, clock};
    brelmx::AppNavigator navigator;
    brelmx::NavigatorKey key;
    AuthProvider provider{repository, tokens, key, clock};
    ScriptedBrowser browser;

    // Drives a coroutine to its end and hands back its result, so that a test can be written as
    // plain sequential code.
    template <typename T>
    T run(QCoro::Task<T> task) {
      return brelmx::testing::runToEnd(std::move(task));
    }
    // The program started again over the same keyring: a token store, lifecycle and sign-in state of its own.
    struct Restart {
      // Client, keyring, clock and navigator key are the Rig's. The tokens an earlier sign-in
      // stored are therefore there for initialize() to find, while anything held only in memory is
      // not. The Rig has to outlive it.
      explicit Restart(Rig& rig)
          : repository(rig.client, rig.keyring, rig.clock), tokens(repository, rig.clock),
            provider(repository, tokens, rig.key, rig.clock) {}
      brelmx::AuthRepository repository;
      brelmx::TokenService tokens;
      AuthProvider provider;
    };
    // Makes the devserver answer one matching request with the given status. The path is written
    // without its prefix: fail("GET", "/users/me", 401) applies to /api/v1/users/me. It has to be
    // set up before the call it is meant for.
    void fail(const std::string& method, const std::string& path, int status) {
      server.request("POST", "/__dev/fail",
                     Json{{"method", method}, {"path", "/api/v1" + path}, {"status", status}, {"count", 1}}.dump(),
                     {{"Content-Type", "application/json"}});
    }
    // The body of the last request to `path` ("/api/v1/..."); null when none was sent.
    Json lastBody(const std::string& path) const {
      // Each match overwrites the one before, which leaves the last. Each matching body is parsed
      // on the way, and one that is not JSON throws, so this is for endpoints that are sent JSON.
      Json body;
      for (const Json& entry : server.requests()) {
        if (entry.at("path") == path) body = Json::parse(entry.at("body").get<std::string>());
      }
      return body;
    }
    // Takes the full path with /api/v1, unlike fail(). The comparison adds 1 for an entry where
    // both method and path match and 0 otherwise.
    int count(const std::string& method, const std::string& path) const {
      int n = 0;
      for (const Json& entry : server.requests()) n += entry.at("method") == method && entry.at("path") == path;
      return n;
    }
  };

 private slots:
  // Device facts from a machine id of the test's own, so the keyed id is known.
  void initTestCase() {
    QVERIFY(m_machine.isValid());
    QFile id(m_machine.filePath(QStringLiteral("machine-id")));
    QVERIFY(id.open(QIODevice::WriteOnly));
    // The file ends in a newline but the expected hash below is taken without it, so the client
    // has to trim what it reads for the ids to agree.
    id.write("0f1e2d3c4b5a69788796a5b4c3d2e1f0\n");
    id.close();
    brelmx::ClientMetadataService::Sources sources;
    sources.machineIdPath = id.fileName();
    sources.deviceIdKey = QStringLiteral("device-facts-test-key");
    // Has to come before any sign-in, since the setting is static and each Rig in this class
    // relies on it.
    brelmx::ClientMetadataService::setSourcesForTesting(sources);
    brelmx::ClientMetadataService::updateFcmToken(QStringLiteral("push-token-1"));
    m_deviceId = brelmx::ClientMetadataService::hashDeviceId(QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f0"),
                                                             sources.deviceIdKey)
                     .toStdString();
  }
  // The sources and the push token are static and would otherwise stay in force after this class
  // is done.
  void cleanupTestCase() { brelmx::ClientMetadataService::resetForTesting(); }

  // Every sign-in path tells the backend which device signs in; the backend keeps the device
  // and marks it as the current one for the session's token.
  void everySignInSendsTheDeviceFacts_data() {
    // The path does two jobs: it picks the branch in the test and names the logged request whose
    // body is examined.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("platform");  // as sent: the Google exchange and direct QR send it unchanged
    // True only for the password sign-in. For the other paths the test requires client_metadata to
    // be absent.
    QTest::addColumn<bool>("metadata");
    QTest::newRow("password") << "/auth/login" << "linux" << true;
    QTest::newRow("magic code") << "/auth/magic-link/verify" << "linux" << false;
    QTest::newRow("Google") << "/auth/oauth/login" << "LINUX" << false;
    QTest::newRow("direct QR") << "/qr-login/validate-direct" << "LINUX" << false;
  }
  void everySignInSendsTheDeviceFacts() {
    QFETCH(QString, path);
    QFETCH(QString, platform);
    QFETCH(bool, metadata);
    Rig rig;
    bool signedIn = false;
    if (path == QLatin1String("/auth/login")) {
      signedIn = rig.run(rig.provider.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password")));
    } else if (path == QLatin1String("/auth/magic-link/verify")) {
      QVERIFY(rig.run(rig.provider.requestMagicLink(QStringLiteral("demo@brelm.test"))));
      // Stands in for reading the mail: the devserver lists the codes it has issued for the
      // address, and back() takes the last in the list.
      const Json codes = rig.server.request("GET", "/__dev/magic-codes?email=demo@brelm.test").json();
      signedIn = rig.run(rig.provider.verifyMagicLoginFromDeepLink(
          QString::fromStdString(codes.at("data").back().at("code").get<std::string>())));
    } else if (path == QLatin1String("/auth/oauth/login")) {
      signedIn = rig.run(rig.provider.signInWithGoogle());
    } else {
      // The devserver issues the session for the demo account, and the client then only has to
      // present its id.
      const Json issued =
          rig.server.request("POST", "/__dev/qr-direct", Json{{"email", "demo@brelm.test"}}.dump()).json();
      signedIn = rig.run(rig.provider.validateDirectQrLogin(QString::fromStdString(issued.at("session_id").get<std::string>())));
    }
    QVERIFY(signedIn);

    const Json body = rig.lastBody("/api/v1" + path.toStdString());
    // value() with a default turns a missing field into an empty string, so the comparison fails
    // with a message instead of throwing.
    QCOMPARE(body.value("device_id", ""), m_deviceId);
    QCOMPARE(body.value("platform", ""), platform.toStdString());
    QCOMPARE(body.value("fcm_token", ""), "push-token-1");
    QCOMPARE(body.contains("client_metadata"), metadata);
    // The nested object spells the key deviceId while the top level uses device_id, and both have
    // to carry the same id.
    if (metadata) QCOMPARE(body.at("client_metadata").value("deviceId", ""), m_deviceId);

    // Dereferencing the token relies on the sign-in having been verified above. The list is asked
    // for with this session's own token because is_current is judged by the token that asks.
    const std::string bearer = "Bearer " + rig.repository.getCachedToken()->toStdString();
    const Json devices = rig.server.request("GET", "/api/v1/users/me/devices", {}, {{"Authorization", bearer}}).json();
    // Each Rig has a new server, so exactly one device can be known after one sign-in.
    QCOMPARE(devices.at("data").size(), size_t(1));
    const Json& device = devices.at("data").at(0);
    QCOMPARE(device.at("device_id"), m_deviceId);
    QCOMPARE(device.at("platform"), platform.toStdString());
    QCOMPARE(device.at("is_current"), true);
    QCOMPARE(device.at("has_push_token"), true);
  }

  // A restored session registers this device once more, with the app's version.
  void aRestoredSessionRegistersTheDevice() {
    Rig rig;
    QVERIFY(rig.run(rig.provider.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password"))));
    // The first provider stays alive beside the restarted one. The password sign-in sends its
    // facts in the login body and not to the devices endpoint, so the single POST counted below is
    // the restored session's.
    Rig::Restart next(rig);
    rig.run(next.provider.initialize());
    // The registration may still be under way when initialize() has ended, so the request log is
    // polled before the body is read.
    QVERIFY(QTest::qWaitFor([&] { return rig.count("POST", "/api/v1/users/me/devices") == 1; }, 5000));
    const Json body = rig.lastBody("/api/v1/users/me/devices");
    QCOMPARE(body.at("device_id"), m_deviceId);
    QCOMPARE(body.at("platform"), "linux");
    QCOMPARE(body.at("fcm_token"), "push-token-1");
    QVERIFY(!body.at("app_version").get<std::string>().empty());
  }

  // A restarted program that ends while its device registration and account read wait: both end
  // with their repository. Without that the late answers went through the freed repository (the
  // account read crashed the GCC build; the registration's log line showed under the sanitizer).
  void aRegistrationEndsWithItsRepository() {
    Rig rig;
    QVERIFY(rig.run(rig.provider.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password"))));
    // Held by pointer so that the test can end the restarted program at a chosen moment, while the
    // Rig and its client live on.
    auto next = std::make_unique<Rig::Restart>(rig);
    rig.run(next->provider.initialize());
    // Destroyed without waiting for the background requests, so their answers would arrive after
    // the objects are gone.
    next.reset();
    QTest::qWait(1000);  // the registration's answer, if it was sent, is read meanwhile
    // Whether the request had gone out before the reset depends on timing, so 0 and 1 are both
    // right. What the test mainly shows is that the wait above passes without a late answer
    // touching the destroyed objects.
    QVERIFY(rig.count("POST", "/api/v1/users/me/devices") <= 1);
  }

  // The backend takes no device facts of the wrong shape.
  void malformedDeviceFactsAreRefused() {
    Rig rig;
    // Each row spoils one fact and leaves the rest acceptable, so a row that gets through points
    // to the check that let it.
    const Json rows[] = {
        {{"device_id", "../../etc"}},
        {{"device_id", std::string(129, 'a')}},
        {{"device_id", "dev-1"}, {"platform", std::string(65, 'x')}},
        {{"device_id", "dev-1"}, {"fcm_token", "line\nbreak"}},
        {{"device_id", "dev-1"}, {"client_metadata", "not an object"}},
    };
    for (const Json& facts : rows) {
      Json body = facts;
      // The credentials are right, so a 422 can only come from the facts and not from a refused
      // sign-in.
      body["email"] = "demo@brelm.test";
      body["password"] = "demo-password";
      const auto reply = rig.server.request("POST", "/api/v1/auth/login", body.dump(), {{"Content-Type", "application/json"}});
      QVERIFY2(reply.status == 422, facts.dump().c_str());
    }
  }

  void failuresBecomeMessageKeys() {
    struct Row {
      const char* text;
      const char* key;
    };
    // Several texts contain more than one hint and so fix which one wins. "Request timeout on
    // network" counts as a network failure although it says timeout, "Connection timeout" counts
    // as a timeout, and "HTTP 429 server error" as too many attempts rather than a server error.
    const Row rows[] = {
        {"Request timeout on network", "errorNetworkConnection"},
        {"HTTP 429 server error", "tooManyAttemptsPleaseWait"},
        {"Connection timeout", "errorRequestTimeout"},
        {"Invalid credentials", "errorInvalidCredentials"},
        {"Email already registered", "errorEmailExists"},
        {"Validation error: email", "errorInvalidInput"},
        {"401 Unauthorized", "errorSessionExpired"},
        {"Bad Gateway", "errorServerError"},
        {"Something odd", "errorGeneric"},
    };
    for (const Row& row : rows) {
      // A plain runtime_error carries no meaning in its type, so here only the text can decide.
      QCOMPARE(brelmx::messageKey(brelmx::authErrorCodeOf(std::runtime_error(row.text))), QString::fromLatin1(row.key));
    }
    // The type decides before the text.
    QVERIFY(brelmx::authErrorCodeOf(brelmx::ServerException(QStringLiteral("invalid credentials"))) ==
            brelmx::AuthErrorCode::serverError);
  }

  void secondFactorWindowLastsFiveMinutes() {
    // With a TOTP secret given to the server, the demo account needs a code besides its password.
    Rig rig({"--demo-totp-secret", kDemoTotpSecret});
    QCOMPARE(rig.provider.status(), Status::initial);
    // login() returns false here although nothing went wrong. The status tells the two apart:
    // requires2FA without an error means that a code is wanted.
    const bool first = rig.run(rig.provider.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password")));
    QVERIFY(!first);
    QCOMPARE(rig.provider.status(), Status::requires2FA);
    QCOMPARE(rig.provider.error(), std::nullopt);
    QVERIFY(!rig.provider.isLoading());

    // A refused code signs out but leaves the window running.
    const bool wrong = rig.run(rig.provider.login(QStringLiteral("demo@brelm.test"), QStringLiteral("wrong-password"),
                                                  QStringLiteral("000000")));
    QVERIFY(!wrong);
    QCOMPARE(rig.provider.status(), Status::unauthenticated);
    QCOMPARE(rig.provider.error(), QStringLiteral("errorInvalidCredentials"));
    QVERIFY(rig.provider.isTwoFactorTimerRunning());

    // 299 seconds leave one to go, and the next advance reaches 300, which is five minutes. Had
    // the refused attempt started the window again, the timer might not end exactly here. The
    // manual clock moves only through advance(), so the test does not wait.
    rig.clock.advance(std::chrono::seconds(299));
    QVERIFY(rig.provider.isTwoFactorTimerRunning());
    rig.clock.advance(std::chrono::seconds(1));
    QVERIFY(!rig.provider.isTwoFactorTimerRunning());
    QCOMPARE(rig.provider.status(), Status::unauthenticated);
    // The end of the window also clears the errorInvalidCredentials left by the refused code.
    QCOMPARE(rig.provider.error(), std::nullopt);

    // The window has run out, so the password step is repeated to open a new one. The call with
    // the code sends email and password again as well.
    const bool again = rig.run(rig.provider.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password")));
    QVERIFY(!again);
    const bool signedIn = rig.run(
        rig.provider.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password"), currentDemoTotp()));
    QVERIFY(signedIn);
    QCOMPARE(rig.provider.status(), Status::authenticated);
    QVERIFY(rig.provider.isAuthenticated());
    QCOMPARE(rig.provider.user()->email, QStringLiteral("demo@brelm.test"));
    // A completed sign-in stops the window's timer and schedules the token refresh.
    QVERIFY(!rig.provider.isTwoFactorTimerRunning());
    QVERIFY(rig.tokens.isRefreshScheduled());
  }

  void expiredSessionGoesToLoginOnce() {
    Rig rig;
    QVERIFY(rig.run(rig.provider.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password"))));
    // Created after the sign-in so that only route changes from here on are counted.
    QSignalSpy moves(&rig.navigator, &brelmx::AppNavigator::routesChanged);
    // Repeated calls within one turn of the event loop must end in one move to the login page and
    // not three.
    for (int i = 0; i < 3; ++i) rig.provider.handleSessionExpired();
    QCOMPARE(rig.provider.status(), Status::unauthenticated);
    QCOMPARE(rig.provider.error(), QStringLiteral("errorSessionExpired"));
    QVERIFY(!rig.tokens.isRefreshScheduled());
    QCOMPARE(moves.count(), 0);  // not inside the current turn
    QVERIFY(QTest::qWaitFor([&] { return moves.count() > 0; }, 5000));
    // Leaves time for a second queued move to show itself before the count is checked.
    QTest::qWait(50);
    QCOMPARE(moves.count(), 1);
    // The whole route stack is compared: /home has to be gone, so that going back does not lead
    // into the ended session.
    QCOMPARE(rig.navigator.routes(), QStringList{QStringLiteral("/login")});
    // The stored tokens stay for the next start.
    QVERIFY(!rig.keyring.values.value(QStringLiteral("auth_token")).isEmpty());

    // Without a navigator shown the state changes and nothing moves.
    rig.key.attach(nullptr);
    // The navigator still works when used directly, only the key no longer leads to it. This push
    // emits routesChanged itself, which is why the spy is cleared after it.
    rig.navigator.pushNamed(QStringLiteral("/home"));
    moves.clear();
    rig.provider.handleSessionExpired();
    QTest::qWait(50);
    QCOMPARE(moves.count(), 0);
  }

  void restoredSessionIsEndedByRefusedBackgroundRefresh() {
    Rig rig;
    QVERIFY(rig.run(rig.provider.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password"))));
    brelmx::AuthRepository nextStart(rig.client, rig.keyring, rig.clock);
    brelmx::TokenService nextTokens(nextStart, rig.clock);
    AuthProvider restored(nextStart, nextTokens, rig.key, rig.clock);
    // Both refusals have to be in place before initialize(), which starts the background read.
    // With the refresh refused as well, the session has no way to get a valid token.
    rig.fail("GET", "/users/me", 401);
    rig.fail("POST", "/auth/refresh", 401);
    rig.run(restored.initialize());
    // The stored session is trusted first, so the user is shown as signed in before the backend
    // has agreed. The email can come only from storage, since the account read is refused.
    QCOMPARE(restored.status(), Status::authenticated);
    QCOMPARE(restored.user()->email, QStringLiteral("demo@brelm.test"));
    // The refusal arrives in the background, so the change of status is polled for. The move to
    // the login page follows it and is awaited separately.
    QVERIFY(QTest::qWaitFor([&] { return restored.status() == Status::unauthenticated; }, 10000));
    QCOMPARE(restored.error(), QStringLiteral("errorSessionExpired"));
    QVERIFY(QTest::qWaitFor([&] { return rig.navigator.currentRoute() == QStringLiteral("/login"); }, 5000));
  }

  // The restored session's account read is refused only after the user signed in afresh:
  // the refusal belongs to the old session and leaves the new one alone.
  void aBackgroundRefreshOvertakenBySignInLeavesTheNewSession() {
    Rig rig;
    QVERIFY(rig.run(rig.provider.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password"))));
    Rig::Restart next(rig);
    brelmx::AuthRepository& nextStart = next.repository;
    AuthProvider& restored = next.provider;
    // Sent directly because fail() has no delay. The refusal is held for 1500 ms, which leaves
    // room to sign in again before it arrives.
    rig.server.request("POST", "/__dev/fail",
                       Json{{"method", "GET"}, {"path", "/api/v1/users/me"}, {"status", 403}, {"count", 1}, {"delay_ms", 1500}}
                           .dump(),
                       {{"Content-Type", "application/json"}});
    rig.run(restored.initialize());
    // Waits until the old session's read has reached the server. Signing in earlier could let the
    // new session's read take the single refusal instead.
    QVERIFY(QTest::qWaitFor([&] { return rig.count("GET", "/api/v1/users/me") == 1; }, 5000));
    QVERIFY(rig.run(restored.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password"))));
    const std::optional<QString> newToken = nextStart.getCachedToken();
    // Longer than the 1500 ms delay, so the late refusal has been delivered by the time the state
    // is checked.
    QTest::qWait(2500);
    QCOMPARE(restored.status(), Status::authenticated);
    QCOMPARE(restored.error(), std::nullopt);
    // The old session's refusal must not have removed or replaced the new session's token.
    QCOMPARE(nextStart.getCachedToken(), newToken);
    QCOMPARE(rig.navigator.currentRoute(), QStringLiteral("/home"));
  }

  void restoredSessionSurvivesAnOfflineRefresh() {
    Rig rig;
    QVERIFY(rig.run(rig.provider.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password"))));
    // An address with no backend behind it, so requests fail to connect. The keyring is the Rig's,
    // so the stored session is still found.
    brelmx::testing::FakeFailover offline(QStringLiteral("127.0.0.1:1"));
    brelmx::RestApiClient unreachable(offline, rig.keyring, QStringLiteral("http://127.0.0.1:1"), rig.clock);
    brelmx::AuthRepository nextStart(unreachable, rig.keyring, rig.clock);
    brelmx::TokenService nextTokens(nextStart, rig.clock);
    AuthProvider restored(nextStart, nextTokens, rig.key, rig.clock);
    rig.run(restored.initialize());
    QCOMPARE(restored.status(), Status::authenticated);
    // Time for the background read to fail. A backend that can't be reached is no refusal, so the
    // session stays.
    QTest::qWait(300);
    QCOMPARE(restored.status(), Status::authenticated);
    QCOMPARE(restored.error(), std::nullopt);
    QCOMPARE(rig.navigator.currentRoute(), QStringLiteral("/home"));
  }

  void logoutWithBackendDownStillSignsOut() {
    Rig rig;
    QVERIFY(rig.run(rig.provider.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password"))));
    // The server's failure must neither keep the user signed in nor appear as an error, because
    // the local state is cleared regardless.
    rig.fail("POST", "/auth/logout", 503);
    rig.run(rig.provider.logout());
    QCOMPARE(rig.provider.status(), Status::unauthenticated);
    QCOMPARE(rig.provider.error(), std::nullopt);
    QCOMPARE(rig.provider.user(), std::nullopt);
  }

  void googleSignInThroughTheLoopbackProvider() {
    Rig rig;
    // A request to the listener with another state is refused and does not end the wait.
    rig.browser.rewriteRedirect = [&rig](QUrl location) {
      // The forged visit goes to the listener first, and the true location is then returned for
      // the browser to follow. The listener has to answer the first with 400 and go on waiting for
      // the second.
      rig.browser.visit(withQueryItem(location, QStringLiteral("state"), QStringLiteral("forged")));
      return location;
    };
    const bool signedIn = rig.run(rig.provider.signInWithGoogle());
    QCOMPARE(rig.provider.error(), std::nullopt);
    QVERIFY(signedIn);
    QCOMPARE(rig.provider.status(), Status::authenticated);
    QCOMPARE(rig.provider.user()->email, QStringLiteral("demo@brelm.test"));
    // One exchange in total: the forged redirect must not have led to a request of its own.
    QCOMPARE(rig.count("POST", "/api/v1/auth/oauth/login"), 1);
    QCOMPARE(rig.count("GET", "/api/v1/users/me"), 1);
    QCOMPARE(rig.keyring.values.value(QStringLiteral("last_logged_in_email")), QStringLiteral("demo@brelm.test"));
    // The browser may record its last answer after the sign-in has ended, so the two statuses are
    // awaited. Their order is not checked.
    QVERIFY(QTest::qWaitFor([&] { return rig.browser.loopbackStatuses.size() == 2; }, 5000));
    QVERIFY(rig.browser.loopbackStatuses.contains(400));
    QVERIFY(rig.browser.loopbackStatuses.contains(200));
  }

  void googleFailuresAreReported() {
    struct Row {
      const char* name;
      // Installs a hook in the scripted browser that alters one step of the flow.
      std::function<void(ScriptedBrowser&)> script;
      QString message;
    };
    const Row rows[] = {
        // A challenge other than ours: our verifier no longer matches and the provider refuses the code.
        {"wrong verifier",
         [](ScriptedBrowser& browser) {
           browser.rewriteAuthorize = [](QUrl url) {
             return withQueryItem(url, QStringLiteral("code_challenge"), QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
           };
         },
         QStringLiteral("Google authentication failed: the token exchange refused: HTTP 400 invalid_grant")},
        {"cancelled",
         [](ScriptedBrowser& browser) {
           browser.rewriteRedirect = [](QUrl url) {
             // An authorisation server reports a refusal by sending error in place of code. The
             // state item is left as it was, so the listener still takes the redirect as the
             // answer to its own request.
             QUrlQuery query(url);
             query.removeAllQueryItems(QStringLiteral("code"));
             query.addQueryItem(QStringLiteral("error"), QStringLiteral("access_denied"));
             url.setQuery(query);
             return url;
           };
         },
         QStringLiteral("Google sign in was cancelled")},
    };
    for (const Row& row : rows) {
      // A new Rig for each row, so that neither the hook nor the request log carries over from the
      // row before.
      Rig rig;
      row.script(rig.browser);
      const brelmx::SocialAuthResult result = rig.run(rig.repository.socialAuth().signInWithGoogle());
      QVERIFY2(!result.success, row.name);
      QCOMPARE(result.errorMessage, row.message);
      // A failure at the identity provider has to end the flow before the backend is asked for a
      // session.
      QCOMPARE(rig.count("POST", "/api/v1/auth/oauth/login"), 0);
    }
    // Through the sign-in state: signed out, no tokens left.
    Rig rig;
    // The wrong-verifier row again, this time through the provider, which turns the result into a
    // status and a message key.
    rows[0].script(rig.browser);
    QVERIFY(!rig.run(rig.provider.signInWithGoogle()));
    QCOMPARE(rig.provider.status(), Status::unauthenticated);
    // "Google authentication failed: ..." reads as refused credentials.
    QCOMPARE(rig.provider.error(), QStringLiteral("errorInvalidCredentials"));
    QCOMPARE(rig.repository.cachedAccessToken(), std::nullopt);
  }

  // Owner settings that name no Google client (the built-in ones): no browser opens, and the
  // failure says what is missing.
  void googleWithoutAClientIdOpensNothing() {
    Rig rig;
    brelmx::OAuthRequest unset = brelmx::SocialAuthService::googleRequest();
    unset.clientId.clear();
    // The issuer can still be reached, so the empty client id is the only thing left to stop the
    // flow.
    unset.issuer = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(rig.server.port()));
    rig.repository.socialAuth().setOAuthRequest(unset);
    int opened = 0;
    // Counts the calls and reports success for each, so a browser that was opened would show in
    // the count.
    rig.repository.socialAuth().oauthFlow().setBrowserOpener([&opened](const QUrl&) { return ++opened > 0; });
    QVERIFY(!rig.provider.isGoogleSignInConfigured());
    const brelmx::SocialAuthResult result = rig.run(rig.repository.socialAuth().signInWithGoogle());
    QVERIFY(!result.success);
    QCOMPARE(result.errorMessage,
             QStringLiteral("Google sign-in is not set up: the owner settings name no google_client_id"));
    QCOMPARE(opened, 0);
    QCOMPARE(rig.count("POST", "/api/v1/auth/oauth/login"), 0);
  }

  // Talks to the devserver directly and takes only the challenge calculation from the client. It
  // shows that the server does enforce PKCE, which the wrong-verifier row of the Google test
  // depends on.
  void providerRefusesAWrongVerifier() {
    DevserverProcess server;
    // PKCE wants at least 43 characters in a verifier. This one and the wrong one used below have
    // 46 each, so a refusal is about the mismatch and not the length.
    const std::string verifier = "a-verifier-of-enough-length-0123456789abcdefgh";
    const std::string challenge = brelmx::PkcePair::challengeOf(QString::fromStdString(verifier)).toStdString();
    const std::string redirect = "http://127.0.0.1:9/oauth2callback";
    auto authorize = [&] {
      // The redirect is not followed. The code is read from its Location header, so nothing needs
      // to listen at the redirect address. That address is percent-encoded because it is itself a
      // value within a query.
      const auto reply = server.request("GET", "/oauth2/authorize?response_type=code&client_id=c&state=s&code_challenge_method=S256&code_challenge=" +
                                                   challenge + "&redirect_uri=" + QUrl::toPercentEncoding(QString::fromStdString(redirect)).toStdString());
      const QUrlQuery query(QUrl(QString::fromStdString(reply.headers.at("location"))));
      return query.queryItemValue(QStringLiteral("code")).toStdString();
    };
    auto exchange = [&](const std::string& code, const std::string& withVerifier) {
      // The exchange repeats the client id and the redirect address of the authorisation request
      // and is sent as a form, not as JSON.
      return server.request("POST", "/oauth2/token",
                            "grant_type=authorization_code&client_id=c&code=" + code + "&code_verifier=" + withVerifier +
                                "&redirect_uri=" + QUrl::toPercentEncoding(QString::fromStdString(redirect)).toStdString(),
                            {{"Content-Type", "application/x-www-form-urlencoded"}});
    };
    const std::string code = authorize();
    // A failed attempt uses the code up as well, which is why the right verifier is refused on the
    // next line and a new code is fetched for the exchange that succeeds.
    QCOMPARE(exchange(code, "another-verifier-of-enough-length-0123456789ab").status, 400);
    QCOMPARE(exchange(code, verifier).status, 400);  // the code was used up
    const auto granted = exchange(authorize(), verifier);
    QCOMPARE(granted.status, 200);
    QVERIFY(granted.json().at("id_token").is_string());
  }
};

// The test class has Q_OBJECT in a .cpp, so the moc output has to be included after it, and within
// the same namespace.
BRELM_QTEST_MAIN(AuthProviderDevserverTest)

#include "auth_provider_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
