/*
 * Drives the reset controller against a devserver, with a real sign-in provider, navigator and
 * deep-link service wired to it. A test acts through the controller, or through a link handed to
 * the deep-link service, and then checks the controller's step, the notices it raised, the
 * navigator's routes and the request bodies the devserver logged. A link needs a listening screen,
 * so screenShown() comes before openLink() except where a test wants the token to wait. Each test
 * builds its own Rig, so a password changed in one is not carried into the next.
 */
#include <QSignalSpy>
#include <QUrlQuery>
#include <QtTest>

#include "core/services/deep_link_service.h"
#include "core/services/token_service.h"
#include "data/repositories/auth_repository.h"
#include "devserver_process.h"
#include "devserver_sign_in_stack.h"
#include "fake_failover.h"
#include "memory_secret_store.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/navigation/navigator_key.h"
#include "presentation/providers/auth_provider.h"
#include "presentation/screens/auth/forgot_password_controller.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmvpn::devtest::DevserverProcess;
using brelmx::ForgotPasswordController;
using Step = brelmx::ForgotPasswordController::ResetStep;
using Json = nlohmann::json;

// The reset screen's decisions over the real devserver: the request, the token from the
// link, the checks, the reset and the sign-in with the new password.
class ForgotPasswordControllerDevserverTest : public QObject {
  Q_OBJECT

  struct Rig : brelmx::testing::DevserverSignInStack {
    // Leaves the routes at /login, /forgot-password, as if the user had come from the login page.
    // Tests rely on this: closing the screen must leave just /login, and a finished sign-in must
    // replace both with /home.
    Rig() {
      navigator.pushNamed(QStringLiteral("/login"));
      navigator.pushNamed(QStringLiteral("/forgot-password"));
      controller.setAuth(&auth);
      controller.setNavigator(&navigator);
      controller.setDeepLinks(&deepLinks);
      // As the sign-in gate does once the window is up; until then every link waits.
      deepLinks.setMagicLinkCallback([](QString, std::optional<QString>, std::optional<QString>) -> QCoro::Task<void> {
        co_return;
      });
      // Keeps every notice as a (message, kind) pair in order of arrival, so last() is the newest
      // and an empty list proves that the controller stayed silent.
      QObject::connect(&controller, &ForgotPasswordController::notice,
                       [this](const QString& message, const QString& kind) {
                         snackbars.append({message, kind});
                       });
    }

    brelmx::NavigatorKey key;
    // Binds to the base's repository and token service and to the key above it. Bases are built
    // before members, and members in the order they are declared, so all three exist by now.
    brelmx::AuthProvider auth{repository, tokens, key};
    brelmx::AppNavigator navigator;
    brelmx::DeepLinkService deepLinks;
    ForgotPasswordController controller;
    QList<QPair<QString, QString>> snackbars;

    // The token the devserver mailed to the address, as the link in the e-mail carries it.
    QString mailedToken(const char* email) const {
      // The address goes into the query string as it stands, so the caller passes it
      // percent-encoded, as in demo%40brelm.test. A reset must have been requested for it first,
      // since back() needs a list that is not empty; it picks the last token listed.
      const Json tokens = server.request("GET", std::string("/__dev/reset-tokens?email=") + email).json();
      return QString::fromStdString(tokens.at("data").back().at("token").get<std::string>());
    }
    void openLink(const QString& token) {
      QUrl link(QStringLiteral("brelmvpn://reset-password"));
      QUrlQuery query;
      query.addQueryItem(QStringLiteral("token"), token);
      link.setQuery(query);
      deepLinks.handleLink(link);
    }
    void run(QCoro::Task<void> task) { brelmx::testing::runToEnd(std::move(task)); }
    void typePasswords(const QString& password, const QString& confirmation) {
      controller.setNewPassword(password);
      controller.setConfirmation(confirmation);
    }
    // Signs in over plain HTTP, past the controller and provider, to learn which password the
    // server accepts now. It posts to the path that bodies("/auth/login") looks at, so call it
    // after the checks on that list.
    int status(const char* email, const char* password) const {
      return server
          .request("POST", "/api/v1/auth/login", Json{{"email", email}, {"password", password}}.dump(),
                   {{"Content-Type", "application/json"}})
          .status;
    }
  };

