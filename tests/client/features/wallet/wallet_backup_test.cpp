// The wallet backup file: the version 2 format read back by Node's own crypto, version 1 still
// read, and the backup page's controller over the real key store, security service and wallet
// provider on a memory secret store, writing into a temporary folder.
#include <sys/stat.h>

#include <QProcess>
#include <QtTest>

#include "features/wallet/backup/wallet_backup_file.h"
#include "features/wallet/crypto/secret_cipher.h"
#include "features/wallet/screens/cloud_backup_controller.h"
#include "memory_wallet.h"
#include "task_runner.h"
#include "test_accounts.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::CloudBackupController;
using brelmx::WalletBackupFile;
using brelmx::WalletBackupStatus;
using brelmx::testing::abandonPhrase;

namespace {

// Mixed-case form of the address that abandonPhrase derives. The tests compare it as exact text,
// so its letter case matters.
const QString kAddress = QStringLiteral("0x9858EfFD232B4033E47d90003D41EC34EcaEda94");

template <typename T>
T wait(QCoro::Task<T> task) {
  return brelmx::testing::runToEnd(std::move(task), 60000);
}

// Gives the permission bits alone: a regular file's st_mode of 0100600 masked with 0777 is 0600. A
// path that cannot be read gives 0, so a missing file can never pass for a private one.
unsigned modeOf(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return 0;
  return info.st_mode & 0777;
}

// The version 1 text as the earlier client wrote it: base64(salt) ":" base64(nonce|ct|tag),
// 100000 iterations, the payload's "version" 1.
QString versionOneText(const QString& password) {
  // The JSON is joined by hand without escaping, which holds only because the phrase and address
  // consist of letters, digits and spaces.
  const std::string payload =
      R"({"mnemonic":")" + abandonPhrase.toStdString() + R"(","address":")" + kAddress.toStdString() +
      R"(","created_at":"2025-03-01T10:00:00.000","backup_at":"2025-03-02T11:00:00.000","version":1})";
  const auto salt = brelmx::wallet::secureRandomBytes(16);
  // The iteration count is not written into the text, so the reader has to know 100000 for this
  // form by itself. The salt is random, so two calls with one password give different texts.
  const auto key = brelmx::wallet::pbkdf2Sha256(password.toStdString(), salt, 100000, 32);
  const auto sealed = brelmx::wallet::aesGcmSeal(key, brelmx::wallet::bytesOf(payload));
  return QString::fromStdString(brelmx::wallet::base64Encode(salt) + ":" + brelmx::wallet::base64Encode(sealed));
}

// A recovered wallet with a PIN, and the backup page over it. When `answer` is true each
// confirmation request is met with the right PIN, otherwise it is cancelled. Members are built
// before the constructor's body runs, so the page exists before the wallet is recovered.
struct Rig : brelmx::testing::MemoryWallet {
  explicit Rig(bool answer = true) {
    // The PIN set here must match the one given to verifyPin below. The signal is connected only
    // after the set-up, so `asked` counts just the requests a test causes.
    wait(security.setupPin(QStringLiteral("1111")));
    wait(keys.recoverFromMnemonic(abandonPhrase));
    wait(wallet.initialize());
    QObject::connect(&security, &brelmx::WalletSecurityProvider::confirmationRequested, &security, [this, answer] {
      ++asked;
      // The answer comes from the event loop, after the signal's emission has returned, as a
      // person's answer would, and not from inside the request itself.
      QTimer::singleShot(0, &security, [this, answer] {
        if (answer)
          wait(security.verifyPin(QStringLiteral("1111")));
        else
          security.cancelConfirmation();
      });
    });
  }
  // Needs a present wallet, which the constructor's recovery provides. It is read afresh on each
  // call, so a change made by a save shows at once.
  WalletBackupStatus status() { return wallet.wallet()->backupStatus; }
  int asked = 0;
  QTemporaryDir dir;
  // Declared after `dir` because it takes the folder's path when built; being destroyed in reverse
  // order, it also goes before the folder is removed.
  CloudBackupController page{wallet, dir.path()};
};

}  // namespace

class WalletBackupTest : public QObject {
  Q_OBJECT

  // Runs a save to `path` with a good password and waits for its end.
  static void save(Rig& rig, const QString& path, const QString& password = QStringLiteral("correct horse")) {
    rig.page.setPassword(password);
    rig.page.setConfirmation(password);
    rig.page.setDestination(path);
    // A failed check in this helper normally returns from the helper only; the calling test
    // records the failure and carries on.
    QVERIFY(rig.page.canBackup());
    rig.page.backUp();
    // loading() has to be true as soon as backUp() returns. Otherwise the wait below could pass
    // before the save had begun.
    QVERIFY(rig.page.loading());
    QTRY_VERIFY_WITH_TIMEOUT(!rig.page.loading(), 30000);
  }

