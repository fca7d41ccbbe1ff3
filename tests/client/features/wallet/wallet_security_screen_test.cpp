// The wallet security and backup pages over their controllers and the real providers on a memory
// secret store: what the rows show and do, the auto-lock picker, and a backup saved from the
// page, with screenshots in English and Persian, dark and light.
#include <sys/stat.h>

#include <QQuickItem>
#include <QtTest>

#include "../../ui_kit/screen_rig_case.h"
#include "features/wallet/screens/cloud_backup_controller.h"
#include "features/wallet/screens/wallet_security_controller.h"
#include "memory_wallet.h"
#include "task_runner.h"
#include "test_accounts.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

namespace {

// WALLET_TEST_QML must expand to a plain string literal, because it is joined to the file name at
// compile time inside QStringLiteral.
const QUrl kSecurityPage = QUrl::fromLocalFile(QStringLiteral(WALLET_TEST_QML "/WalletSecurityPage.qml"));
const QUrl kBackupPage = QUrl::fromLocalFile(QStringLiteral(WALLET_TEST_QML "/CloudBackupPage.qml"));

template <typename T>
T run(QCoro::Task<T> task) {
  // QCoro tasks can be moved but not copied, so the parameter has to be handed on with std::move.
  return brelmx::testing::runToEnd(std::move(task), 30000);
}

// Member order matters here. The base class supplies the wallet and security objects, so they
// exist before the controllers that take them and outlive them; dir comes before backupPage, whose
// initializer reads its path.
struct Rig : brelmx::testing::MemoryWallet {
  // Both controllers are already built when this body runs, so they meet the recovered wallet and
  // the started security service only after their own construction.
  Rig() {
    run(keys.recoverFromMnemonic(brelmx::testing::abandonPhrase));
    run(wallet.initialize());
    run(security.started());
  }
  QStringList routes;
  // Routes are only recorded, never opened, so a test can tap several entries in a row on the same
  // page.
  brelmx::WalletSecurityController securityPage{security, [this](const QString& route) { routes << route; }};
  QTemporaryDir dir;
  brelmx::CloudBackupController backupPage{wallet, dir.path()};
};

}  // namespace

// Each test calls startRig() before it touches m_rig or m_harness.
class WalletSecurityScreenTest : public brelmx::testing::ScreenRigCase<Rig> {
  Q_OBJECT

 private slots:
  // Qt Test runs this after every test function, also when a failed check has returned early, so
  // no rig is carried into the next test.
  void cleanup() { stopRig(); }

