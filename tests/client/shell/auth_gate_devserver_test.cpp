#include "presentation/navigation/auth_gate.h"

#include <QtTest>

#include "core/platform/deep_link_receiver.h"
#include "core/services/deep_link_service.h"
#include "devserver_session_stack.h"
#include "log_capture.h"
#include "presentation/providers/navigation_provider.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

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

// The sign-in gate's deep links against the real devserver: a token is checked with the
// backend before it becomes the session, the signing-in layer stands exactly while a link is
// redeemed, a refusal asks for the "Login Failed" dialog, and no token reaches the log.
class AuthGateDevserverTest : public QObject {
  Q_OBJECT

  struct Rig : brelmx::testing::DevserverSessionStack {
    LinkSource source;
    brelmx::DeepLinkService links{&source, clock};
    // The main shell's page, left on another page by the last session.
    brelmx::NavigationProvider shellPages;
    brelmx::AuthGate gate{provider, navigator, &shellPages};
    // What the window would show, in order: the layer going up and down, the dialogs.
    QStringList shown;

    Rig() {
      QObject::connect(&gate, &brelmx::AuthGate::processingMagicLinkChanged, &gate, [this] {
        shown.append(QStringLiteral("%1, %2").arg(gate.isProcessingMagicLink() ? "layer up" : "layer down",
                                                  provider.isAuthenticated() ? "signed in" : "signed out"));
      });
      QObject::connect(&gate, &brelmx::AuthGate::errorDialogRequested, &gate,
                       [this](const QString& title, const QString& message) { shown.append(title + " | " + message); });
    }
    void start() {
      gate.start();
      QTRY_VERIFY(gate.isInitialized());
      gate.startDeepLinks(links, [] { return QStringLiteral("en"); });
    }
    // The answer to the link's profile read waits this long.
    void delayProfileRead(int ms) const {
      server.request("POST", "/__dev/fail",
                     Json{{"method", "GET"}, {"path", "/api/v1/users/me"}, {"status", 401}, {"delay_ms", ms},
                          {"count", 1}, {"body", Json{{"detail", "Invalid or expired token"}}}}
                         .dump(),
                     {{"Content-Type", "application/json"}});
    }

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

  static QUrl codeLink(const QString& code) {
    return QUrl(QStringLiteral("brelmvpn://magic-verify?code=") + QString::fromLatin1(QUrl::toPercentEncoding(code)));
  }

