/*
 * Tests when the token service refreshes an access token, what it does when that fails and when it
 * declares the session over. Tokens are built here with chosen claims, a scripted store answers
 * the service, and a manual clock moves the timers, so hours of schedule pass at once. A test sets
 * the store's fields, calls the service or advances the clock, then compares results and call
 * counters. Store and service must share one clock, because lifetimes are reckoned from its now;
 * Rig wires that up.
 */
#include "core/services/token_service.h"

#include <QtTest>
#include <deque>
#include <functional>

#include "core/error/authentication_exception.h"
#include "core/error/network_exception.h"
#include "core/error/plain_exception.h"
#include "core/services/token_store.h"
#include "manual_clock.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using namespace std::chrono_literals;
using brelmx::TokenRefreshOutcome;

namespace {

QString base64url(const QByteArray& bytes) {
  return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Header and claims are encoded as in a JWT, but the third part is fixed text, so a test can rely
// only on what the service reads from the claims.
QString jwtWithClaims(const QByteArray& claimsJson) {
  return base64url(R"({"alg":"HS256"})") + QLatin1Char('.') + base64url(claimsJson) + QStringLiteral(".sig");
}

QString jwtExpiringAt(const QDateTime& expiry) {
  return jwtWithClaims(QStringLiteral(R"({"user_id":7,"exp":%1})").arg(expiry.toSecsSinceEpoch()).toUtf8());
}

// A token store whose refreshes and account reads follow a script.
class ScriptedTokenStore final : public brelmx::TokenStore {
 public:
  std::optional<QString> cachedAccessToken() const override { return access; }
  std::optional<QString> cachedRefreshToken() const override { return refresh; }
  TokenRefreshOutcome lastRefreshOutcome() const override { return outcome; }

  // A nonzero nextLifetime wins over nextAccess and counts from the moment of the refresh, so the
  // new expiry follows the clock. A failure can replace the access token too, through
  // lifetimeAfterFailure. The body never suspends, so the outcome is set before the caller goes
  // on.
  QCoro::Task<bool> refreshToken() override {
    ++refreshCalls;
    if (refreshSucceeds) {
      access = nextLifetime ? jwtExpiringAt(clock->now().addSecs(nextLifetime)) : nextAccess;
      outcome = TokenRefreshOutcome::success;
    } else {
      outcome = failureOutcome;
      if (lifetimeAfterFailure) access = jwtExpiringAt(clock->now().addSecs(*lifetimeAfterFailure));
    }
    co_return refreshSucceeds;
  }
  QCoro::Task<std::optional<bool>> awaitRefreshIfInProgress() override { co_return std::nullopt; }
  QCoro::Task<void> refreshUser() override {
    ++userReads;
    if (!userAnswers.empty()) {
      auto answer = userAnswers.front();
      // Removed before the call, because an answer that throws would otherwise stay in front and
      // repeat at every later check. With the queue empty the read succeeds.
      userAnswers.pop_front();
      answer();
    }
    co_return;
  }

  std::optional<QString> access;
  std::optional<QString> refresh = QStringLiteral("refresh-1");
  TokenRefreshOutcome outcome = TokenRefreshOutcome::success;
  bool refreshSucceeds = true;
  TokenRefreshOutcome failureOutcome = TokenRefreshOutcome::networkError;
  QString nextAccess;
  // Not owned; it must be set before a refresh that uses nextLifetime or lifetimeAfterFailure,
  // which dereference it.
  const brelmx::Clock* clock = nullptr;
  qint64 nextLifetime = 0;  // seconds; 0: nextAccess as it is
  // The access token that another path left in place while a refresh failed.
  std::optional<qint64> lifetimeAfterFailure;
  int refreshCalls = 0;
  int userReads = 0;
  std::deque<std::function<void()>> userAnswers;  // each throws or returns
};

struct Result {
  bool done = false;
  QString token;
  QString error;
};

// The failure texts in the table below are the what() of a PlainException. An exception outside
// that type leaves done false, and ensure() gives "no answer" after 5 s.
QCoro::Task<void> capture(brelmx::TokenService& service, Result& out) {
  try {
    out.token = co_await service.ensureValidToken();
  } catch (const brelmx::PlainException& e) {
    out.error = QString::fromUtf8(e.what());
  }
  out.done = true;
}

}  // namespace

class TokenServiceTest : public QObject {
  Q_OBJECT