  // The rows read the provider; the picker stores its choice; the claims switch flips the
  // stored choice; Lock Wallet Now locks and closes in one tap.
  void theSecurityPageShowsAndChangesTheSettings() {
    startRig();
    // Initial properties reach only a root object created afterwards, so the controller is set
    // before show().
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&m_rig->securityPage)}});
    QCOMPARE(m_harness->show(kSecurityPage, QSize(420, 1000)), QString());
    QTRY_VERIFY(showing("walletSecurityPin"));
    QCOMPARE(item("walletSecurityPin")->property("title").toString(), QStringLiteral("Set Up PIN"));
    QVERIFY(showing("walletSecurityPhraseBadge"));
    QCOMPARE(text("walletSecurityAutoLockDescription"), QStringLiteral("5 minutes"));
    QVERIFY(!item("walletSecuritySeedAuth")->property("switchEnabled").toBool());
    // The PIN is set on the provider, behind the page's back, so the new title shows that the page
    // follows the provider's changes.
    run(m_rig->security.setupPin(QStringLiteral("2468")));
    QTRY_COMPARE(item("walletSecurityPin")->property("title").toString(), QStringLiteral("Change PIN"));
    themedScreenshotsInEnglishAndPersian(QStringLiteral("wallet-security-%1"));

    tap("walletSecurityAutoLock");
    QVERIFY(settledSheet("walletAutoLockSheet"));
    // The suffix is the row's index: of Immediately, 1, 5, 15, 30 minutes and Never, index 2 is
    // the current 5 minutes, and index 5, tapped below, is Never, held as -1.
    QVERIFY(showing("walletAutoLockCurrent2"));
    themedScreenshotsInEnglishAndPersian(QStringLiteral("wallet-security-auto-lock-%1"));
    tap("walletAutoLockChoice5");
    QTRY_COMPARE(text("walletSecurityAutoLockDescription"), QStringLiteral("Never"));
    QCOMPARE(m_rig->security.autoLockTimeoutMinutes(), -1);

    tap("walletSecurityClaimsSwitch");
    QTRY_VERIFY(!m_rig->security.requireAuthForClaims());
    tap("walletSecurityPhrase");
    tap("walletSecurityBackup");
    QCOMPARE(m_rig->routes, (QStringList{QStringLiteral("/wallet/seed-phrase"), QStringLiteral("/wallet/backup")}));
    // This tap comes last because it closes the page.
    tap("walletSecurityLockNow");
    QTRY_COMPARE(m_harness->root()->property("backs").toInt(), 1);
    QVERIFY(m_rig->security.isLocked());
  }

  // The field rules under the fields, then a save through the PIN: the page closes with true and
  // leaves a private file behind.
  void theBackupPageSavesAPrivateFile() {
    startRig();
    run(m_rig->security.setupPin(QStringLiteral("2468")));
    const QString path = m_rig->dir.filePath(QStringLiteral("wallet-backup.json"));
    m_rig->backupPage.setDestination(path);
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&m_rig->backupPage)}});
    QCOMPARE(m_harness->show(kBackupPage, QSize(420, 1000)), QString());
    // Seven characters are one too few. The next type() call adds to the text, so "8" makes it
    // 12345678 and the error goes.
    type("cloudBackupPassword", QStringLiteral("1234567"));
    QTRY_VERIFY(showing("cloudBackupPasswordError"));
    QVERIFY(!item("cloudBackupSave")->isEnabled());
    type("cloudBackupPassword", QStringLiteral("8"));
    QTRY_VERIFY(!showing("cloudBackupPasswordError"));
    // Also eight characters long, so only the difference in the last one can raise this error.
    type("cloudBackupConfirm", QStringLiteral("1234567X"));
    QTRY_VERIFY(showing("cloudBackupConfirmError"));
    themedScreenshotsInEnglishAndPersian(QStringLiteral("wallet-backup-mismatch-%1"));
    // type() appends, so without this the field would hold 1234567X12345678.
    item("cloudBackupConfirm")->setProperty("text", QString());
    type("cloudBackupConfirm", QStringLiteral("12345678"));
    QTRY_VERIFY(item("cloudBackupSave")->isEnabled());
    QCOMPARE(text("cloudBackupDestination"), path);
    themedScreenshotsInEnglishAndPersian(QStringLiteral("wallet-backup-%1"));
    tap("cloudBackupSave");
    // The save waits for the PIN; verifying before the request is pending would leave nothing to
    // confirm.
    QTRY_VERIFY(m_rig->security.confirmationPending());
    QVERIFY(run(m_rig->security.verifyPin(QStringLiteral("2468"))) == brelmx::AuthResult::success);
    QTRY_COMPARE_WITH_TIMEOUT(m_harness->root()->property("results").toList(), QVariantList{true}, 30000);
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    // The mask drops the file type bits: 0100600 becomes 0600, read and write for the owner alone.
    QCOMPARE(info.st_mode & 0777, 0600U);
    QVERIFY(m_rig->wallet.isBackedUp());
  }

  // A failed write shows its reason in the box and keeps the page open.
  void aFailedWriteShowsWhy() {
    startRig();
    run(m_rig->security.setupPin(QStringLiteral("2468")));
    // The "missing" folder is never created, so the write has nowhere to go.
    m_rig->backupPage.setDestination(m_rig->dir.filePath(QStringLiteral("missing/wallet-backup.json")));
    m_rig->backupPage.setPassword(QStringLiteral("12345678"));
    m_rig->backupPage.setConfirmation(QStringLiteral("12345678"));
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&m_rig->backupPage)}});
    QCOMPARE(m_harness->show(kBackupPage, QSize(420, 1000)), QString());
    tap("cloudBackupSave");
    QTRY_VERIFY(m_rig->security.confirmationPending());
    // The PIN is accepted, so the error that follows comes from the write and not from a refused
    // confirmation.
    QVERIFY(run(m_rig->security.verifyPin(QStringLiteral("2468"))) == brelmx::AuthResult::success);
    QTRY_VERIFY_WITH_TIMEOUT(showing("cloudBackupError"), 30000);
    QCOMPARE(m_rig->backupPage.error(), QStringLiteral("Backup failed: the folder does not exist"));
    QVERIFY(!m_rig->wallet.isBackedUp());
    QCOMPARE(m_harness->root()->property("results").toList(), QVariantList());
    themedScreenshotsInEnglishAndPersian(QStringLiteral("wallet-backup-failed-%1"));
  }
};

BRELM_QTEST_MAIN(WalletSecurityScreenTest)

#include "wallet_security_screen_test.moc"

}  // namespace BRELM_TEST_FILE
