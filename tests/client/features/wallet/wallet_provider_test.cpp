// The wallet state provider over the real key store and security service on a private
// gnome-keyring: nothing is created, shown or signed without the wallet PIN.
#include <QtTest>

#include "core/security/keychain_secret_store.h"
#include "features/wallet/blockchain_wallet_provider.h"
#include "features/wallet/security/wallet_security_provider.h"
#include "features/wallet/wallet_session.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::BackupPromptLevel;
using brelmx::BlockchainWalletProvider;
using brelmx::BlockchainWalletService;
using brelmx::KeychainSecretStore;
using brelmx::WalletSecurityProvider;

namespace {

template <typename T>
T wait(QCoro::Task<T> task) {
  return brelmx::testing::runToEnd(std::move(task), 30000);
}

}  // namespace

// One case drives a whole wallet session through PIN requests, and the other checks a plain
// function of balance and backup state. The store has a service name of its own, so clearing it
// leaves the entries of other wallet tests alone.
class WalletProviderTest : public QObject {
  Q_OBJECT

  KeychainSecretStore m_store{QStringLiteral("BrelmVPN-wallet-provider-test")};

 private slots:
  // Runs before each balance row too, so every row starts from an empty store.
  void init() {
    for (const QString& key : wait(m_store.keys())) QCoro::waitFor(m_store.remove(key));
  }

  void thePinGuardsEveryRelease() {
    BlockchainWalletService keys(m_store);
    brelmx::WalletSession session(keys, m_store, nullptr);
    WalletSecurityProvider& security = session.security();
    BlockchainWalletProvider& wallet = session.wallet();
    // The test never asks the session to load. Both flags turn true while this macro keeps the
    // event loop running.
    QTRY_VERIFY(wallet.isInitialized() && security.isReady());
    QVERIFY(!wallet.hasWallet());

    // No wallet without a PIN to guard its phrase.
    QCOMPARE(wait(wallet.generateWallet()), std::optional<QString>());
    // The refusal is an empty result with its reason in error(), not an exception.
    QCOMPARE(wallet.error(), BlockchainWalletProvider::noPinText);
    QVERIFY(wait(security.setupPin(QStringLiteral("0246"))));
    const auto address = wait(wallet.generateWallet());
    QVERIFY(address && wallet.hasWallet());

    QString pin = QStringLiteral("9999");
    // Plays the user at the PIN sheet: an empty pin cancels, another value is entered. The answer
    // is posted with a zero timer so that the signal returns first and the request is already
    // waiting when it comes. pin is captured by reference, so changing it below changes the next
    // answer.
    connect(&security, &WalletSecurityProvider::confirmationRequested, this, [&] {
      QTimer::singleShot(0, this, [&] {
        if (pin.isEmpty()) security.cancelConfirmation();
        else wait(security.verifyPin(pin));
      });
    });
    // A wrong PIN leaves the sheet open; cancelling it refuses.
    pin.clear();
    QCOMPARE(wait(wallet.getSeedPhrase()), std::optional<QString>());
    QCOMPARE(wallet.error(), QStringLiteral("Authentication required to view seed phrase"));
    pin = QStringLiteral("0246");
    const auto phrase = wait(wallet.getSeedPhrase());
    QVERIFY(phrase && phrase->split(QLatin1Char(' ')).size() == 12);
    // Releasing the phrase also moves the backup status on, without a separate call.
    QCOMPARE(wallet.wallet()->backupStatus, brelmx::WalletBackupStatus::seedPhraseViewed);
    QVERIFY(wait(wallet.verifySeedPhrase(phrase->toUpper())));

    const auto key = wait(wallet.getCredentialsForSigning());
    QVERIFY(key);
    QCOMPARE(QString::fromStdString(key->address().checksummed()), *address);
    // The PIN entered for the key above does not carry over. The next signing request asks again,
    // is cancelled and gives no key.
    pin.clear();
    QVERIFY(!wait(wallet.getCredentialsForSigning()).has_value());
    QCOMPARE(wallet.error(), QStringLiteral("Authentication required to sign transaction"));
  }

  void backupPromptFollowsTheExactBalance_data() {
    QTest::addColumn<QString>("tokens");
    QTest::addColumn<bool>("backedUp");
    QTest::addColumn<int>("level");
    QTest::newRow("9.99") << "9.99" << false << int(BackupPromptLevel::none);
    QTest::newRow("10") << "10" << false << int(BackupPromptLevel::soft);
    QTest::newRow("49.99") << "49.99" << false << int(BackupPromptLevel::soft);
    QTest::newRow("50") << "50" << false << int(BackupPromptLevel::strong);
    // One unit in the eighteenth decimal place below 100. A double would round it to 100 and give
    // "required", so the level has to come from the exact integer.
    QTest::newRow("99.999999999999999999") << "99.999999999999999999" << false << int(BackupPromptLevel::strong);
    // The limits 10, 50 and 100 belong to the higher level: 49.99 is still soft and 50 is strong.
    // The row below shows that a backed up wallet is not prompted even at 1000.
    QTest::newRow("100") << "100" << false << int(BackupPromptLevel::required);
    QTest::newRow("backed up") << "1000" << true << int(BackupPromptLevel::none);
  }
  void backupPromptFollowsTheExactBalance() {
    QFETCH(QString, tokens);
    QFETCH(bool, backedUp);
    QFETCH(int, level);
    // The first field of the balance is 0 in each row, so the level follows from the tokens alone.
    const brelmx::WalletBalanceInfo balance{0, *brelmx::wallet::Uint256::parseUnits(tokens.toStdString()), false};
    QCOMPARE(int(BlockchainWalletProvider::promptLevelFor(backedUp, balance)), level);
  }
};

BRELM_QTEST_GUILESS_MAIN(WalletProviderTest)

#include "wallet_provider_test.moc"

}  // namespace BRELM_TEST_FILE
