// The onboarding and PIN set-up sheets' controllers over the real key store, security service and
// wallet provider on a memory secret store; the chain is a closed loopback port, so balances
// are unknown and nothing waits for them.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtTest>

#include "features/wallet/screens/onboarding_controller.h"
#include "features/wallet/screens/pin_setup_controller.h"
#include "presentation/clipboard/secret_clipboard.h"
#include "memory_wallet.h"
#include "task_runner.h"
#include "test_accounts.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::OnboardingController;
using brelmx::PinSetupController;

namespace {

template <typename T>
T wait(QCoro::Task<T> task) {
  return brelmx::testing::runToEnd(std::move(task), 30000);
}

const QString kAddress = QStringLiteral("0x9858EfFD232B4033E47d90003D41EC34EcaEda94");

struct Rig : brelmx::testing::MemoryWallet {
  Rig() {
    wait(wallet.initialize());
    wait(security.started());
    // The PIN sheet of every release: the right PIN, typed at once.
    QObject::connect(&security, &brelmx::WalletSecurityProvider::confirmationRequested, &security, [this] {
      QTimer::singleShot(0, &security, [this] { wait(security.verifyPin(pin)); });
    });
  }
  QString pin = QStringLiteral("4321");
  QString clipboard;
  QStringList copied;
  OnboardingController onboarding{wallet,
                                  {[this] { return clipboard; }, [this](const QString& text) { copied << text; },
                                   [this] { return new PinSetupController(security); }}};
};

void type(PinSetupController& sheet, const QString& digits) {
  for (const QChar c : digits) sheet.digit(c.digitValue());
}

}  // namespace

class OnboardingControllerTest : public QObject {
  Q_OBJECT

 private slots:
  void importNeedsTwelveOrTwentyFourWords_data() {
    QTest::addColumn<int>("words");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("11") << 11 << " " << false;
    QTest::newRow("12 spaces") << 12 << " " << true;
    QTest::newRow("12 tabs and lines") << 12 << " \t\n " << true;
    QTest::newRow("13") << 13 << "  " << false;
    QTest::newRow("23") << 23 << "\n" << false;
    QTest::newRow("24 mixed") << 24 << "\r\n\t" << true;
    QTest::newRow("empty") << 0 << " " << false;
  }
  void importNeedsTwelveOrTwentyFourWords() {
    QFETCH(int, words);
    QFETCH(QString, separator);
    QFETCH(bool, allowed);
    QStringList parts;
    for (int i = 0; i < words; ++i) parts << QStringLiteral("abandon");
    const QString text = QStringLiteral("\n  ") + parts.join(separator) + QStringLiteral(" \t");
    QCOMPARE(OnboardingController::canImportPhrase(text), allowed);
  }

  // The pages the controls lead to; leaving a page keeps the tick, the typed text and the error.
  void thePagesFollowTheTransitionTable() {
    Rig rig;
    OnboardingController& sheet = rig.onboarding;
    QCOMPARE(sheet.step(), QStringLiteral("chooseMethod"));
    sheet.chooseCreate();
    QCOMPARE(sheet.step(), QStringLiteral("createWarning"));
    sheet.createWallet();
    QVERIFY2(!sheet.loading(), "Create Wallet works only once the risk is acknowledged");
    sheet.toggleAcknowledged();
    sheet.backToChoice();
    QCOMPARE(sheet.step(), QStringLiteral("chooseMethod"));
    sheet.chooseCreate();
    QVERIFY(sheet.acknowledged());
    sheet.toggleAcknowledged();
    QVERIFY(!sheet.acknowledged());

    sheet.chooseCloud();
    QCOMPARE(sheet.step(), QStringLiteral("restoreFromCloud"));
    QCOMPARE(sheet.cloudNotice(),
             QStringLiteral("Cloud restore is not yet implemented. Please use \"Import from Seed Phrase\" instead."));
    sheet.setLanguage(QStringLiteral("fa"));
    QVERIFY(sheet.cloudNotice().startsWith(QString::fromUtf8("بازیابی از فضای ابری")));
    sheet.setLanguage(QStringLiteral("en"));
    QVERIFY(!sheet.loading() && !rig.wallet.hasWallet());
    sheet.chooseImport();
    QCOMPARE(sheet.step(), QStringLiteral("importSeedPhrase"));
    sheet.backToChoice();
    QCOMPARE(sheet.step(), QStringLiteral("chooseMethod"));
  }

