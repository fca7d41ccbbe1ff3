// The wallet surfaces as the keyring answers them: a keyring slow to give the wallet record, one
// that holds a wallet the provider has not read yet, and none at all (the session's memory).
#include <QtTest>
#include <memory>

#include "core/security/process_memory_secret_store.h"
#include "core/utils/shared_completion.h"
#include "features/wallet/blockchain_wallet_provider.h"
#include "features/wallet/screens/onboarding_controller.h"
#include "features/wallet/screens/wallet_card_controller.h"
#include "features/wallet/security/wallet_pin_hash.h"
#include "features/wallet/security/wallet_security_provider.h"
#include "manual_clock.h"
#include "memory_secret_store.h"
#include "task_runner.h"
#include "test_accounts.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::BlockchainWalletProvider;
using brelmx::BlockchainWalletService;
using brelmx::SecretStore;

namespace {

template <typename T>
T wait(QCoro::Task<T> task) {
  return brelmx::testing::runToEnd(std::move(task), 30000);
}

// The address the standard phrase derives, and a second valid phrase.
const QString kTestAddress = QStringLiteral("0x9858EfFD232B4033E47d90003D41EC34EcaEda94");
const QString kOtherPhrase =
    QStringLiteral("legal winner thank year wave sausage worth useful legal winner thank yellow");

// A keyring whose answer for the wallet record waits until the test opens the gate.
class SlowSecretStore final : public SecretStore {
 public:
  QCoro::Task<std::optional<QString>> read(const QString& key) override {
    if (key == QLatin1String(BlockchainWalletService::walletKey)) {
      const std::shared_ptr<brelmx::SharedCompletion> opened = gate;
      co_await opened->wait();
    }
    const std::optional<QString> value = co_await entries.read(key);
    co_return value;
  }
  QCoro::Task<void> write(const QString& key, const QString& value) override { co_await entries.write(key, value); }
  QCoro::Task<void> remove(const QString& key) override { co_await entries.remove(key); }
  QCoro::Task<QStringList> keys() override {
    const QStringList all = co_await entries.keys();
    co_return all;
  }

  brelmx::testing::MemorySecretStore entries;
  std::shared_ptr<brelmx::SharedCompletion> gate = std::make_shared<brelmx::SharedCompletion>();
};

// The key store, PIN and wallet provider over `store`, with a PIN set; the chain is a closed
// loopback port, so balances are unknown at once.
struct WalletOver {
  explicit WalletOver(SecretStore& store) : keys(store, clock, {QUrl(QStringLiteral("http://127.0.0.1:9")), QString(), QString(), 8453}),
                                            security(std::make_unique<brelmx::WalletSecurityService>(
                                                store, clock, brelmx::WalletPinHash::minimal())),
                                            wallet(keys, security) {
    wait(security.started());
    QVERIFY(wait(security.setupPin(QStringLiteral("0246"))));
  }
  brelmx::testing::ManualClock clock;
  BlockchainWalletService keys;
  brelmx::WalletSecurityProvider security;
  BlockchainWalletProvider wallet;
};

// A store that already holds the test account's wallet.
void storeTestWallet(brelmx::testing::MemorySecretStore& store) {
  BlockchainWalletService keys(store);
  wait(keys.recoverFromMnemonic(brelmx::testing::abandonPhrase));
}

}  // namespace

class WalletKeyringAnswersTest : public QObject {
  Q_OBJECT

 private slots:
  // The card shown before the keyring gave the wallet waits for it: it never offers to set up a
  // wallet that exists, and shows the wallet once the provider has it.
  void theCardWaitsForASlowKeyring() {
    SlowSecretStore store;
    storeTestWallet(store.entries);
    WalletOver rig(store);
    brelmx::WalletCardController card(rig.wallet, nullptr, [](const QString&) {}, [] {
      return std::make_unique<brelmx::BrelmContractService>(
          brelmx::BrelmContractConfig{QUrl(QStringLiteral("http://127.0.0.1:9")), QString(), QString(), 8453});
    });
    const auto initializing = rig.wallet.initialize();
    card.load();
    QTest::qWait(100);
    QVERIFY(!rig.wallet.isInitialized());
    QVERIFY2(card.loading() && !card.hasWallet(), "the card must wait for the keyring, not say there is no wallet");

    store.gate->complete();
    QTRY_VERIFY(rig.wallet.isInitialized());
    QTRY_VERIFY(card.hasWallet() && !card.loading());
    QCOMPARE(card.shortAddress(), brelmx::WalletCardController::shorten(kTestAddress));
  }

