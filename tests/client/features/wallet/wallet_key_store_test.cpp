// The wallet key store over the real Secret Service (a private gnome-keyring, see with_keyring.sh).
#include <QProcess>
#include <QtTest>

#include "core/security/keychain_secret_store.h"
#include "core/utils/console.h"
#include "core/utils/json_reader.h"
#include "features/wallet/blockchain_wallet_service.h"
#include "features/wallet/crypto/secret_cipher.h"
#include "features/wallet/wallet_errors.h"
#include "task_runner.h"

using brelmx::BlockchainWalletService;
using brelmx::KeychainSecretStore;
using brelmx::WalletBackupStatus;

namespace {

// The store of the test class and the store of the child process are both built with this name,
// which is how the child finds the wallet that the parent wrote.
const QString serviceName = QStringLiteral("BrelmVPN-wallet-test");
// Eleven times "abandon" and then "about", whose low bits are the checksum of the phrase. Twelve
// times "abandon" therefore has the right length and known words but is refused further down.
const QString abandonPhrase =
    QStringLiteral("abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about");
// Written in the mixed-case checksum form. The comparisons with it are exact, so an address given
// back in lower case would fail them.
const QString abandonAddress = QStringLiteral("0x9858EfFD232B4033E47d90003D41EC34EcaEda94");

template <typename T>
T wait(QCoro::Task<T> task) {
  return brelmx::testing::runToEnd(std::move(task));
}

// The class and message of what loading threw, empty when it did not throw.
QCoro::Task<QString> loadFailure(BlockchainWalletService& service) {
  QString caught;
  try {
    // Only the two wallet exceptions are turned into text. Another exception type leaves through
    // the task and is not reported as "did not throw".
    co_await service.loadWallet();
  } catch (const brelmx::WalletCorruptedException& e) {
    caught = e.text();
  } catch (const brelmx::WalletDecryptionException& e) {
    caught = e.text();
  }
  co_return caught;
}

// The second process: a new store and service read what the first one wrote.
int runChild() {
  // Set before the store and the service are built, because the parent compares the first two
  // output lines by position and one log line ahead of them would shift both.
  brelmx::setConsoleSink([](const QString&) {});  // standard output carries the answer alone
  KeychainSecretStore store(serviceName);
  BlockchainWalletService service(store);
  const auto address = wait(service.getAddress());
  const auto phrase = wait(service.getMnemonic());
  // A missing value still prints its line break, so the phrase stays on the second line even when
  // there is no address.
  QTextStream(stdout) << address.value_or(QString()) << '\n' << phrase.value_or(QString()) << '\n';
  return 0;
}

}  // namespace

// The cases share one real keyring entry set and differ in what they put there first. Each builds
// its own service over the store, some of them two in a row, to show that the state lives in the
// store and not in the service object.
class WalletKeyStoreTest : public QObject {
  Q_OBJECT

 private:
  KeychainSecretStore m_store{serviceName};

  // Returns once the keyring has taken the value, so a service built on the next line already
  // finds it.
  void write(const char* key, const QString& value) { QCoro::waitFor(m_store.write(QString::fromLatin1(key), value)); }
  std::optional<QString> read(const QString& key) { return wait(m_store.read(key)); }

 private slots:
  // Qt Test calls this before each test function and each data row. The list of keys is complete
  // before the first removal, so removing does not disturb the loop. What the last case wrote
  // stays until the next run begins.
  void init() {
    for (const QString& key : wait(m_store.keys())) QCoro::waitFor(m_store.remove(key));
  }

