// The wallet PIN, lockout, auto-lock and the PIN confirmation over the real Secret Service (a
// private gnome-keyring) on a manual clock.
#include <QtTest>

#include "core/security/keychain_secret_store.h"
#include "features/wallet/security/wallet_security_provider.h"
#include "features/wallet/security/wallet_security_service.h"
#include "manual_clock.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::AuthResult;
using brelmx::KeychainSecretStore;
using brelmx::WalletPinHash;
using brelmx::WalletSecurityProvider;
using brelmx::WalletSecurityService;
using brelmx::WalletSecuritySettings;
using brelmx::testing::ManualClock;

namespace {

// Runs a coroutine to its end and returns its result, so a test body reads as a plain sequence of
// calls. The task is moved in because a QCoro::Task cannot be copied.
template <typename T>
T wait(QCoro::Task<T> task) {
  return brelmx::testing::runToEnd(std::move(task));
}

}  // namespace

// The tests share one store but build their own services over it. Two services over the same store
// therefore see the same PIN hash and settings, which is how a restart and a second reader are
// played through here.
class WalletSecurityTest : public QObject {
  Q_OBJECT

  KeychainSecretStore m_store{QStringLiteral("BrelmVPN-wallet-security-test")};
  // Goes to the store directly, past the service, so a test sees what was really written. An empty
  // optional means there is no entry under the key.
  std::optional<QString> read(const char* key) { return wait(m_store.read(QString::fromLatin1(key))); }

 private slots:
  void init() {
    // Qt Test calls this before every test function and every data row. Without the wipe, a PIN
    // hash, a lockout or settings from one test would decide the outcome of the next.
    for (const QString& key : wait(m_store.keys())) QCoro::waitFor(m_store.remove(key));
  }

  void onlyFourToSixAsciiDigitsAreAPin_data() {
    QTest::addColumn<QString>("pin");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("three") << "123" << false;
    QTest::newRow("seven") << "1234567" << false;
    QTest::newRow("letter") << "12a4" << false;
    // Four characters that Unicode counts as digits, so a check built on QChar::isDigit would let
    // them through. This row holds the rule to ASCII.
    QTest::newRow("arabic-indic") << QString::fromUtf8("١٢٣٤") << false;
    // Five characters, so the length is in range and the blank alone causes the refusal. It is not
    // stripped to make 1234.
    QTest::newRow("blank") << "12 34" << false;
    QTest::newRow("leading zeros") << "0012" << true;
    QTest::newRow("six") << "987654" << true;
  }
  void onlyFourToSixAsciiDigitsAreAPin() {
    QFETCH(QString, pin);
    QFETCH(bool, accepted);
    ManualClock clock;
    WalletSecurityService service(m_store, clock, WalletPinHash::minimal());
    QCOMPARE(wait(service.setupPin(pin)), accepted);
    // A refused PIN must leave no trace: no hash in the store and pinEnabled still off.
    QCOMPARE(read(WalletSecurityService::pinHashKey).has_value(), accepted);
    QCOMPARE(service.settings().pinEnabled, accepted);
    if (!accepted) return;
    // Stored as an Argon2id hash, never the PIN; leading zeros are part of it.
    QVERIFY(read(WalletSecurityService::pinHashKey)->startsWith(QStringLiteral("$argon2id$v=19$")));
    QVERIFY(!read(WalletSecurityService::pinHashKey)->contains(pin));
    QCOMPARE(wait(service.verifyPin(pin)), AuthResult::success);
    // For 0012 the shortened entry is 012. If PINs were compared as numbers, both would be 12 and
    // this check would wrongly succeed.
    if (pin.startsWith(QLatin1String("00"))) QCOMPARE(wait(service.verifyPin(pin.mid(1))), AuthResult::cancelled);
  }

  void theSamePinTwiceGetsAnotherSalt() {
    WalletSecurityService service(m_store, brelmx::Clock::current(), WalletPinHash::minimal());
    QVERIFY(wait(service.setupPin(QStringLiteral("4321"))));
    const QString first = *read(WalletSecurityService::pinHashKey);
    QVERIFY(wait(service.setupPin(QStringLiteral("4321"))));
    // PIN and cost are the same both times, so only a fresh salt can make the two stored strings
    // differ.
    QVERIFY(first != *read(WalletSecurityService::pinHashKey));
  }