  void pasteTakesTrimmedTextOnly() {
    Rig rig;
    QVERIFY(!rig.onboarding.paste());
    rig.clipboard = QStringLiteral(" \n ");
    QVERIFY(!rig.onboarding.paste());
    QVERIFY(rig.onboarding.phrase().isEmpty());
    rig.clipboard = QStringLiteral("\n  ") + brelmx::testing::abandonPhrase + QStringLiteral(" \n");
    QVERIFY(rig.onboarding.paste());
    QCOMPARE(rig.onboarding.phrase(), brelmx::testing::abandonPhrase);
    QVERIFY(rig.onboarding.canImport());
  }

  // No wallet exists on this machine without a PIN: Create asks for one first, and a closed PIN
  // sheet creates nothing. With the PIN set, the new phrase shows without asking for it again.
  void creatingAWalletSetsThePinFirst() {
    Rig rig;
    OnboardingController& sheet = rig.onboarding;
    QSignalSpy asked(&sheet, &OnboardingController::pinSetupRequested);
    QSignalSpy askedForThePin(&rig.security, &brelmx::WalletSecurityProvider::confirmationRequested);
    sheet.chooseCreate();
    sheet.toggleAcknowledged();
    sheet.createWallet();
    QTRY_COMPARE(asked.size(), 1);
    QVERIFY(sheet.loading());
    sheet.pinSetupFinished(false);
    QVERIFY(!sheet.loading());
    QVERIFY(!rig.wallet.hasWallet());
    QCOMPARE(sheet.step(), QStringLiteral("createWarning"));

    sheet.createWallet();
    QTRY_COMPARE(asked.size(), 2);
    std::unique_ptr<QObject> made(sheet.createPinSetup());
    auto* pinSheet = qobject_cast<PinSetupController*>(made.get());
    QVERIFY(pinSheet);
    QSignalSpy closed(pinSheet, &PinSetupController::closed);
    type(*pinSheet, rig.pin);
    pinSheet->continueToConfirm();
    type(*pinSheet, rig.pin);
    QTRY_COMPARE(closed.size(), 1);
    QCOMPARE(closed.at(0).at(0).toBool(), true);
    sheet.pinSetupFinished(true);
    QTRY_COMPARE(sheet.step(), QStringLiteral("showSeedPhrase"));
    QVERIFY(!sheet.loading());
    QCOMPARE(sheet.words().size(), 12);
    QCOMPARE(askedForThePin.size(), 0);
    QVERIFY(wait(rig.keys.verifySeedPhrase(sheet.words().join(QLatin1Char(' ')))));
    // The phrase later, from anywhere else, needs the PIN.
    QVERIFY(!wait(rig.wallet.takeCreatedSeedPhrase()).has_value());
    QVERIFY(wait(rig.wallet.getSeedPhrase()).has_value());
    QCOMPARE(askedForThePin.size(), 1);

    QVERIFY(sheet.copyPhrase());
    QCOMPARE(rig.copied, QStringList{sheet.words().join(QLatin1Char(' '))});
    sheet.writtenDown();
    QCOMPARE(sheet.step(), QStringLiteral("success"));
    QCOMPARE(sheet.address(), rig.wallet.address());
    QVERIFY(!sheet.address().isEmpty());
    QSignalSpy finished(&sheet, &OnboardingController::finished);
    sheet.done();
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), true);
  }

  // A phrase in capitals with stray blanks restores the standard vector's wallet; a bad
  // checksum keeps the page, the typed phrase and shows why, until another page opens.
  void importingAPhrase() {
    Rig rig;
    QVERIFY(wait(rig.security.setupPin(rig.pin)));
    OnboardingController& sheet = rig.onboarding;
    sheet.chooseImport();
    const QString wrong = QString(brelmx::testing::abandonPhrase).replace(QStringLiteral("about"), QStringLiteral("abandon"));
    sheet.setPhrase(wrong);
    sheet.importWallet();
    QTRY_VERIFY(!sheet.loading());
    QCOMPARE(sheet.step(), QStringLiteral("importSeedPhrase"));
    QVERIFY(!sheet.error().isEmpty());
    QCOMPARE(sheet.error(), rig.wallet.error());
    QCOMPARE(sheet.phrase(), wrong);
    QVERIFY(!rig.wallet.hasWallet());
    // The failure stays with its page: the next page opens without it, and so does this one again.
    sheet.chooseCloud();
    QVERIFY(sheet.error().isEmpty());
    sheet.chooseImport();
    QVERIFY(sheet.error().isEmpty());

    sheet.setPhrase(QStringLiteral("  ") + brelmx::testing::abandonPhrase.toUpper().replace(QLatin1Char(' '), QStringLiteral(" \n\t")) +
                    QStringLiteral("\n"));
    sheet.importWallet();
    QTRY_COMPARE(sheet.step(), QStringLiteral("success"));
    QVERIFY(sheet.error().isEmpty());
    QCOMPARE(sheet.address(), kAddress);
  }

  // The phrase on the clipboard is marked as a secret and leaves it after a minute, unless the
  // user copied something else meanwhile.
  void theCopiedPhraseLeavesTheClipboardOnlyIfUnchanged() {
    brelmx::testing::ManualClock clock;
    QClipboard* clipboard = QGuiApplication::clipboard();
    brelmx::SecretClipboard::copy(brelmx::testing::abandonPhrase, clock);
    QCOMPARE(clipboard->mimeData()->data(QStringLiteral("x-kde-passwordManagerHint")), QByteArray("secret"));
    clock.advance(std::chrono::seconds(59));
    QCOMPARE(clipboard->text(), brelmx::testing::abandonPhrase);
    clock.advance(std::chrono::seconds(1));
    QVERIFY(clipboard->text().isEmpty());

    brelmx::SecretClipboard::copy(brelmx::testing::abandonPhrase, clock);
    clipboard->setText(QStringLiteral("a note of my own"));
    clock.advance(std::chrono::seconds(60));
    QCOMPARE(clipboard->text(), QStringLiteral("a note of my own"));
  }

  // 4 to 6 digits, typed twice; only the same digits store the PIN, and the close button refuses.
  void thePinSetUpSheet() {
    Rig rig;
    PinSetupController sheet(rig.security);
    QSignalSpy closed(&sheet, &PinSetupController::closed);
    type(sheet, QStringLiteral("012"));
    QVERIFY(!sheet.canContinue());
    type(sheet, QStringLiteral("3456"));
    QCOMPARE(sheet.entered(), 6);
    sheet.backspace();
    sheet.continueToConfirm();
    QVERIFY(sheet.confirming());
    QCOMPARE(sheet.entered(), 0);
    type(sheet, QStringLiteral("01235"));
    QVERIFY(!sheet.busy());
    sheet.backspace();
    type(sheet, QStringLiteral("4"));
    QTRY_COMPARE(closed.size(), 1);
    QCOMPARE(closed.at(0).at(0).toBool(), true);
    QCOMPARE(wait(rig.security.verifyPin(QStringLiteral("01234"))), brelmx::AuthResult::success);

    PinSetupController cancelled(rig.security);
    QSignalSpy refused(&cancelled, &PinSetupController::closed);
    cancelled.close();
    QCOMPARE(refused.size(), 1);
    QCOMPARE(refused.at(0).at(0).toBool(), false);
  }
};

BRELM_QTEST_MAIN(OnboardingControllerTest)

#include "onboarding_controller_test.moc"

}  // namespace BRELM_TEST_FILE
