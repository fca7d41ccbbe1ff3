// The wallet security page's controller over the real security service and provider on a
// memory secret store and a manual clock: what it changes is stored, and it guards what it says.
#include <QtTest>

#include "features/wallet/screens/wallet_security_controller.h"
#include "memory_wallet.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::AuthResult;
using brelmx::WalletGate;
using brelmx::WalletSecurityController;
using brelmx::WalletSecurityService;

namespace {

template <typename T>
T wait(QCoro::Task<T> task) {
  return brelmx::testing::runToEnd(std::move(task), 30000);
}

struct Rig : brelmx::testing::MemoryWallet {
  Rig() { wait(security.started()); }
  QStringList routes;
  WalletSecurityController page{security, [this](const QString& route) { routes << route; }};
  // The settings a new start of the client reads from the store.
  brelmx::WalletSecuritySettings stored() {
    WalletSecurityService again(secrets, clock);
    wait(again.initialize());
    return again.settings();
  }
};

}  // namespace

class WalletSecurityControllerTest : public QObject {
  Q_OBJECT

 private slots:
  // Each choice is stored, described and marked; the stored time-out locks the wallet when it
  // says; a value the picker does not offer is not taken.
  void theAutoLockChoiceIsStoredAndLocks() {
    Rig rig;
    QCOMPARE(rig.page.autoLockText(), QStringLiteral("5 minutes"));
    const QStringList texts{QStringLiteral("Immediately"), QStringLiteral("1 minute"),   QStringLiteral("5 minutes"),
                            QStringLiteral("15 minutes"),  QStringLiteral("30 minutes"), QStringLiteral("Never")};
    const QVariantList choices = rig.page.autoLockChoices();
    QCOMPARE(choices.size(), 6);
    for (int i = 0; i < 6; ++i) {
      QCOMPARE(choices[i].toMap().value(QStringLiteral("text")).toString(), texts[i]);
      QCOMPARE(choices[i].toMap().value(QStringLiteral("current")).toBool(), i == 2);
    }
    QSignalSpy changed(&rig.page, &WalletSecurityController::changed);
    rig.page.setAutoLock(1);
    QTRY_VERIFY(changed.size() > 0);
    QCOMPARE(rig.stored().autoLockTimeoutMinutes, 1);
    QCOMPARE(rig.page.autoLockText(), QStringLiteral("1 minute"));
    rig.clock.advance(std::chrono::seconds(59));
    QVERIFY(!rig.security.isLocked());
    rig.clock.advance(std::chrono::seconds(31));
    QVERIFY(rig.security.isLocked());

    rig.page.setAutoLock(-1);
    QTRY_COMPARE(rig.stored().autoLockTimeoutMinutes, -1);
    QCOMPARE(rig.page.autoLockText(), QStringLiteral("Never"));
    QVERIFY(rig.page.autoLockChoices()[5].toMap().value(QStringLiteral("current")).toBool());
    rig.security.service().unlock();
    rig.clock.advance(std::chrono::hours(3));
    QVERIFY(!rig.security.isLocked());

    rig.page.setAutoLock(7);
    QCOMPARE(rig.stored().autoLockTimeoutMinutes, -1);

    // A stored time-out the picker does not offer is described and marks no choice.
    wait(rig.security.updateSettings([&] {
      auto s = rig.security.settings();
      s.autoLockTimeoutMinutes = 10;
      return s;
    }()));
    QCOMPARE(rig.page.autoLockText(), QStringLiteral("10 minutes"));
    for (const QVariant& choice : rig.page.autoLockChoices())
      QVERIFY(!choice.toMap().value(QStringLiteral("current")).toBool());
    rig.page.setLanguage(QStringLiteral("fa"));
    QCOMPARE(rig.page.autoLockText(), rig.page.describe(10));
    // Persian digits, as every Persian count is written.
    QCOMPARE(rig.page.autoLockText(), QStringLiteral("\u06F1\u06F0 \u062F\u0642\u06CC\u0642\u0647"));
  }