  // Five wrong PINs in a row lock out for 300 s even the right one; after it, counting restarts.
  void fiveWrongPinsLockOutForFiveMinutes() {
    ManualClock clock;
    WalletSecurityService service(m_store, clock, WalletPinHash::minimal());
    QVERIFY(wait(service.setupPin(QStringLiteral("2580"))));
    for (int i = 0; i < 4; ++i) QCOMPARE(wait(service.verifyPin(QStringLiteral("0000"))), AuthResult::cancelled);
    // Four failures are counted but stay one below the limit, so no lockout is running yet and its
    // remaining time is an empty optional.
    QCOMPARE(wait(service.getFailedAttempts()), 4);
    QCOMPARE(wait(service.getRemainingLockoutDuration()), std::optional<std::chrono::seconds>());
    // The fifth wrong PIN starts the lockout but is itself still answered as a wrong PIN. Only the
    // calls after it get lockedOut.
    QCOMPARE(wait(service.verifyPin(QStringLiteral("0000"))), AuthResult::cancelled);
    // The manual clock has not moved since the fifth attempt, so the full 300 s remain and an
    // exact comparison is possible.
    QCOMPARE(wait(service.getRemainingLockoutDuration()), std::optional(std::chrono::seconds(300)));
    QCOMPARE(wait(service.verifyPin(QStringLiteral("2580"))), AuthResult::lockedOut);
    QCOMPARE(wait(service.authenticateWithBiometric(QStringLiteral("why"))), AuthResult::lockedOut);

    // A restart during the lockout starts locked.
    WalletSecurityService restarted(m_store, clock, WalletPinHash::minimal());
    // This service shares only the store and the clock with the first one, so initialize() has to
    // find the lockout in stored data.
    wait(restarted.initialize());
    QVERIFY(restarted.isLocked());

    // 299 s is one second before the end and the next step reaches 301 s, one second past it. The
    // attempts refused in between do not start the 300 s again.
    clock.advance(std::chrono::seconds(299));
    QCOMPARE(wait(service.verifyPin(QStringLiteral("2580"))), AuthResult::lockedOut);
    clock.advance(std::chrono::seconds(2));
    QCOMPARE(wait(service.getRemainingLockoutDuration()), std::optional<std::chrono::seconds>());
    QCOMPARE(wait(service.verifyPin(QStringLiteral("0000"))), AuthResult::cancelled);
    // The count is 1 and not 6: the five attempts that led to the lockout are gone once it has run
    // out.
    QCOMPARE(wait(service.getFailedAttempts()), 1);
    QCOMPARE(wait(service.verifyPin(QStringLiteral("2580"))), AuthResult::success);
    // A right PIN clears the count, so only wrong PINs in a row add up to a lockout.
    QCOMPARE(wait(service.getFailedAttempts()), 0);
  }

  // A stored hash whose check cannot get its memory (4 TiB) fails the check, and the attempt is
  // not counted as a wrong PIN; the provider says so instead of asking again.
  void aPinCheckThatCannotRunIsNoWrongPin() {
    ManualClock clock;
    WalletSecurityService service(m_store, clock, WalletPinHash::minimal());
    QVERIFY(wait(service.setupPin(QStringLiteral("2580"))));
    QString stored = *read(WalletSecurityService::pinHashKey);
    // Argon2 gives its memory cost in KiB, in the m= field of the hash string. Only that field is
    // changed, so the string still parses and the check fails on the allocation, not on the
    // format.
    stored.replace(QRegularExpression(QStringLiteral("\\$m=[0-9]+,")), QStringLiteral("$m=4294967295,"));
    // A replace whose pattern matches nothing changes nothing and reports nothing. This makes sure
    // the test really goes on with the huge cost.
    QVERIFY(stored.contains(QStringLiteral("$m=4294967295,")));
    wait(m_store.write(QString::fromLatin1(WalletSecurityService::pinHashKey), stored));
    QCOMPARE(WalletPinHash::check(read(WalletSecurityService::pinHashKey)->toStdString(), QStringLiteral("2580")),
             WalletPinHash::Verdict::unchecked);
    // The service passes the failure on as an exception rather than as an AuthResult, so a caller
    // cannot take it for a wrong PIN.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, brelmx::testing::finish(service.verifyPin(QStringLiteral("2580"))));
    QCOMPARE(wait(service.getFailedAttempts()), 0);

    // The provider gets a service of its own over the same store, so it meets the same altered
    // hash. It turns the exception into failed plus an error text.
    WalletSecurityProvider provider(std::make_unique<WalletSecurityService>(m_store, clock, WalletPinHash::minimal()));
    QCOMPARE(wait(provider.verifyPin(QStringLiteral("2580"))), AuthResult::failed);
    QVERIFY(!provider.error().isEmpty());
    QCOMPARE(wait(service.getFailedAttempts()), 0);
  }

