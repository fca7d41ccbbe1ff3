#include <QtTest>

#include "core/services/token_service.h"
#include "core/utils/console.h"
#include "core/utils/logger.h"
#include "data/api/rest/users_api.h"
#include "data/repositories/auth_repository.h"
#include "devserver_process.h"
#include "fake_failover.h"
#include "memory_secret_store.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmvpn::devtest::DevserverProcess;
using Json = nlohmann::json;

namespace {

// Every line the client writes: levelled loggers at all levels, console lines and Qt's own.
class LogCapture {
 public:
  LogCapture() {
    s_lines = &m_lines;
    brelmx::Logger::setSink([](brelmx::Logger::Level, const QString& module, const QString& line) {
      s_lines->append(module + QStringLiteral(": ") + line);
    });
    brelmx::setConsoleSink([](const QString& line) { s_lines->append(line); });
    m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& line) {
      s_lines->append(line);
    });
  }
  ~LogCapture() {
    qInstallMessageHandler(m_previous);
    brelmx::setConsoleSink({});
    brelmx::Logger::setSink({});
    s_lines = nullptr;
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const QStringList& lines() const { return m_lines; }

 private:
  static inline QStringList* s_lines = nullptr;
  QStringList m_lines;
  QtMessageHandler m_previous = nullptr;
};

template <typename T>
brelmx::testing::Outcome<T> run(QCoro::Task<T> task) {
  return brelmx::testing::attempt(std::move(task));
}

// A token and each of its dot-separated parts long enough to identify it.
QStringList secretPieces(const QString& token) {
  QStringList pieces{token};
  for (const QString& part : token.split(QLatin1Char('.'))) {
    if (part.size() >= 16) pieces.append(part);
  }
  return pieces;
}

}  // namespace

class TokenLogDevserverTest : public QObject {
  Q_OBJECT

 private slots:
  // A whole session: password sign-in, a 401 cured by a refresh, a failed request whose
  // body echoes the tokens, a refresh before a VPN connect, the proactive schedule and
  // sign-out. No line of it may carry a token, a piece of one or the password.
  void noLogLineCarriesATokenOrThePassword() {
    // Ten minutes of life is inside the refresh window, so ensureValidToken refreshes.
    DevserverProcess server(DevserverProcess::Options{false, {"--access-token-ttl", "600"}, {}});
    brelmx::testing::FakeFailover failover{QStringLiteral("127.0.0.1:%1").arg(server.port())};
    brelmx::testing::MemorySecretStore keyring;
    LogCapture log;
    brelmx::RestApiClient client{failover, keyring, QStringLiteral("http://127.0.0.1:%1").arg(server.port())};
    brelmx::AuthRepository repository{client, keyring};
    brelmx::UsersApi users{client};
    brelmx::TokenService tokens{repository};
    QStringList secrets{QStringLiteral("demo-password")};
    const auto remember = [&] {
      secrets += secretPieces(repository.cachedAccessToken().value_or(QString()));
      secrets += secretPieces(repository.cachedRefreshToken().value_or(QString()));
    };

    const auto signedIn = run(repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password")));
    QCOMPARE(signedIn.error, QString());
    remember();
    tokens.startProactiveRefresh();

    server.request("POST", "/__dev/fail",
                   Json{{"method", "GET"}, {"path", "/api/v1/users/me"}, {"status", 401}, {"count", 1}}.dump(),
                   {{"Content-Type", "application/json"}});
    QCOMPARE(run(users.getProfile()).error, QString());
    remember();

    // A failing answer that repeats the session's tokens and runs long.
    const Json echo{{"detail", "Upstream said no"},
                    {"access_token", repository.cachedAccessToken()->toStdString()},
                    {"session", {{"refresh_token", repository.cachedRefreshToken()->toStdString()}}},
                    {"trace", std::string(5000, 'x')}};
    server.request("POST", "/__dev/fail",
                   Json{{"method", "GET"}, {"path", "/api/v1/users/me"}, {"status", 500}, {"body", echo}}.dump(),
                   {{"Content-Type", "application/json"}});
    QCOMPARE(run(users.getProfile()).error, QStringLiteral("Upstream said no"));

    const auto connectToken = run(tokens.ensureValidToken());
    QCOMPARE(connectToken.error, QString());
    remember();
    QCOMPARE(*connectToken.value, *repository.cachedAccessToken());

    tokens.stopProactiveRefresh();
    QVERIFY(run(brelmx::testing::asBool(repository.logout())).value);

    // Three sign-ins' worth of tokens: the first, after the 401 and before the connect.
    QCOMPARE(secrets.count(QStringLiteral("demo-password")), 1);
    QVERIFY2(secrets.size() > 6, qPrintable(secrets.join(QLatin1Char(' '))));
    QVERIFY2(log.lines().size() > 10, qPrintable(log.lines().join(QLatin1Char('\n'))));
    for (const QString& line : log.lines()) {
      for (const QString& secret : secrets) {
        QVERIFY2(!line.contains(secret), qPrintable(QStringLiteral("a log line carries a secret: ") + line));
      }
    }

    // The failed body was logged, capped and with its token members blanked.
    const auto response = std::find_if(log.lines().begin(), log.lines().end(), [](const QString& line) {
      return line.contains(QStringLiteral("Response: ")) && line.contains(QStringLiteral("Upstream said no"));
    });
    QVERIFY(response != log.lines().end());
    QVERIFY2(response->size() < 2200, qPrintable(QString::number(response->size())));
    QVERIFY(response->contains(QStringLiteral("\"access_token\":\"[redacted]\"")));
    QVERIFY2(response->contains(QStringLiteral("\"refresh_token\":\"[redacted]\"")), qPrintable(response->left(300)));
  }
};

BRELM_QTEST_GUILESS_MAIN(TokenLogDevserverTest)

#include "token_log_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