  // With the switch off an unlocked wallet claims without the PIN; locked, or with it on, the
  // PIN is asked. The choice survives a new start.
  void claimsAskForThePinAsTheSwitchSays() {
    Rig rig;
    wait(rig.security.setupPin(QStringLiteral("2468")));
    QSignalSpy asked(&rig.security, &brelmx::WalletSecurityProvider::confirmationRequested);
    QVERIFY(rig.page.requireAuthForClaims());
    rig.page.setRequireAuthForClaims(false);
    QTRY_VERIFY(!rig.page.requireAuthForClaims());
    QVERIFY(!rig.stored().requireAuthForClaims);
    QVERIFY(wait(rig.security.authorize(QStringLiteral("claim"), WalletGate::Purpose::claim)));
    QCOMPARE(asked.size(), 0);
    // Another purpose always asks.
    auto signing = rig.security.authorize(QStringLiteral("sign"), WalletGate::Purpose::signing);
    QTRY_COMPARE(asked.size(), 1);
    rig.security.cancelConfirmation();
    QVERIFY(!wait(std::move(signing)));

    QSignalSpy closed(&rig.page, &WalletSecurityController::closeRequested);
    rig.page.lockNow();
    QVERIFY(rig.security.isLocked());
    QCOMPARE(closed.size(), 1);
    auto locked = rig.security.authorize(QStringLiteral("claim"), WalletGate::Purpose::claim);
    QTRY_COMPARE(asked.size(), 2);
    QVERIFY(wait(rig.security.verifyPin(QStringLiteral("2468"))) == AuthResult::success);
    QVERIFY(wait(std::move(locked)));

    rig.page.setRequireAuthForClaims(true);
    QTRY_VERIFY(rig.stored().requireAuthForClaims);
    auto guarded = rig.security.authorize(QStringLiteral("claim"), WalletGate::Purpose::claim);
    QTRY_COMPARE(asked.size(), 3);
    rig.security.cancelConfirmation();
    QVERIFY(!wait(std::move(guarded)));
  }

  // Without a PIN the set-up opens at once; with one, only after the present PIN.
  void aPinChangeAsksForThePresentPin() {
    Rig rig;
    QSignalSpy setup(&rig.page, &WalletSecurityController::pinSetupRequested);
    QVERIFY(!rig.page.pinSet());
    rig.page.managePin();
    QCOMPARE(setup.size(), 1);

    wait(rig.security.setupPin(QStringLiteral("2468")));
    QVERIFY(rig.page.pinSet());
    QSignalSpy asked(&rig.security, &brelmx::WalletSecurityProvider::confirmationRequested);
    rig.page.managePin();
    QTRY_COMPARE(asked.size(), 1);
    QVERIFY(rig.page.busy());
    rig.page.managePin();  // a second tap while asking starts nothing
    rig.security.cancelConfirmation();
    QTRY_VERIFY(!rig.page.busy());
    QCOMPARE(setup.size(), 1);

    rig.page.managePin();
    QTRY_COMPARE(asked.size(), 2);
    QVERIFY(wait(rig.security.verifyPin(QStringLiteral("1357"))) != AuthResult::success);
    QCOMPARE(setup.size(), 1);
    QVERIFY(wait(rig.security.verifyPin(QStringLiteral("2468"))) == AuthResult::success);
    QTRY_COMPARE(setup.size(), 2);
  }

  void theEntriesOpenTheirPages() {
    Rig rig;
    rig.page.viewSeedPhrase();
    rig.page.openBackup();
    QCOMPARE(rig.routes, (QStringList{QStringLiteral("/wallet/seed-phrase"), QStringLiteral("/wallet/backup")}));
    QVERIFY(!rig.page.biometricAvailable());
  }
};

BRELM_QTEST_MAIN(WalletSecurityControllerTest)

#include "wallet_security_controller_test.moc"

}  // namespace BRELM_TEST_FILE