 private:
  struct Rig {
    brelmx::testing::ManualClock clock;
    ScriptedTokenStore store;
    brelmx::TokenService service{store, clock};
    int expiries = 0;
    Rig() {
      store.clock = &clock;
      service.onSessionExpired = [this] { ++expiries; };
    }
    void tokenWithSecondsLeft(qint64 seconds) { store.access = jwtExpiringAt(clock.now().addSecs(seconds)); }
  };

  static Result ensure(Rig& rig) {
    Result out;
    auto task = capture(rig.service, out);
    if (!QTest::qWaitFor([&] { return out.done; }, 5000)) out.error = QStringLiteral("no answer");
    return out;
  }

 private slots:
  void ensureValidToken_data() {
    QTest::addColumn<qint64>("secondsLeft");  // -1: no token, -2: no "exp"
    QTest::addColumn<bool>("refreshSucceeds");
    QTest::addColumn<int>("refreshCalls");
    QTest::addColumn<QString>("yields");  // "old", "new" or the failure text
    // With 40 minutes left no refresh is tried, with 20 one is, so the limit lies between. When
    // the refresh fails, the old token is still handed out at 20 minutes but no longer at 4.
    QTest::newRow("40 min left: used as it is") << qint64(2400) << false << 0 << "old";
    QTest::newRow("20 min left: refreshed first") << qint64(1200) << true << 1 << "new";
    QTest::newRow("20 min left, refresh fails: old token") << qint64(1200) << false << 1 << "old";
    QTest::newRow("4 min left, refresh fails")
        << qint64(240) << false << 1 << "Exception: Session about to expire and refresh failed. Please login again.";
    QTest::newRow("expired, refresh fails")
        << qint64(-60) << false << 1 << "Exception: Session expired. Please login again to continue using VPN.";
    QTest::newRow("no exp: always refreshed") << qint64(-2) << true << 1 << "new";
    QTest::newRow("no token") << qint64(-1) << true << 0 << "Exception: No authentication token found. Please login first.";
  }
  void ensureValidToken() {
    QFETCH(qint64, secondsLeft);
    QFETCH(bool, refreshSucceeds);
    QFETCH(int, refreshCalls);
    QFETCH(QString, yields);
    Rig rig;
    // For -1 neither branch runs and access stays empty, which must fail without a call to
    // refreshToken().
    if (secondsLeft == -2) {
      rig.store.access = jwtWithClaims(R"({"user_id":7})");
    } else if (secondsLeft != -1) {
      rig.tokenWithSecondsLeft(secondsLeft == -60 ? -60 : secondsLeft);
    }
    const std::optional<QString> old = rig.store.access;
    rig.store.refreshSucceeds = refreshSucceeds;
    // nextLifetime stays 0 here, so the store hands out this very string and the "new" rows can
    // compare it.
    rig.store.nextAccess = jwtExpiringAt(rig.clock.now().addSecs(3600));
    const Result out = ensure(rig);
    QVERIFY(out.done);
    QCOMPARE(rig.store.refreshCalls, refreshCalls);
    if (yields == QLatin1String("old")) {
      QCOMPARE(out.token, *old);
    } else if (yields == QLatin1String("new")) {
      QCOMPARE(out.token, rig.store.nextAccess);
    } else {
      QCOMPARE(out.error, yields);
    }
  }

  // Base64 of 4n+1 characters cannot be decoded, since the last character holds 6 bits, less than
  // a byte. With a ten-digit exp the claims take 30 bytes, thus 40 characters, and a single A
  // makes 41. Such a token counts as expired and due for refresh.
  void claimsOfLength4nPlus1HaveNoExpiry() {
    Rig rig;
    QString token = jwtExpiringAt(rig.clock.now().addSecs(3600));
    QStringList parts = token.split(QLatin1Char('.'));
    while (parts[1].size() % 4 != 1) parts[1] += QLatin1Char('A');
    token = parts.join(QLatin1Char('.'));
    QVERIFY(!rig.service.getTokenExpiration(token));
    QVERIFY(rig.service.isTokenExpired(token));
    QVERIFY(rig.service.needsRefresh(token));
    QVERIFY(!rig.service.parseJwt(QStringLiteral("a.b")));
    QCOMPARE(rig.service.getUserId(jwtExpiringAt(rig.clock.now())), std::optional<qint64>(7));
  }

