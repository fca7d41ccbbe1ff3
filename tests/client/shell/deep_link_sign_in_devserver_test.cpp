#include "presentation/navigation/deep_link_sign_in.h"

#include <QSignalSpy>
#include <QtTest>

#include "core/platform/deep_link_receiver.h"
#include "core/services/deep_link_service.h"
#include "core/services/token_service.h"
#include "data/repositories/auth_repository.h"
#include "devserver_process.h"
#include "fake_failover.h"
#include "log_capture.h"
#include "manual_clock.h"
#include "memory_secret_store.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/navigation/navigator_key.h"
#include "presentation/providers/auth_provider.h"
#include "task_runner.h"

using brelmvpn::devtest::DevserverProcess;
using Json = nlohmann::json;
using Status = brelmx::AuthProvider::AuthStatus;

namespace {

class LinkSource final : public brelmx::DeepLinkReceiver {
 public:
  std::optional<QUrl> takeInitialLink() override { return std::nullopt; }
  void send(const QUrl& link) { emit linkReceived(link); }
};

struct Tokens {
  QString access;
  QString refresh;
};

}  // namespace

// Magic links with raw tokens against the real devserver: the token is checked with the
// backend before it becomes the session, and neither the token nor the link's query is logged.
class DeepLinkSignInDevserverTest : public QObject {
  Q_OBJECT

  struct Rig {
    DevserverProcess server;
    brelmx::testing::FakeFailover failover{QStringLiteral("127.0.0.1:%1").arg(server.port())};
    brelmx::testing::MemorySecretStore keyring;
    brelmx::testing::ManualClock clock;
    brelmx::RestApiClient client{failover, keyring, QStringLiteral("http://127.0.0.1:%1").arg(server.port()), clock};
    brelmx::AuthRepository repository{client, keyring, clock};
    brelmx::TokenService tokens{repository, clock};
    brelmx::NavigatorKey key;
    brelmx::AuthProvider provider{repository, tokens, key, clock};
    LinkSource source;
    brelmx::DeepLinkService links{&source, clock};
    brelmx::DeepLinkSignIn signIn{links, provider, [] { return QStringLiteral("en"); }};

    // A session the backend issued to the demo account, outside the client.
    Tokens issue() const {
      const auto reply = server.request("POST", "/api/v1/auth/login",
                                        Json{{"email", "demo@brelm.test"}, {"password", "demo-password"}}.dump(),
                                        {{"Content-Type", "application/json"}});
      const Json data = reply.json().at("data");
      return {QString::fromStdString(data.at("access_token").get<std::string>()),
              QString::fromStdString(data.at("refresh_token").get<std::string>())};
    }
    QString bearerOfProfileRead() const {
      QString bearer;
      for (const Json& entry : server.requests()) {
        if (entry.at("method") != "GET" || entry.at("path") != "/api/v1/users/me") continue;
        for (const auto& [name, value] : entry.at("headers").items()) {
          if (QString::fromStdString(name).compare(QStringLiteral("authorization"), Qt::CaseInsensitive) == 0) {
            bearer = QString::fromStdString(value.get<std::string>());
          }
        }
      }
      return bearer;
    }
    int count(const std::string& method, const std::string& path) const {
      int n = 0;
      for (const Json& entry : server.requests()) n += entry.at("method") == method && entry.at("path") == path;
      return n;
    }
    std::optional<QString> stored(const char* key) const {
      const auto found = keyring.values.find(QString::fromLatin1(key));
      return found == keyring.values.end() ? std::nullopt : std::optional<QString>(*found);
    }
  };

  static QUrl loginLink(const Tokens& tokens) {
    return QUrl(QStringLiteral("brelmvpn://login?token=%1&refreshToken=%2")
                    .arg(QString::fromLatin1(QUrl::toPercentEncoding(tokens.access)),
                         QString::fromLatin1(QUrl::toPercentEncoding(tokens.refresh))));
  }

