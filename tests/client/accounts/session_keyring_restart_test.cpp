#include <QCoreApplication>
#include <QProcess>
#include <QTextStream>
#include <QtTest>

#include "core/security/keychain_secret_store.h"
#include "core/services/token_service.h"
#include "data/repositories/auth_repository.h"
#include "devserver_process.h"
#include "fake_failover.h"
#include "presentation/navigation/navigator_key.h"
#include "presentation/providers/auth_provider.h"
#include "secret_tool.h"

using brelmvpn::devtest::DevserverProcess;
using Status = brelmx::AuthProvider::AuthStatus;

namespace {

const QString kEmail = QStringLiteral("demo@brelm.test");
const QString kService = brelmx::KeychainSecretStore::defaultServiceName();

// One run of the client against the devserver at `port`, over the desktop's Secret Service:
// "sign-in", "sign-in-once" (remember me off), "sign-out" or "restore". Prints one line with
// what it found; the exit code is 0 when the step itself worked.
int runClient(const QString& step, const QString& port) {
  const QString domain = QStringLiteral("127.0.0.1:") + port;
  brelmx::testing::FakeFailover failover{domain};
  brelmx::KeychainSecretStore keyring;
  brelmx::RestApiClient client{failover, keyring, QStringLiteral("http://") + domain};
  brelmx::AuthRepository repository{client, keyring};
  brelmx::TokenService tokens{repository};
  brelmx::NavigatorKey key;
  brelmx::AuthProvider provider{repository, tokens, key};
  QTextStream out(stdout);

  QCoro::waitFor(provider.initialize());
  if (step == QLatin1String("restore")) {
    if (provider.status() != Status::authenticated) {
      out << "restored nothing\n";
      return 0;
    }
    // The stored access token must still open the account.
    const brelmx::User fresh = QCoro::waitFor(repository.fetchUser());
    out << "restored " << fresh.email << '\n';
    return 0;
  }
  if (step == QLatin1String("sign-out")) {
    QCoro::waitFor(provider.logout());
    out << "signed out\n";
    return 0;
  }
  provider.setRememberMe(step != QLatin1String("sign-in-once"));
  const bool signedIn = QCoro::waitFor(provider.login(kEmail, QStringLiteral("demo-password")));
  out << (signedIn ? "signed in " + provider.userEmail() : "refused " + provider.errorText()) << '\n';
  return signedIn ? 0 : 1;
}

}  // namespace

// A client restart is a new process: each step runs this binary again against one devserver
// and the private gnome-keyring of with_keyring.sh.
class SessionKeyringRestartTest : public QObject {
  Q_OBJECT

  std::unique_ptr<DevserverProcess> m_server;

  QString client(const QString& step) {
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--client"), step, QString::number(m_server->port())});
    if (!run.waitForFinished(30000)) {
      run.kill();
      run.waitForFinished();
      return QStringLiteral("<%1 did not finish>").arg(step);
    }
    const QString line = QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\n')).filter(
        QRegularExpression(QStringLiteral("^(signed|refused|restored)"))).value(0);
    return run.exitCode() == 0 ? line : QStringLiteral("<%1 failed: %2>").arg(step, line);
  }
  static QString stored(const char* key) { return brelmx::testing::secretToolLookup(kService, QLatin1String(key)); }

 private slots:
  void init() { m_server = std::make_unique<DevserverProcess>(); }
  void cleanup() {
    client(QStringLiteral("sign-out"));
    m_server.reset();
  }

  void aSignedInSessionSurvivesARestartUntilSignOut() {
    QCOMPARE(client(QStringLiteral("sign-in")), QStringLiteral("signed in ") + kEmail);
    QVERIFY(stored("auth_token").count(QLatin1Char('.')) == 2);  // the backend's JWT
    QVERIFY(!stored("refresh_token").isEmpty());
    QVERIFY2(stored("user_data").contains(kEmail), "the account is kept beside the tokens");

    QCOMPARE(client(QStringLiteral("restore")), QStringLiteral("restored ") + kEmail);
    QCOMPARE(client(QStringLiteral("restore")), QStringLiteral("restored ") + kEmail);

    QCOMPARE(client(QStringLiteral("sign-out")), QStringLiteral("signed out"));
    QCOMPARE(stored("auth_token"), QString());
    QCOMPARE(stored("user_data"), QString());
    QCOMPARE(client(QStringLiteral("restore")), QStringLiteral("restored nothing"));
  }

  // "Remember me" off: the session lives in the process only.
  void aSessionNotRememberedIsGoneAfterARestart() {
    QCOMPARE(client(QStringLiteral("sign-in-once")), QStringLiteral("signed in ") + kEmail);
    QCOMPARE(stored("auth_token"), QString());
    QCOMPARE(stored("refresh_token"), QString());
    QCOMPARE(stored("user_data"), QString());
    QCOMPARE(client(QStringLiteral("restore")), QStringLiteral("restored nothing"));
  }
};

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc == 4 && QLatin1String(argv[1]) == QLatin1String("--client")) {
    return runClient(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  }
  SessionKeyringRestartTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "session_keyring_restart_test.moc"