  // Claims whose figures leave the 64-bit range give no expiry and no id, never a wrapped one:
  // a token without an expiry is refreshed before use.
  void figuresBeyondTheRangeAreNone_data() {
    QTest::addColumn<QByteArray>("claims");
    QTest::addColumn<bool>("expires");
    QTest::addColumn<bool>("hasId");
    QTest::newRow("in range") << QByteArray(R"({"user_id":7,"exp":4102444800})") << true << true;
    QTest::newRow("exp 1e300") << QByteArray(R"({"user_id":7,"exp":1e300})") << false << true;
    QTest::newRow("exp -1e300") << QByteArray(R"({"user_id":7,"exp":-1e300})") << false << true;
    // 9.3e15 seconds fit in 64 bits, but in milliseconds they are 9.3e18, above the signed limit
    // of about 9.22e18.
    QTest::newRow("exp whose milliseconds overflow") << QByteArray(R"({"user_id":7,"exp":9300000000000000})") << false
                                                     << true;
    // The largest unsigned 64-bit number does not fit the signed id, yet the expiry beside it must
    // still be read.
    QTest::newRow("user id above the signed range") << QByteArray(R"({"user_id":18446744073709551615,"exp":4102444800})")
                                                    << true << false;
  }
  void figuresBeyondTheRangeAreNone() {
    QFETCH(QByteArray, claims);
    QFETCH(bool, expires);
    QFETCH(bool, hasId);
    Rig rig;
    const QString token = jwtWithClaims(claims);
    QCOMPARE(rig.service.getTokenExpiration(token).has_value(), expires);
    QCOMPARE(rig.service.needsRefresh(token), !expires);
    QCOMPARE(rig.service.getUserId(token).has_value(), hasId);
  }

  void rightAfterSignInTheFirstRefreshWaitsForTheGrace() {
    Rig rig;
    // 120 s is already inside the 180 s lead, so the refresh is overdue at the start; only the 30
    // s grace delays it.
    rig.tokenWithSecondsLeft(120);
    rig.store.nextLifetime = 3600;
    rig.service.startProactiveRefresh();
    rig.clock.advance(29s);
    QCOMPARE(rig.store.refreshCalls, 0);
    rig.clock.advance(1s);
    QCOMPARE(rig.store.refreshCalls, 1);
    // The new token is refreshed 180 s before its expiry.
    rig.clock.advance(3600s - 180s - 1s);
    QCOMPARE(rig.store.refreshCalls, 1);
    // The second token dates from second 30 and is due 3420 s later; this step goes from 3419 to
    // 3421 s of its life.
    rig.clock.advance(2s);
    QCOMPARE(rig.store.refreshCalls, 2);
  }

  void aRefreshedTokenAlreadyNearExpiryIsNotRefreshedWithoutPause() {
    Rig rig;
    rig.tokenWithSecondsLeft(3600);
    rig.store.nextLifetime = 120;  // shorter than the lead of 180 s
    rig.service.startProactiveRefresh();
    // The first refresh comes at 3420 s. Its token has 120 s left, so the point 180 s before
    // expiry is already past, and the next attempt waits 60 s instead of following at once.
    rig.clock.advance(3600s - 180s);
    QCOMPARE(rig.store.refreshCalls, 1);
    rig.clock.advance(59s);
    QCOMPARE(rig.store.refreshCalls, 1);
    rig.clock.advance(1s);
    QCOMPARE(rig.store.refreshCalls, 2);
  }

  void aTokenWithoutExpiryIsRefreshedHourly() {
    Rig rig;
    rig.store.access = jwtWithClaims(R"({"user_id":7})");
    // The replacement has no expiry either, so the second hour tests the same rule after a
    // refresh.
    rig.store.nextAccess = *rig.store.access;
    rig.service.startProactiveRefresh();
    rig.clock.advance(3599s);
    QCOMPARE(rig.store.refreshCalls, 0);
    rig.clock.advance(1s);
    QCOMPARE(rig.store.refreshCalls, 1);
    rig.clock.advance(3600s);
    QCOMPARE(rig.store.refreshCalls, 2);
  }