 private slots:
  void aTokenLinkSignsInWithTheAccountTheBackendNames() {
    brelmx::testing::LogCapture log;
    Rig rig;
    brelmx::testing::runToEnd(rig.provider.initialize());
    rig.signIn.start();
    const Tokens issued = rig.issue();
    rig.server.request("DELETE", "/__dev/requests");

    rig.source.send(loginLink(issued));
    QTRY_COMPARE(rig.provider.status(), Status::authenticated);
    QCOMPARE(rig.provider.userEmail(), QStringLiteral("demo@brelm.test"));
    QCOMPARE(rig.bearerOfProfileRead(), QStringLiteral("Bearer ") + issued.access);
    QCOMPARE(rig.stored("auth_token"), std::optional<QString>(issued.access));
    QCOMPARE(rig.stored("refresh_token"), std::optional<QString>(issued.refresh));
    QTRY_VERIFY(!rig.signIn.isProcessing());
    for (const QString& secret : {issued.access, issued.refresh}) {
      QVERIFY2(!log.all().contains(secret), "a token reached the log");
    }
    QVERIFY2(log.contains(QStringLiteral("Magic link token received (%1 characters").arg(issued.access.size())),
             qPrintable(log.all()));
  }

  void aForgedTokenLeavesTheStoredSessionAsItWas() {
    Rig rig;
    QVERIFY(brelmx::testing::runToEnd(rig.provider.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password"))));
    const auto access = rig.stored("auth_token");
    const auto refresh = rig.stored("refresh_token");
    const auto user = rig.stored("user_data");
    QVERIFY(access && refresh && user);
    rig.server.request("DELETE", "/__dev/requests");

    const auto attempt = brelmx::testing::attempt(
        rig.repository.completeMagicLinkLogin(QStringLiteral("forged-token"), QStringLiteral("forged-refresh")));
    QVERIFY2(!attempt.error.isEmpty(), "a forged token was taken");
    QCOMPARE(rig.bearerOfProfileRead(), QStringLiteral("Bearer forged-token"));
    // The refusal is the candidate's: no refresh of the stored session, which stays.
    QCOMPARE(rig.count("POST", "/api/v1/auth/refresh"), 0);
    QCOMPARE(rig.stored("auth_token"), access);
    QCOMPARE(rig.stored("refresh_token"), refresh);
    QCOMPARE(rig.stored("user_data"), user);
    QCOMPARE(rig.provider.status(), Status::authenticated);
  }

  void aRefusedLinkIsReportedAndSignsNobodyIn() {
    Rig rig;
    brelmx::testing::runToEnd(rig.provider.initialize());
    rig.signIn.start();
    QSignalSpy failed(&rig.signIn, &brelmx::DeepLinkSignIn::failed);
    rig.source.send(loginLink({QStringLiteral("forged-token"), QStringLiteral("forged-refresh")}));
    QTRY_COMPARE(failed.count(), 1);
    QVERIFY(!failed.at(0).at(0).toString().isEmpty());
    QCOMPARE(rig.provider.status(), Status::unauthenticated);
    QCOMPARE(rig.stored("auth_token"), std::nullopt);
    // The next link is heard.
    rig.source.send(loginLink(rig.issue()));
    QTRY_COMPARE(rig.provider.status(), Status::authenticated);
  }

  void aLinkWhileSignedInChangesNothing() {
    Rig rig;
    QVERIFY(brelmx::testing::runToEnd(rig.provider.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password"))));
    rig.signIn.start();
    const auto access = rig.stored("auth_token");
    rig.server.request("DELETE", "/__dev/requests");
    rig.source.send(loginLink({QStringLiteral("other-token"), QStringLiteral("other-refresh")}));
    QTest::qWait(50);
    QCOMPARE(rig.bearerOfProfileRead(), QString());
    QCOMPARE(rig.stored("auth_token"), access);
  }
};

QTEST_GUILESS_MAIN(DeepLinkSignInDevserverTest)
#include "deep_link_sign_in_devserver_test.moc"
