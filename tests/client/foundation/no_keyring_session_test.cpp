#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "core/security/keychain_secret_store.h"
#include "core/security/process_memory_secret_store.h"
#include "core/services/preferences_store.h"
#include "data/repositories/auth_repository.h"
#include "devserver_process.h"
#include "fake_failover.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/navigation/navigator_key.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmvpn::devtest::DevserverProcess;

namespace {

// Files under `dir` whose bytes hold `secret`.
QStringList filesHolding(const QString& dir, const QByteArray& secret) {
  QStringList found;
  QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile file(it.next());
    if (file.open(QIODevice::ReadOnly) && file.readAll().contains(secret)) found << file.fileName();
  }
  return found;
}

}  // namespace

// A desktop session whose bus has no keyring at all (run by without_keyring.sh): the store is
// chosen once at start, the session lives in the process and nowhere on disk, and the user
// hears once why the next start asks for a sign-in again.
class NoKeyringSessionTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(m_prefs.isValid());
    brelmx::PreferencesStore::setInstance(
        std::make_unique<brelmx::PreferencesStore>(m_prefs.filePath(QStringLiteral("prefs.json"))));
  }

  void theBusHasNoKeyring() {
    QVERIFY(!brelmx::KeychainSecretStore::isKeyringReachable());
    QVERIFY(brelmx::ProcessMemorySecretStore::keepsNothingAfterExit(*brelmx::makePlatformSecretStore()));
  }

  void theSessionLivesInTheProcessOnly() {
    DevserverProcess server(DevserverProcess::Options{});
    const std::unique_ptr<brelmx::SecretStore> store = brelmx::makePlatformSecretStore();
    brelmx::testing::FakeFailover failover(QStringLiteral("127.0.0.1:%1").arg(server.port()));
    brelmx::RestApiClient client(failover, *store, QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
    brelmx::AuthRepository repository(client, *store);
    const auto [signedIn, why] = brelmx::testing::attempt(
        repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password")));
    QCOMPARE(why, QString());
    const auto [account, failure] = brelmx::testing::attempt(repository.fetchUser());
    QCOMPARE(failure, QString());
    QCOMPARE(account->email, QStringLiteral("demo@brelm.test"));

    // Another start inside this process still finds the session.
    brelmx::AuthRepository again(client, *store);
    const auto [restored, restoreFailure] = brelmx::testing::attempt(again.loadUser());
    QVERIFY(restored && restored->has_value());
    QCOMPARE(again.getCachedToken(), signedIn->accessToken);

    // Neither token was written to a file: not under HOME, not beside the preferences.
    for (const QString& dir : {QDir::homePath(), m_prefs.path()}) {
      QCOMPARE(filesHolding(dir, signedIn->accessToken.toUtf8()), QStringList());
      QCOMPARE(filesHolding(dir, repository.getCachedToken()->toUtf8()), QStringList());
    }
  }

  void theUserIsToldOnce() {
    brelmx::ProcessMemorySecretStore store;
    brelmx::NavigatorKey key;
    brelmx::AppShell shell({nullptr, nullptr, nullptr, &store}, key);
    QSignalSpy told(&shell, &brelmx::AppShell::notice);
    shell.start();
    shell.start();
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.at(0).at(0).toString(),
             QStringLiteral("No keyring is running on this desktop, so your sign-in is kept only until BrelmVPN "
                            "closes. You will be asked to sign in again next time."));
    QCOMPARE(told.at(0).at(1).toString(), QStringLiteral("warning"));

    // With a keyring nothing is said.
    brelmx::KeychainSecretStore keyring;
    brelmx::AppShell withKeyring({nullptr, nullptr, nullptr, &keyring}, key);
    QSignalSpy quiet(&withKeyring, &brelmx::AppShell::notice);
    withKeyring.start();
    QCOMPARE(quiet.size(), 0);
  }

 private:
  QTemporaryDir m_prefs;
};

BRELM_QTEST_MAIN(NoKeyringSessionTest)

#include "no_keyring_session_test.moc"

}  // namespace BRELM_TEST_FILE