 private slots:
  void linkRequestTokenFromTheLinkAndSignInLandHome() {
    Rig rig;
    rig.controller.screenShown();
    QCOMPARE(rig.controller.step(), Step::enterEmail);
    QCOMPARE(rig.controller.title(), QStringLiteral("Reset Password"));

    rig.controller.setEmail(QStringLiteral(" Demo@Brelm.Test "));
    rig.run(rig.controller.handleRequestLink());
    QCOMPARE(rig.bodies("/auth/forgot-password").size(), 1u);
    QCOMPARE(rig.bodies("/auth/forgot-password")[0].at("email"), "demo@brelm.test");
    QCOMPARE(rig.controller.step(), Step::waitingForLink);
    QCOMPARE(rig.controller.email(), QStringLiteral(" Demo@Brelm.Test "));  // shown as typed
    QVERIFY(rig.controller.headerPink());
    QCOMPARE(rig.snackbars.last(), qMakePair(QStringLiteral("Reset link sent! Check your email and tap the link."),
                                             QStringLiteral("success")));

    // With the screen shown, the token goes straight to the controller, which moves on to the new
    // password and says so in a notice.
    rig.openLink(rig.mailedToken("demo%40brelm.test"));
    QCOMPARE(rig.controller.step(), Step::newPassword);
    QCOMPARE(rig.controller.stepPosition(), 1);
    QCOMPARE(rig.snackbars.last(),
             qMakePair(QStringLiteral("Reset link verified! Enter your new password."), QStringLiteral("success")));

    rig.typePasswords(QStringLiteral("Fresh-pass-42"), QStringLiteral("Fresh-pass-42"));
    rig.run(rig.controller.handleResetPassword());
    QCOMPARE(rig.bodies("/auth/reset-password").size(), 1u);
    QCOMPARE(rig.bodies("/auth/reset-password")[0].at("new_password"), "Fresh-pass-42");
    // The sign-in replaces the whole stack; neither /login nor /forgot-password is left underneath
    // to go back to.
    QCOMPARE(rig.navigator.routes(), QStringList{QStringLiteral("/home")});
    QVERIFY(rig.auth.isAuthenticated());
    // The controller signs in by itself after the reset, using the address typed in the first step
    // and the new password.
    QCOMPARE(rig.bodies("/auth/login").back().at("password"), "Fresh-pass-42");
    QCOMPARE(rig.snackbars.last(),
             qMakePair(QStringLiteral("Password reset successful! Logging you in..."), QStringLiteral("success")));
    // The old password is refused, so the server did change it and the success does not rest on
    // the controller's word alone.
    QCOMPARE(rig.status("demo@brelm.test", "demo-password"), 401);
  }

  // A link that came while no screen listened: the screen starts at the new password, silently;
  // without a typed address there is no sign-in, the success step shows.
  void aWaitingTokenIsTakenOnceAtOpening() {
    Rig rig;
    // Asks through the provider, not the controller, so the mail exists but the controller has no
    // typed address. That is what later leads to the success step instead of a sign-in.
    QVERIFY(brelmx::testing::runToEnd(rig.auth.requestPasswordReset(QStringLiteral("demo@brelm.test"))));
    rig.openLink(rig.mailedToken("demo%40brelm.test"));
    QVERIFY(rig.deepLinks.pendingPasswordResetToken().has_value());
    rig.controller.screenShown();
    QCOMPARE(rig.controller.step(), Step::newPassword);
    // Opening the screen takes the token out of the service; left there, it would send the next
    // opened screen to the new-password step as well.
    QVERIFY(!rig.deepLinks.pendingPasswordResetToken());
    QVERIFY(rig.snackbars.isEmpty());

    rig.typePasswords(QStringLiteral("Another-pass-7"), QStringLiteral("Another-pass-7"));
    rig.run(rig.controller.handleResetPassword());
    QCOMPARE(rig.controller.step(), Step::success);
    QVERIFY(rig.bodies("/auth/login").empty());
    QCOMPARE(rig.status("demo@brelm.test", "Another-pass-7"), 200);

    rig.controller.backToLogin();
    QCOMPARE(rig.navigator.routes(), QStringList{QStringLiteral("/login")});
  }

