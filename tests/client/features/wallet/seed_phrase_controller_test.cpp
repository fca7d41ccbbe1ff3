// The recovery phrase page and its verification over the real key store, security service and
// wallet provider on a memory secret store.
#include <QtTest>

#include "features/wallet/screens/seed_phrase_controller.h"
#include "features/wallet/screens/seed_phrase_verify_controller.h"
#include "memory_wallet.h"
#include "task_runner.h"
#include "test_accounts.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::SeedPhraseController;
using brelmx::SeedPhraseVerifyController;
using brelmx::testing::abandonPhrase;

namespace {

template <typename T>
T wait(QCoro::Task<T> task) {
  return brelmx::testing::runToEnd(std::move(task), 30000);
}

struct Rig : brelmx::testing::MemoryWallet {
  explicit Rig(bool answer) {
    wait(security.setupPin(QStringLiteral("1111")));
    wait(keys.recoverFromMnemonic(abandonPhrase));
    wait(wallet.initialize());
    // The PIN sheet of the release: the right PIN, or cancelled.
    QObject::connect(&security, &brelmx::WalletSecurityProvider::confirmationRequested, &security, [this, answer] {
      QTimer::singleShot(0, &security, [this, answer] {
        if (answer) wait(security.verifyPin(QStringLiteral("1111")));
        else security.cancelConfirmation();
      });
    });
  }
  QStringList copied;
  SeedPhraseController page{wallet, [this](const QString& text) { copied << text; }};
};

}  // namespace

class SeedPhraseControllerTest : public QObject {
  Q_OBJECT

 private slots:
  // Cancelled PIN: the error card and nothing to copy; the right PIN: hidden words until tapped.
  void thePhraseShowsOnlyAfterThePinAndATap() {
    Rig refused(false);
    refused.page.load();
    QVERIFY(refused.page.loading());
    QTRY_VERIFY(!refused.page.loading());
    QCOMPARE(refused.page.errorKey(), QStringLiteral("failedToRetrieveRecoveryPhrase"));
    QVERIFY(!refused.page.hasPhrase());
    refused.page.reveal();
    QVERIFY(!refused.page.copyPhrase());

    Rig rig(true);
    rig.page.load();
    QTRY_VERIFY(!rig.page.loading());
    QVERIFY(rig.page.errorKey().isEmpty());
    QVERIFY(rig.page.hasPhrase());
    QVERIFY(rig.page.words().isEmpty());
    QVERIFY(!rig.page.copyPhrase());
    QVERIFY(!rig.page.createVerification(nullptr));
    rig.page.reveal();
    QCOMPARE(rig.page.words(), abandonPhrase.split(QLatin1Char(' ')));
    QVERIFY(rig.page.copyPhrase());
    QCOMPARE(rig.copied, QStringList{abandonPhrase});
  }

  void thePositionsAreThreeDistinctAscendingInRange() {
    for (int run = 0; run < 200; ++run) {
      for (const int count : {12, 24}) {
        QList<int> drawn = SeedPhraseVerifyController::drawPositions(count);
        QCOMPARE(drawn.size(), 3);
        QVERIFY(drawn[0] >= 0 && drawn[0] < drawn[1] && drawn[1] < drawn[2] && drawn[2] < count);
      }
    }
  }

  // Blanks and capitals are ignored, a prefix is wrong, one wrong word disables Complete again;
  // Complete confirms the phrase against the stored wallet.
  void wordsAreComparedAsTyped() {
    Rig rig(true);
    SeedPhraseVerifyController verify(rig.wallet, abandonPhrase, [](int) { return QList<int>{11, 0, 5}; });
    QCOMPARE(verify.positions(), (QList<int>{0, 5, 11}));
    QCOMPARE(verify.results(), (QStringList{QString(), QString(), QString()}));
    verify.setWord(0, QStringLiteral(" ABANDON \n"));
    verify.setWord(1, QStringLiteral("aban"));
    QCOMPARE(verify.results(), (QStringList{QStringLiteral("right"), QStringLiteral("wrong"), QString()}));
    verify.setWord(1, QStringLiteral("abandon"));
    QVERIFY(!verify.allCorrect());
    verify.setWord(2, QStringLiteral("About"));
    QVERIFY(verify.allCorrect());
    verify.setWord(2, QString());
    QVERIFY(!verify.allCorrect());
    verify.complete();
    QVERIFY(!verify.verifying());
    verify.setWord(2, QStringLiteral("about"));
    QSignalSpy verified(&verify, &SeedPhraseVerifyController::verified);
    verify.complete();
    QTRY_COMPARE(verified.size(), 1);
    QVERIFY(!verify.verifying());

    // Another wallet's phrase, typed right, is still not this wallet's.
    const QString other = QStringLiteral("legal winner thank year wave sausage worth useful legal winner thank yellow");
    SeedPhraseVerifyController foreign(rig.wallet, other, [](int) { return QList<int>{0, 1, 2}; });
    for (int slot = 0; slot < 3; ++slot) foreign.setWord(slot, other.split(QLatin1Char(' ')).at(slot));
    QSignalSpy notVerified(&foreign, &SeedPhraseVerifyController::verified);
    foreign.complete();
    QTRY_VERIFY(!foreign.verifying());
    QCOMPARE(notVerified.size(), 0);
  }
};

BRELM_QTEST_MAIN(SeedPhraseControllerTest)

#include "seed_phrase_controller_test.moc"

}  // namespace BRELM_TEST_FILE