  // The test starts its own executable a second time with an environment variable set, and main()
  // then prints the stored wallet instead of running the cases.
  void aNewProcessReadsTheSameWallet() {
    BlockchainWalletService service(m_store);
    const QString address = wait(service.generateWallet());
    // "0x" and 40 hexadecimal digits.
    QCOMPARE(address.size(), 42);
    const auto phrase = wait(service.getMnemonic());
    QVERIFY(phrase);
    QCOMPARE(phrase->count(QLatin1Char(' ')), 11);

    QProcess child;
    auto env = QProcessEnvironment::systemEnvironment();
    // Without this variable the second process would run the whole suite again, clear the same
    // keyring entries and start a child of its own.
    env.insert(QStringLiteral("BRELM_WALLET_TEST_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(30000));
    // The output ends in a line break, so the split gives the address, the phrase and an empty
    // piece. value() returns an empty string past the end, so a child that printed nothing shows
    // up as a failed comparison.
    const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), address);
    QCOMPARE(lines.value(1), *phrase);

    // The record holds ciphertexts only, and no copy of the private key.
    const QString record = *read(QString::fromLatin1(BlockchainWalletService::walletKey));
    // Looks for the first word followed by a space, for example "legal ". With the space, the
    // letters of a short word turning up by chance inside an encoded field do not count as a
    // match.
    QVERIFY(!record.contains(phrase->section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ')));
    const auto json = nlohmann::ordered_json::parse(record.toStdString());
    QCOMPARE(json["encrypted_private_key"].get<std::string>(), std::string());
    QCOMPARE(json["backup_status"].get<std::string>(), std::string("notBackedUp"));
  }

  // The expected texts begin with the class name, so each row checks the exception type along with
  // its message. withDataKey says whether a data key is stored next to the record.
  void unreadableRecordsGiveTheirErrors_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("withDataKey");
    QTest::addColumn<QString>("error");
    QTest::newRow("not JSON")
        << QStringLiteral("{not json") << true
        << QStringLiteral("WalletCorruptedException: Wallet data is corrupted. Recovery from seed phrase required.");
    // Leaves out encrypted_mnemonic. The "bad date" row has that field and so gets past this check
    // to the next error.
    QTest::newRow("incomplete")
        << QStringLiteral(R"({"address":"0x1","encrypted_private_key":"","created_at":"2026-01-31T09:05:00.250"})")
        << true
        << QStringLiteral("WalletCorruptedException: Wallet data is incomplete. Recovery from seed phrase required.");
    QTest::newRow("a list, data key present")
        << QStringLiteral("[]") << true
        << QStringLiteral("WalletCorruptedException: Failed to read wallet data. Recovery from seed phrase required.");
    // The same record as the row above. The missing data key alone changes the error from
    // corrupted to lost key.
    QTest::newRow("a list, data key lost")
        << QStringLiteral("[]") << false
        << QStringLiteral(
               "WalletDecryptionException: Wallet encryption key was lost. Recovery from seed phrase required.");
    QTest::newRow("bad date")
        << QStringLiteral(
               R"({"address":"0x1","encrypted_private_key":"","encrypted_mnemonic":"x","created_at":"yesterday"})")
        << true
        << QStringLiteral("WalletCorruptedException: Failed to read wallet data. Recovery from seed phrase required.");
  }

  void unreadableRecordsGiveTheirErrors() {
    QFETCH(QString, record);
    QFETCH(bool, withDataKey);
    QFETCH(QString, error);
    write(BlockchainWalletService::walletKey, record);
    // A random key will do, since no row holds a real ciphertext that it would have to open.
    if (withDataKey)
      write(BlockchainWalletService::encryptionKeyKey,
            QString::fromStdString(brelmx::wallet::base64Encode(brelmx::wallet::secureRandomBytes(32))));
    BlockchainWalletService service(m_store);
    QCOMPARE(wait(loadFailure(service)), error);
    // A record that cannot be loaded counts as no wallet here, and the question itself does not
    // throw.
    QCOMPARE(wait(service.hasWallet()), false);
    // Reading never makes a data key.
    QCOMPARE(read(QString::fromLatin1(BlockchainWalletService::encryptionKeyKey)).has_value(), withDataKey);
  }

  void recoveryNormalisesThePhrase() {
    BlockchainWalletService service(m_store);
    // Capitals, doubled blanks, a tab and line breaks around the same twelve words. The phrase
    // read back must be the plain form with single spaces.
    const QString messy = QStringLiteral(
        "  ABANDON abandon abandon\n abandon  abandon abandon\tabandon abandon abandon abandon abandon About\n");
    QCOMPARE(wait(service.recoverFromMnemonic(messy)), abandonAddress);
    QCOMPARE(*wait(service.getMnemonic()), abandonPhrase);
    QCOMPARE(wait(service.getCredentials())->address().checksummed(), abandonAddress.toStdString());
    // A recovered wallet starts at seedPhraseViewed, while a generated one starts at notBackedUp.
    QCOMPARE(wait(service.loadWallet())->backupStatus, WalletBackupStatus::seedPhraseViewed);
    QVERIFY(wait(service.verifySeedPhrase(abandonPhrase.toUpper())));
    // This phrase is valid in itself, so the refusal comes from its not matching the stored one.
    QVERIFY(!wait(service.verifySeedPhrase(
        QStringLiteral("legal winner thank year wave sausage worth useful legal winner thank yellow"))));

    const auto refused = brelmx::testing::attempt(service.recoverFromMnemonic(QStringLiteral(
        "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon")));
    QVERIFY(!refused.value);
    QCOMPARE(refused.error, QStringLiteral("Invalid seed phrase. Please check and try again."));
    QCOMPARE(*wait(service.getMnemonic()), abandonPhrase);  // the restored wallet stays

    const QString twentyFour = QStringLiteral(
        "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon "
        "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon art");
    QVERIFY(wait(service.recoverFromMnemonic(twentyFour)).startsWith(QLatin1String("0x")));
  }

  void aNewWalletKeepsTheRecordItReplaces() {
    BlockchainWalletService first(m_store);
    wait(first.recoverFromMnemonic(abandonPhrase));
    const QString oldRecord = *read(QString::fromLatin1(BlockchainWalletService::walletKey));
    BlockchainWalletService second(m_store);
    const QString replacement = wait(second.generateWallet());
    QVERIFY(replacement != abandonAddress);
    QStringList kept;
    for (const QString& key : wait(m_store.keys()))
      if (key.startsWith(QLatin1String(BlockchainWalletService::replacedWalletKeyPrefix))) kept << key;
    // The kept record's key is known by its prefix alone, so it is searched for among the stored
    // keys, and exactly one must be there.
    QCOMPARE(kept.size(), 1);
    QCOMPARE(*read(kept.first()), oldRecord);
  }

  void aLostDataKeyCreatesNothingOnRead() {
    {
      // The first service is gone before the data key is removed, so nothing it held in memory can
      // answer the reads below.
      BlockchainWalletService service(m_store);
      wait(service.generateWallet());
    }
    QCoro::waitFor(m_store.remove(QString::fromLatin1(BlockchainWalletService::encryptionKeyKey)));
    BlockchainWalletService service(m_store);
    // The record itself still loads without the data key. What needs decrypting comes back empty
    // instead of throwing.
    QVERIFY(wait(service.loadWallet()));
    QCOMPARE(wait(service.getMnemonic()), std::optional<QString>());
    QVERIFY(!wait(service.getCredentials()));
    QCOMPARE(wait(service.createCloudBackup(QStringLiteral("pw"))), std::optional<QString>());
    QVERIFY(!read(QString::fromLatin1(BlockchainWalletService::encryptionKeyKey)));
  }

  // Making the backup text leaves the status alone; the status moves once the caller stored it.
  void cloudBackupDecryptsWithThePasswordAndMovesTheStatusOnceStored() {
    BlockchainWalletService service(m_store);
    wait(service.generateWallet());
    const auto backup = wait(service.createCloudBackup(QStringLiteral("correct horse")));
    QVERIFY(backup);
    QCOMPARE(wait(service.loadWallet())->backupStatus, WalletBackupStatus::notBackedUp);
    QVERIFY(!wait(service.loadWallet())->lastBackupAt);
    wait(service.markCloudBackedUp());
    QCOMPARE(wait(service.loadWallet())->backupStatus, WalletBackupStatus::cloudBackedUp);
    QVERIFY(wait(service.loadWallet())->lastBackupAt);
    wait(service.markSeedPhraseViewed());
    QCOMPARE(wait(service.loadWallet())->backupStatus, WalletBackupStatus::fullyBackedUp);
    // Marking the phrase as viewed again must not take a fully backed up wallet back to a lower
    // status.
    wait(service.markSeedPhraseViewed());
    QCOMPARE(wait(service.loadWallet())->backupStatus, WalletBackupStatus::fullyBackedUp);

    // Version 2: the salt and the iteration count are in the file.
    const auto file = nlohmann::ordered_json::parse(backup->toStdString());
    QCOMPARE(file["version"].get<int>(), 2);
    const unsigned iterations = file["iterations"].get<unsigned>();
    QVERIFY(iterations >= 600000U);
    const auto salt = brelmx::wallet::base64Decode(file["salt"].get<std::string>());
    const auto sealed = brelmx::wallet::base64Decode(file["data"].get<std::string>());
    QVERIFY(salt && sealed);
    QCOMPARE(salt->size(), 16U);
    // Derived with the salt and count from the file, not with constants, so a later higher count
    // still reads correctly here.
    const auto key = brelmx::wallet::pbkdf2Sha256("correct horse", *salt, iterations, 32);
    const auto plain = brelmx::wallet::aesGcmOpen(key, *sealed);
    QVERIFY(plain);
    const auto payload = nlohmann::ordered_json::parse(std::string(plain->begin(), plain->end()));
    QCOMPARE(QString::fromStdString(payload["mnemonic"].get<std::string>()), *wait(service.getMnemonic()));
    QCOMPARE(payload["version"].get<int>(), 2);
    // ordered_json keeps the order of the text, so begin() is the field that was written first.
    QCOMPARE(payload.begin().key(), std::string("mnemonic"));
    // GCM authenticates what it opens, so a key from the wrong password gives no result at all
    // instead of garbage.
    QVERIFY(!brelmx::wallet::aesGcmOpen(brelmx::wallet::pbkdf2Sha256("wrong", *salt, iterations, 32), *sealed));
  }
};

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Comes before the test object and qExec, so init() never runs in the child and cannot erase the
  // wallet it was started to read.
  if (qEnvironmentVariableIsSet("BRELM_WALLET_TEST_CHILD")) return runChild();
  WalletKeyStoreTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "wallet_key_store_test.moc"