  // The form's checks come before any request; the first failing rule of each field shows.
  void passwordChecksSendNothing_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("passwordError");
    QTest::addColumn<QString>("confirmationError");
    QTest::newRow("empty") << "" << "" << "Password is required" << "Please confirm your password";
    QTest::newRow("short") << "Ab1" << "Ab1" << "Password must be at least 8 characters" << "";
    QTest::newRow("no digit") << "abcdefgh" << "abcdefgh" << "Password must contain at least one number" << "";
    // The confirmation is compared without trimming: "Fresh-pass-42 " differs from "Fresh-pass-42"
    // by its last blank. The password itself passes its own rules, so its error stays empty.
    QTest::newRow("trailing blank") << "Fresh-pass-42" << "Fresh-pass-42 " << "" << "Passwords do not match";
  }
  void passwordChecksSendNothing() {
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(QString, passwordError);
    QFETCH(QString, confirmationError);
    Rig rig;
    rig.controller.screenShown();
    // Any text will do as a token here, because the checks fail before it would be sent. It is
    // needed to bring the controller to the new-password step, where it must still be at the end.
    rig.openLink(QStringLiteral("some-token"));
    rig.typePasswords(password, confirmation);
    rig.run(rig.controller.handleResetPassword());
    QCOMPARE(rig.controller.newPasswordError(), passwordError);
    QCOMPARE(rig.controller.confirmationError(), confirmationError);
    QVERIFY(rig.bodies("/auth/reset-password").empty());
    QCOMPARE(rig.controller.step(), Step::newPassword);
  }

  // A refusal whose key speaks of an invalid or expired token sends the user back for a new
  // link; any other failure keeps the step and what was typed.
  void refusedResets_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("backToEmail");
    QTest::newRow("session expired") << 401 << "Session expired" << "errorSessionExpired" << true;
    QTest::newRow("invalid input") << 422 << "Validation failed" << "errorInvalidInput" << true;
    QTest::newRow("server error") << 500 << "Scripted failure" << "errorServerError" << false;
    // Status 0 scripts nothing: the devserver itself answers for "not-a-token", and that refusal
    // ends up as errorGeneric, which keeps the step.
    QTest::newRow("the devserver's unknown token") << 0 << "" << "errorGeneric" << false;
  }
  void refusedResets() {
    QFETCH(int, status);
    QFETCH(QString, detail);
    QFETCH(QString, key);
    QFETCH(bool, backToEmail);
    Rig rig;
    rig.controller.screenShown();
    rig.controller.setEmail(QStringLiteral("demo@brelm.test"));
    rig.openLink(QStringLiteral("not-a-token"));
    rig.typePasswords(QStringLiteral("Fresh-pass-42"), QStringLiteral("Fresh-pass-42"));
    // Replaces just the next answer to the reset request (count 1). The sign-in check at the end
    // goes to another path and gets the devserver's own answer.
    if (status) {
      rig.server.request(
          "POST", "/__dev/fail",
          Json{{"method", "POST"}, {"path", "/api/v1/auth/reset-password"}, {"status", status}, {"count", 1},
               {"body", Json{{"detail", detail.toStdString()}}}}
              .dump(),
          {{"Content-Type", "application/json"}});
    }
    rig.run(rig.controller.handleResetPassword());
    // The provider holds the message key, not a translated text, and the key decides the step:
    // errorSessionExpired leads back to the address, errorServerError stays at the new password.
    QCOMPARE(rig.auth.errorText(), key);
    QCOMPARE(rig.snackbars.last().second, QStringLiteral("error"));
    QCOMPARE(rig.controller.step(), backToEmail ? Step::enterEmail : Step::newPassword);
    // Going back drops the refused token, while a failure that keeps the step keeps the token too,
    // so the user can try again with the same link.
    QCOMPARE(rig.controller.hasToken(), !backToEmail);
    QCOMPARE(rig.controller.newPassword(), QStringLiteral("Fresh-pass-42"));
    QVERIFY(rig.bodies("/auth/login").empty());
    // The old password still works, so a refused reset changed nothing on the server.
    QCOMPARE(rig.status("demo@brelm.test", "demo-password"), 200);
  }

  void anInvalidAddressIsNotSent() {
    Rig rig;
    rig.controller.screenShown();
    // Nothing, blanks only, and a domain without a dot: each is refused with the same notice
    // before a request is made.
    for (const QString& email : {QString(), QStringLiteral("  "), QStringLiteral("demo@brelm")}) {
      rig.controller.setEmail(email);
      rig.run(rig.controller.handleRequestLink());
      QCOMPARE(rig.snackbars.last(), qMakePair(QStringLiteral("Please enter a valid email"), QStringLiteral("error")));
    }
    QVERIFY(rig.bodies("/auth/forgot-password").empty());
    QCOMPARE(rig.controller.step(), Step::enterEmail);
  }

  // The back button: one step back, the token forgotten, or the screen closed.
  void backButton() {
    Rig rig;
    rig.controller.screenShown();
    rig.controller.setEmail(QStringLiteral("demo@brelm.test"));
    rig.run(rig.controller.handleRequestLink());
    rig.controller.back();
    QCOMPARE(rig.controller.step(), Step::enterEmail);
    rig.openLink(QStringLiteral("t1"));
    QVERIFY(rig.controller.hasToken());
    rig.controller.back();
    QCOMPARE(rig.controller.step(), Step::enterEmail);
    QVERIFY(!rig.controller.hasToken());
    // Both steps back so far stayed inside the screen, so the two routes from the constructor are
    // still there. Only the next back(), from the first step, closes it.
    QCOMPARE(rig.navigator.routes().size(), 2);
    rig.controller.back();
    QCOMPARE(rig.navigator.routes(), QStringList{QStringLiteral("/login")});
  }

  // Reaches the reset without a token by opening a link and stepping back, which forgets it. The
  // passwords are valid, so the missing token is the one reason for the refusal.
  void aResetWithoutATokenAsksForANewLink() {
    Rig rig;
    rig.controller.screenShown();
    rig.openLink(QStringLiteral("t1"));
    rig.controller.back();
    rig.typePasswords(QStringLiteral("Fresh-pass-42"), QStringLiteral("Fresh-pass-42"));
    rig.run(rig.controller.handleResetPassword());
    QCOMPARE(rig.snackbars.last(),
             qMakePair(QStringLiteral("Reset token is missing. Please request a new link."), QStringLiteral("error")));
    QCOMPARE(rig.controller.step(), Step::enterEmail);
    QVERIFY(rig.bodies("/auth/reset-password").empty());
  }

  // Once the screen is gone a link waits for the next one, and a late answer shows nothing.
  void aClosedScreenLetsTheTokenWait() {
    Rig rig;
    rig.controller.screenShown();
    rig.controller.setEmail(QStringLiteral("demo@brelm.test"));
    // Starts the request without waiting for its end, so that the screen can close in between. The
    // controller must then drop the outcome: no step change and no notice, though the task itself
    // still finishes.
    const brelmx::testing::Running<bool> request(brelmx::testing::asBool(rig.controller.handleRequestLink()));
    rig.controller.screenGone();
    QVERIFY(request.wait());
    QCOMPARE(rig.controller.step(), Step::enterEmail);
    QVERIFY(rig.snackbars.isEmpty());
    rig.openLink(QStringLiteral("later"));
    // screenGone() also stops the controller listening for links, so this token is kept for the
    // next screen.
    QCOMPARE(rig.deepLinks.pendingPasswordResetToken(), QStringLiteral("later"));
  }
};

BRELM_QTEST_MAIN(ForgotPasswordControllerDevserverTest)

#include "forgot_password_controller_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