  void failedProactiveRefresh_data() {
    QTest::addColumn<int>("outcome");
    QTest::addColumn<qint64>("secondsLeft");
    QTest::addColumn<int>("retryAfter");  // 0: the session ends
    // Outcomes travel as int, which needs no metatype for the enum. secondsLeft is the life of the
    // token in place after the failure: a refusal ends the session even with 2 h left, while the
    // other failures are retried, after 60 s with 8 min left and after 300 s with 2 h left.
    QTest::newRow("refused") << int(TokenRefreshOutcome::authRejected) << qint64(7200) << 0;
    QTest::newRow("network, 8 min left") << int(TokenRefreshOutcome::networkError) << qint64(480) << 60;
    QTest::newRow("network, 2 h left") << int(TokenRefreshOutcome::networkError) << qint64(7200) << 300;
    QTest::newRow("no refresh token, not yet expired") << int(TokenRefreshOutcome::noToken) << qint64(480) << 60;
  }
  void failedProactiveRefresh() {
    QFETCH(int, outcome);
    QFETCH(qint64, secondsLeft);
    QFETCH(int, retryAfter);
    Rig rig;
    rig.tokenWithSecondsLeft(600);
    rig.store.refreshSucceeds = false;
    rig.store.failureOutcome = static_cast<TokenRefreshOutcome>(outcome);
    rig.store.lifetimeAfterFailure = secondsLeft;
    rig.service.startProactiveRefresh();
    rig.clock.advance(600s - 180s);
    QCOMPARE(rig.store.refreshCalls, 1);
    if (retryAfter == 0) {
      QCOMPARE(rig.expiries, 1);
      QVERIFY(!rig.service.isRefreshScheduled());
      return;
    }
    QCOMPARE(rig.expiries, 0);
    rig.clock.advance(std::chrono::seconds(retryAfter - 1));
    QCOMPARE(rig.store.refreshCalls, 1);
    rig.clock.advance(1s);
    QCOMPARE(rig.store.refreshCalls, 2);
  }

  void stoppingCancelsBothTimers() {
    Rig rig;
    rig.tokenWithSecondsLeft(7200);
    rig.service.startProactiveRefresh();
    QVERIFY(rig.service.isRefreshScheduled());
    QVERIFY(rig.service.isSessionCheckRunning());
    rig.service.stopProactiveRefresh();
    QCOMPARE(rig.clock.activeTimers(), 0);
    // Far enough for both timers: the refresh was due at 7020 s and the session checks run every
    // 60 s.
    rig.clock.advance(10000s);
    QCOMPARE(rig.store.refreshCalls, 0);
    QCOMPARE(rig.store.userReads, 0);
  }

  void sessionChecks() {
    Rig rig;
    // Long enough to keep proactive refreshes out: the checks end at 420 s, the refresh would come
    // at 99820 s.
    rig.tokenWithSecondsLeft(100000);
    const auto unauthorised = [] { throw brelmx::AuthenticationException(QStringLiteral("Not authenticated")); };
    const auto timeout = [] {
      throw brelmx::NetworkException(QStringLiteral("Connection timeout. Please check your network."));
    };
    const auto other = [] { throw std::runtime_error("disk full"); };
    // One answer for each minute. The count runs 1, 2, 0, 1, 2, 2, 3, and reaching 3 ends the
    // session; the time-out in third place keeps the first two failures from adding to the later
    // ones.
    rig.store.userAnswers = {unauthorised, unauthorised, timeout, unauthorised, unauthorised, other, unauthorised};
    rig.service.startProactiveRefresh();
    rig.clock.advance(59s);
    QCOMPARE(rig.store.userReads, 0);
    rig.clock.advance(1s);
    QCOMPARE(rig.service.sessionFailureCount(), 1);
    rig.clock.advance(60s);
    QCOMPARE(rig.service.sessionFailureCount(), 2);
    rig.clock.advance(60s);  // a time-out starts the count again
    QCOMPARE(rig.service.sessionFailureCount(), 0);
    rig.clock.advance(120s);
    QCOMPARE(rig.service.sessionFailureCount(), 2);
    rig.clock.advance(60s);  // neither kind: the count stays
    QCOMPARE(rig.service.sessionFailureCount(), 2);
    QCOMPARE(rig.expiries, 0);
    rig.clock.advance(60s);
    QCOMPARE(rig.service.sessionFailureCount(), 3);
    QCOMPARE(rig.expiries, 1);
  }
};

BRELM_QTEST_GUILESS_MAIN(TokenServiceTest)

#include "token_service_test.moc"

}  // namespace BRELM_TEST_FILE