  // The PIN's hash and its check cost about a second each at the program's cost: the window's
  // thread goes on meanwhile.
  void thePinHashRunsOffTheWindowThread() {
    WalletSecurityService service(m_store, brelmx::Clock::current(), WalletPinHash::moderate());
    int ticks = 0;
    QTimer tick;
    // The lambda keeps a reference to ticks, which is declared before the timer and so outlives
    // it.
    connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(10);
    QElapsedTimer took;
    took.start();
    QVERIFY(wait(service.setupPin(QStringLiteral("2580"))));
    QCOMPARE(wait(service.verifyPin(QStringLiteral("2580"))), AuthResult::success);
    QCOMPARE(wait(service.verifyPin(QStringLiteral("0000"))), AuthResult::cancelled);
    // Three derivations of some hundred milliseconds each, with the timer running through them.
    QVERIFY2(ticks > took.elapsed() / 10 / 2, qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticks).arg(took.elapsed())));
  }

  void settingsReadWithDefaults_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("timeout");
    QTest::addColumn<bool>("claims");
    // A null counts as a missing value for its own key, giving 5 minutes and claims that need
    // authentication.
    QTest::newRow("nulls give defaults") << R"({"auto_lock_timeout":null,"require_auth_claims":null})" << 5 << true;
    QTest::newRow("values") << R"({"auto_lock_timeout":15,"require_auth_claims":false,"other":1})" << 15 << false;
    // One field of the wrong type discards the whole object: the valid 15 next to it is not used
    // and the timeout stays 5.
    QTest::newRow("a text flag is ignored whole") << R"({"biometric_enabled":"yes","auto_lock_timeout":15})" << 5 << true;
    // The fraction is not cut down to 1; the default 5 applies.
    QTest::newRow("a real number is ignored whole") << R"({"auto_lock_timeout":1.5})" << 5 << true;
    QTest::newRow("not JSON") << "{" << 5 << true;
  }
  void settingsReadWithDefaults() {
    QFETCH(QString, stored);
    QFETCH(int, timeout);
    QFETCH(bool, claims);
    // The text has to be in the store before initialize(), which is where the service loads its
    // settings.
    QCoro::waitFor(m_store.write(QString::fromLatin1(WalletSecurityService::settingsKey), stored));
    ManualClock clock;
    WalletSecurityService service(m_store, clock);
    wait(service.initialize());
    QCOMPARE(service.settings().autoLockTimeoutMinutes, timeout);
    QCOMPARE(service.settings().requireAuthForClaims, claims);
  }

  // The timeout 1 locks 60 to 90 s after the last activity; 0 locks after each release; -1 never.
  void autoLockFollowsTheTimeout() {
    ManualClock clock;
    WalletSecurityService service(m_store, clock);
    int lockChanges = 0;
    service.addLockListener([&] { ++lockChanges; });
    wait(service.initialize());
    // The third value is the timeout in minutes, and it is the one that changes between the three
    // parts of this test.
    wait(service.saveSettings(WalletSecuritySettings{true, false, 1, true, true}));
    clock.advance(std::chrono::seconds(59));
    QVERIFY(!service.isLocked());
    // 59 s and 31 s add up to 90 s, the latest moment at which the lock may come. The earlier
    // check at 59 s is just short of the first possible one.
    clock.advance(std::chrono::seconds(31));
    QVERIFY(service.isLocked());
    QCOMPARE(lockChanges, 1);

    service.unlock();
    wait(service.saveSettings(WalletSecuritySettings{true, false, 0, true, true}));
    // With timeout 0 no timer may be left from the earlier setting; the lock comes from
    // sensitiveOperationDone() alone.
    QCOMPARE(clock.activeTimers(), 0);
    QVERIFY(!service.isLocked());
    service.sensitiveOperationDone();
    QVERIFY(service.isLocked());

    service.unlock();
    wait(service.saveSettings(WalletSecuritySettings{true, false, -1, true, true}));
    service.sensitiveOperationDone();
    clock.advance(std::chrono::hours(2));
    QVERIFY(!service.isLocked());
  }

  // A release waits for the PIN sheet: a wrong PIN leaves it waiting, the right one confirms and
  // unlocks; a cancelled sheet refuses; without a PIN nothing is asked and the answer is no.
  void aReleaseWaitsForTheRightPin() {
    auto service = std::make_unique<WalletSecurityService>(m_store, brelmx::Clock::current(), WalletPinHash::minimal());
    // The pointer is taken before the move. It stays valid as long as the provider, which owns the
    // service from then on, is alive.
    WalletSecurityService* raw = service.get();
    WalletSecurityProvider provider(std::move(service));
    wait(provider.started());
    QSignalSpy asked(&provider, &WalletSecurityProvider::confirmationRequested);
    QVERIFY(!wait(provider.authorize(QStringLiteral("Authenticate to sign transaction"), brelmx::WalletGate::Purpose::signing)));
    QCOMPARE(provider.error(), WalletSecurityProvider::noPinText);
    QCOMPARE(asked.size(), 0);

    QVERIFY(wait(provider.setupPin(QStringLiteral("1357"))));
    // Locks first, so that the unlocked state checked further down can only come from the right
    // PIN.
    provider.lock();
    // Plays the user at the PIN sheet while authorize() is waiting. Passing this as the context
    // object lets the disconnect below remove exactly this handler.
    connect(&provider, &WalletSecurityProvider::confirmationRequested, this, [&](const QString& reason) {
      QCOMPARE(reason, QStringLiteral("Authenticate to sign transaction"));
      QCOMPARE(wait(provider.verifyPin(QStringLiteral("1111"))), AuthResult::cancelled);
      QVERIFY(provider.confirmationPending());
      QCOMPARE(wait(provider.verifyPin(QStringLiteral("1357"))), AuthResult::success);
    });
    QVERIFY(wait(provider.authorize(QStringLiteral("Authenticate to sign transaction"), brelmx::WalletGate::Purpose::signing)));
    QVERIFY(!raw->isLocked());
    QCOMPARE(wait(raw->getFailedAttempts()), 0);
    // Left connected, this handler would also answer the next request, and with the right PIN.
    disconnect(&provider, &WalletSecurityProvider::confirmationRequested, this, nullptr);

    // Queued, so the cancel runs from the event loop after the signal has returned, not in the
    // middle of its emission.
    connect(&provider, &WalletSecurityProvider::confirmationRequested, &provider, &WalletSecurityProvider::cancelConfirmation,
            Qt::QueuedConnection);
    QVERIFY(!wait(provider.authorize(QStringLiteral("Authenticate to view your recovery phrase"), brelmx::WalletGate::Purpose::seedPhrase)));

    // Claims without the PIN only while the user chose so and the wallet is unlocked.
    wait(provider.updateSettings(WalletSecuritySettings{true, true, 5, false, true}));
    // The cancelling connection is still in place, so any request for confirmation would end in a
    // refusal. The yes therefore shows that nothing was asked.
    QVERIFY(wait(provider.authorize(QStringLiteral("claim"), brelmx::WalletGate::Purpose::claim)));
    provider.lock();
    // The settings are unchanged and only the lock differs: the claim now needs a confirmation,
    // which the cancelling connection turns down.
    QVERIFY(!wait(provider.authorize(QStringLiteral("claim"), brelmx::WalletGate::Purpose::claim)));
  }
};

BRELM_QTEST_GUILESS_MAIN(WalletSecurityTest)

#include "wallet_security_test.moc"

}  // namespace BRELM_TEST_FILE