 private slots:
  // Until the stored sign-in is read no page shows; then the page of its status, without the
  // login screen passing by on the way home.
  void noPageUntilTheStoredSignInIsRead_data() {
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QStringList>("pages");
    QTest::newRow("signed out") << false << QStringList{QStringLiteral("/login")};
    QTest::newRow("stored session") << true << QStringList{QStringLiteral("/home")};
  }
  void noPageUntilTheStoredSignInIsRead() {
    QFETCH(bool, stored);
    QFETCH(QStringList, pages);
    Rig rig;
    if (stored) {
      brelmx::testing::runToEnd(rig.repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password")));
    }
    QStringList shown;
    QObject::connect(&rig.navigator, &brelmx::AppNavigator::routesChanged, &rig.navigator,
                     [&] { shown.append(rig.navigator.currentRoute()); });
    QCOMPARE(rig.navigator.routes(), QStringList());
    QVERIFY(!rig.gate.isInitialized());
    rig.gate.start();
    QTRY_VERIFY(rig.gate.isInitialized());
    QCOMPARE(shown, pages);
    QCOMPARE(rig.navigator.routes(), pages);
    QCOMPARE(rig.gate.loginKey(), 0);
  }

  void aTokenLinkSignsInUnderTheLayerAndOpensHome() {
    brelmx::testing::LogCapture log;
    Rig rig;
    rig.start();
    QCOMPARE(rig.navigator.routes(), QStringList{QStringLiteral("/login")});
    const Tokens issued = rig.issue();
    rig.server.request("DELETE", "/__dev/requests");

    rig.source.send(loginLink(issued));
    QTRY_COMPARE(rig.provider.status(), Status::authenticated);
    QTRY_COMPARE(rig.shown, (QStringList{QStringLiteral("layer up, signed out"), QStringLiteral("layer down, signed in")}));
    QVERIFY(!rig.gate.isProcessingMagicLink());
    QCOMPARE(rig.navigator.routes(), QStringList{QStringLiteral("/home")});
    QCOMPARE(rig.provider.userEmail(), QStringLiteral("demo@brelm.test"));
    QCOMPARE(rig.bearerOfProfileRead(), QStringLiteral("Bearer ") + issued.access);
    QCOMPARE(rig.stored("auth_token"), std::optional<QString>(issued.access));
    QCOMPARE(rig.stored("refresh_token"), std::optional<QString>(issued.refresh));
    for (const QString& secret : {issued.access, issued.refresh}) {
      QVERIFY2(!log.all().contains(secret), "a token reached the log");
    }
    QVERIFY2(log.contains(QStringLiteral("Magic link token received (%1 characters").arg(issued.access.size())),
             qPrintable(log.all()));
  }

  // A sign-in after a sign-out starts on the home page, not on the page the last session left.
  void aSignInStartsOnTheHomePage() {
    Rig rig;
    rig.start();
    QVERIFY(brelmx::testing::runToEnd(rig.provider.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password"))));
    QTRY_COMPARE(rig.navigator.routes(), QStringList{QStringLiteral("/home")});
    rig.shellPages.switchToTab(4);
    brelmx::testing::runToEnd(rig.provider.logout());
    QTRY_COMPARE(rig.navigator.routes(), QStringList{QStringLiteral("/login")});
    QVERIFY(brelmx::testing::runToEnd(rig.provider.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password"))));
    QTRY_VERIFY(rig.provider.isAuthenticated());
    QCOMPARE(rig.shellPages.currentIndex(), 0);
  }

  void aRefusedLinkAsksForTheLoginFailedDialog_data() {
    QTest::addColumn<QUrl>("link");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("message");
    QTest::newRow("forged token") << loginLink({QStringLiteral("forged-token"), QStringLiteral("forged-refresh")})
                                  << QStringLiteral("forged-token") << QStringLiteral("An error occurred. Please try again.");
    QTest::newRow("wrong code") << codeLink(QStringLiteral("wrong-code-123")) << QStringLiteral("wrong-code-123")
                                << QStringLiteral("An error occurred. Please try again.");
  }
  void aRefusedLinkAsksForTheLoginFailedDialog() {
    QFETCH(QUrl, link);
    QFETCH(QString, secret);
    QFETCH(QString, message);
    brelmx::testing::LogCapture log;
    Rig rig;
    rig.start();
    rig.source.send(link);
    QTRY_COMPARE(rig.shown.size(), 3);
    QCOMPARE(rig.shown, (QStringList{QStringLiteral("layer up, signed out"), QStringLiteral("layer down, signed out"),
                                     QStringLiteral("Login Failed | ") + message}));
    QCOMPARE(rig.provider.status(), Status::unauthenticated);
    QCOMPARE(rig.navigator.routes(), QStringList{QStringLiteral("/login")});
    QCOMPARE(rig.stored("auth_token"), std::nullopt);
    QVERIFY2(!log.all().contains(secret), "the link's secret reached the log");
    // The next link is heard.
    rig.source.send(loginLink(rig.issue()));
    QTRY_COMPARE(rig.provider.status(), Status::authenticated);
    QTRY_COMPARE(rig.navigator.routes(), QStringList{QStringLiteral("/home")});
  }

  void theLayerStandsUntilTheBackendAnswers() {
    Rig rig;
    rig.start();
    rig.delayProfileRead(700);
    rig.source.send(loginLink({QStringLiteral("slow-token"), QStringLiteral("slow-refresh")}));
    QTRY_VERIFY(rig.gate.isProcessingMagicLink());
    QTest::qWait(400);
    QVERIFY(rig.gate.isProcessingMagicLink());
    QCOMPARE(rig.shown, QStringList{QStringLiteral("layer up, signed out")});
    QTRY_COMPARE(rig.shown.size(), 3);
    QVERIFY(!rig.gate.isProcessingMagicLink());
    QVERIFY2(rig.shown.at(2).startsWith(QStringLiteral("Login Failed | ")), qPrintable(rig.shown.join('\n')));
  }

  void aLinkCarryingAnErrorShowsNothing() {
    Rig rig;
    rig.start();
    rig.server.request("DELETE", "/__dev/requests");
    rig.source.send(QUrl(QStringLiteral("brelmvpn://login?error=link_expired")));
    QTest::qWait(100);
    QCOMPARE(rig.shown, QStringList());
    QCOMPARE(rig.count("GET", "/api/v1/users/me"), 0);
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

  void aLinkWhileSignedInChangesNothing() {
    Rig rig;
    QVERIFY(brelmx::testing::runToEnd(rig.provider.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password"))));
    rig.gate.startDeepLinks(rig.links, [] { return QStringLiteral("en"); });
    const auto access = rig.stored("auth_token");
    rig.server.request("DELETE", "/__dev/requests");
    rig.source.send(loginLink({QStringLiteral("other-token"), QStringLiteral("other-refresh")}));
    QTest::qWait(50);
    QCOMPARE(rig.bearerOfProfileRead(), QString());
    QCOMPARE(rig.stored("auth_token"), access);
    QCOMPARE(rig.shown, QStringList());
  }
};

BRELM_QTEST_GUILESS_MAIN(AuthGateDevserverTest)

#include "auth_gate_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