  // A wallet the provider has not read yet is not replaced by a new or imported one: both are
  // refused, the stored record stays, and the provider now shows the stored wallet.
  void aStoredWalletIsNeverReplaced() {
    for (const bool import : {false, true}) {
      brelmx::testing::MemorySecretStore store;
      storeTestWallet(store);
      const QString record = store.values.value(QString::fromLatin1(BlockchainWalletService::walletKey));
      WalletOver rig(store);
      QVERIFY(!rig.wallet.hasWallet());
      const std::optional<QString> made =
          import ? wait(rig.wallet.recoverFromSeedPhrase(kOtherPhrase)) : wait(rig.wallet.generateWallet());
      QCOMPARE(made, std::optional<QString>());
      QCOMPARE(rig.wallet.error(), BlockchainWalletProvider::walletExistsText);
      QCOMPARE(store.values.value(QString::fromLatin1(BlockchainWalletService::walletKey)), record);
      QCOMPARE(rig.wallet.address(), kTestAddress);

      brelmx::OnboardingController sheet(rig.wallet, {});
      sheet.chooseCreate();
      sheet.toggleAcknowledged();
      sheet.createWallet();
      QTRY_VERIFY(!sheet.loading());
      QCOMPARE(sheet.error(), QStringLiteral("A wallet is already set up on this device. Nothing was changed: creating or "
                                             "importing another one would replace it."));
      QCOMPARE(store.values.value(QString::fromLatin1(BlockchainWalletService::walletKey)), record);
    }
  }

  // Without a keyring the session's secrets live in memory only: no wallet is created or
  // imported, and the sheet says why and what to install, in the user's language.
  void withoutAKeyringNoWalletIsMade() {
    brelmx::ProcessMemorySecretStore store;
    WalletOver rig(store);
    wait(rig.wallet.initialize());
    QVERIFY(!rig.wallet.canKeepWallet());
    QCOMPARE(wait(rig.wallet.generateWallet()), std::optional<QString>());
    QCOMPARE(rig.wallet.error(), BlockchainWalletProvider::noKeyringText);
    QCOMPARE(wait(rig.wallet.recoverFromSeedPhrase(brelmx::testing::abandonPhrase)), std::optional<QString>());
    QCOMPARE(rig.wallet.error(), BlockchainWalletProvider::noKeyringText);
    QVERIFY(!rig.wallet.hasWallet());
    QVERIFY(!wait(store.read(QString::fromLatin1(BlockchainWalletService::walletKey))).has_value());

    brelmx::OnboardingController sheet(rig.wallet, {});
    QVERIFY(sheet.keyringMissing());
    sheet.chooseImport();
    sheet.setPhrase(brelmx::testing::abandonPhrase);
    sheet.importWallet();
    QVERIFY(!sheet.loading());
    QVERIFY2(sheet.error().startsWith(QStringLiteral("No keyring is running on this desktop")), qPrintable(sheet.error()));
    QVERIFY(sheet.error().contains(QStringLiteral("GNOME Keyring")));
    sheet.setLanguage(QStringLiteral("fa"));
    sheet.importWallet();
    QVERIFY2(sheet.error().contains(QStringLiteral("جاکلیدی")), qPrintable(sheet.error()));
    QVERIFY(!rig.wallet.hasWallet());

    brelmx::testing::MemorySecretStore keyring;
    WalletOver kept(keyring);
    QVERIFY(kept.wallet.canKeepWallet());
    QVERIFY(!brelmx::OnboardingController(kept.wallet, {}).keyringMissing());
  }
};

BRELM_QTEST_GUILESS_MAIN(WalletKeyringAnswersTest)

#include "wallet_keyring_answers_test.moc"

}  // namespace BRELM_TEST_FILE