 private slots:
  // The saved file is private, and Node opens it to the wallet's phrase and address with the
  // iteration count the file records; the wallet counts as backed up only afterwards.
  void theSavedFileIsPrivateAndNodeOpensIt() {
    Rig rig;
    // The status a recovered wallet starts from, and the one a failed save has to keep.
    QCOMPARE(rig.status(), WalletBackupStatus::seedPhraseViewed);
    QSignalSpy saved(&rig.page, &CloudBackupController::saved);
    const QString path = rig.dir.filePath(QStringLiteral("wallet.json"));
    // A file already there with loose rights is replaced by a private one.
    QFile loose(path);
    QVERIFY(loose.open(QIODevice::WriteOnly));
    loose.write("old");
    loose.close();
    // These rights are 0644, so the 0600 checked after the save cannot be left over from the old
    // file.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    save(rig, path);
    QCOMPARE(rig.page.error(), QString());
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.at(0).at(0).toString(), path);
    QCOMPARE(rig.asked, 1);
    QCOMPARE(modeOf(path), 0600U);
    QCOMPARE(rig.status(), WalletBackupStatus::fullyBackedUp);
    QVERIFY(rig.wallet.wallet()->lastBackupAt);
    QVERIFY(rig.wallet.isBackedUp());

    QProcess node;
    // The path goes as an argument and the password through standard input; closing the write
    // channel marks the end of the password.
    node.start(QStringLiteral("node"), {QStringLiteral(WALLET_OPEN_BACKUP), path});
    QVERIFY2(node.waitForStarted(10000), "node is missing: run scripts/install-deps.sh");
    node.write("correct horse");
    node.closeWriteChannel();
    QVERIFY(node.waitForFinished(60000));
    QVERIFY2(node.exitCode() == 0, node.readAllStandardError().constData());
    const auto answer = nlohmann::json::parse(node.readAllStandardOutput().toStdString());
    // Only a lower bound, so a higher default passes here; bothVersionsOpen pins the default at
    // exactly 600000 and would need changing with it.
    QVERIFY(answer["iterations"].get<unsigned>() >= 600000U);
    QCOMPARE(QString::fromStdString(answer["payload"]["mnemonic"].get<std::string>()), abandonPhrase);
    QCOMPARE(QString::fromStdString(answer["payload"]["address"].get<std::string>()), kAddress);
    QCOMPARE(answer["payload"]["version"].get<int>(), 2);

    // The same file with another password is refused by Node too.
    QProcess wrong;
    wrong.start(QStringLiteral("node"), {QStringLiteral(WALLET_OPEN_BACKUP), path});
    QVERIFY(wrong.waitForStarted(10000));
    // Differs from the right password in the case of its last letter only.
    wrong.write("correct horsE");
    wrong.closeWriteChannel();
    QVERIFY(wrong.waitForFinished(60000));
    QVERIFY(wrong.exitCode() != 0);
  }

  // A write that fails, or a cancelled PIN, leaves the status and shows why; nothing is left behind.
  void aFailedSaveLeavesTheStatus() {
    Rig rig;
    QSignalSpy saved(&rig.page, &CloudBackupController::saved);
    struct Case {
      QString path;
      QString error;
    };
    // One rig runs all three, so each save must replace the error of the one before. The relative
    // path stays last because the language check below works on its message.
    const QList<Case> cases{
        {rig.dir.filePath(QStringLiteral("missing/wallet.json")),
         QStringLiteral("Backup failed: the folder does not exist")},
        {rig.dir.path(), QStringLiteral("Backup failed: the path is a folder")},
        {QStringLiteral("wallet.json"), QStringLiteral("Backup failed: the path is not absolute")},
    };
    for (const Case& c : cases) {
      save(rig, c.path);
      QCOMPARE(rig.page.error(), c.error);
      QCOMPARE(rig.status(), WalletBackupStatus::seedPhraseViewed);
      QVERIFY(!rig.wallet.wallet()->lastBackupAt);
    }
    // An empty folder shows that no partial file stayed and that the "missing" folder was not
    // created along the way.
    QCOMPARE(QDir(rig.dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    // No save runs in between: the stored error is worded again for the new language. Its opening
    // is translated while the reason at the end stays in English.
    rig.page.setLanguage(QStringLiteral("fa"));
    QVERIFY(rig.page.error().endsWith(QStringLiteral("the path is not absolute")));
    QVERIFY(!rig.page.error().startsWith(QStringLiteral("Backup failed")));

    // This rig cancels the PIN request, and the message is then a general one without a reason.
    Rig cancelled(false);
    save(cancelled, cancelled.dir.filePath(QStringLiteral("wallet.json")));
    QCOMPARE(cancelled.page.error(), QStringLiteral("Failed to create backup. Please try again."));
    QCOMPARE(cancelled.status(), WalletBackupStatus::seedPhraseViewed);
    QVERIFY(!QFile::exists(cancelled.dir.filePath(QStringLiteral("wallet.json"))));
    QCOMPARE(saved.size(), 0);
  }

  void theFieldsFollowTheRules() {
    Rig rig;
    CloudBackupController& page = rig.page;
    // An untouched password field shows no error, though the form cannot be submitted yet.
    QCOMPARE(page.passwordError(), QString());
    // Seven characters fall one short of the limit; the eight set next are just enough.
    page.setPassword(QStringLiteral("1234567"));
    QCOMPARE(page.passwordError(), QStringLiteral("Password must be at least 8 characters"));
    QVERIFY(!page.canBackup());
    page.setPassword(QStringLiteral("12345678"));
    QCOMPARE(page.passwordError(), QString());
    // An empty confirmation shows no mismatch, yet it still blocks the backup.
    QCOMPARE(page.confirmError(), QString());
    QVERIFY(!page.canBackup());
    page.setConfirmation(QStringLiteral("1234567"));
    QCOMPARE(page.confirmError(), QStringLiteral("Passwords do not match"));
    // Equal length but different case, so the comparison has to be exact.
    page.setPassword(QStringLiteral("Password"));
    page.setConfirmation(QStringLiteral("password"));
    QCOMPARE(page.confirmError(), QStringLiteral("Passwords do not match"));
    QVERIFY(!page.canBackup());
    page.setConfirmation(QStringLiteral("Password"));
    QVERIFY(page.canBackup());
    QVERIFY(page.destination().startsWith(rig.dir.path() + QStringLiteral("/brelm-wallet-backup-")));
    // A destination of spaces alone counts as none, even with both passwords in order.
    page.setDestination(QStringLiteral("  "));
    QVERIFY(!page.canBackup());
    // Nothing starts while the button would be disabled.
    page.backUp();
    QVERIFY(!page.loading());
    QCOMPARE(rig.asked, 0);
  }

  // Version 1 still opens; wrong passwords, changed bytes and a lowered iteration count give
  // none; texts of no known form are refused as such.
  void bothVersionsOpen() {
    const QString v1 = versionOneText(QStringLiteral("old password"));
    const auto old = WalletBackupFile::open(v1, QStringLiteral("old password"));
    QVERIFY(old);
    QCOMPARE(old->mnemonic, abandonPhrase);
    QCOMPARE(old->address, kAddress);
    QCOMPARE(old->version, 1);
    // A wrong password yields an empty result and no exception; FormatError is kept for texts
    // whose form is refused.
    QVERIFY(!WalletBackupFile::open(v1, QStringLiteral("old passworD")));

    // The version given is 0 but the opened file reports 2, so seal() sets it itself. 100000
    // iterations are still accepted, while 99999 is refused below.
    const QString v2 = WalletBackupFile::seal({abandonPhrase, kAddress, QStringLiteral("c"), QStringLiteral("b"), 0},
                                              QStringLiteral("pw"), 100000);
    auto json = nlohmann::ordered_json::parse(v2.toStdString());
    QCOMPARE(json["iterations"].get<unsigned>(), 100000U);
    QCOMPARE(WalletBackupFile::open(v2, QStringLiteral("pw"))->version, 2);
    QCOMPARE(
        nlohmann::ordered_json::parse(WalletBackupFile::seal({abandonPhrase, kAddress, {}, {}, 0}, QStringLiteral("pw"))
                                          .toStdString())["iterations"]
            .get<unsigned>(),
        600000U);

    // Each change is made to a fresh copy of the valid file, so a refusal comes from that one
    // change.
    const auto variant = [&](auto change) {
      auto copy = json;
      change(copy);
      return QString::fromStdString(copy.dump());
    };
    // 100001 is an acceptable count, so the text passes as a backup but does not open: the result
    // is empty and nothing is thrown.
    QVERIFY(!WalletBackupFile::open(variant([](auto& j) { j["iterations"] = 100001; }), QStringLiteral("pw")));
    QVERIFY(!WalletBackupFile::open(variant([](auto& j) {
                                      auto data = j["data"].template get<std::string>();
                                      // Picks a letter that surely differs: 'A' becomes 'B' and
                                      // anything else becomes 'A'. Always writing 'A' would
                                      // sometimes leave the random data unchanged, and the file
                                      // would open.
                                      data[20] = data[20] == 'A' ? 'B' : 'A';
                                      j["data"] = data;
                                    }),
                                    QStringLiteral("pw")));
    // The password is the right one for the changed copies, so the exception comes from the form
    // alone. The string "600000" fails for its type although the number would do, "a:b:c" has one
    // colon more than version 1, and "[]" is valid JSON but no object.
    const QList<QString> refused{
        variant([](auto& j) { j["version"] = 3; }),
        variant([](auto& j) { j["iterations"] = 99999; }),
        variant([](auto& j) { j["iterations"] = 20000000; }),
        variant([](auto& j) { j["iterations"] = "600000"; }),
        variant([](auto& j) { j["kdf"] = "scrypt"; }),
        variant([](auto& j) { j["salt"] = "c2hvcnQ="; }),
        variant([](auto& j) { j.erase("format"); }),
        QStringLiteral("not a backup"),
        QStringLiteral("a:b:c"),
        QStringLiteral("[]"),
    };
    for (const QString& text : refused)
      QVERIFY_THROWS_EXCEPTION(WalletBackupFile::FormatError, WalletBackupFile::open(text, QStringLiteral("pw")));
  }
};

BRELM_QTEST_MAIN(WalletBackupTest)

#include "wallet_backup_test.moc"

}  // namespace BRELM_TEST_FILE
