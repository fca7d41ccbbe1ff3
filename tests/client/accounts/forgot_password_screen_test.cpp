/*
 * Plays the password reset in the real QML window: it taps and types into items found by name and
 * reads back what they show, while the devserver's log shows what was sent. The rig puts a
 * deep-link service in the locator before it builds the shell, and the mailed token enters through
 * that service. One test walks from the login page to home; the other opens the screen with a
 * token already waiting, in a right-to-left language. Most steps wait with QTRY macros, because
 * pages and answers arrive through the event loop.
 */
#include <QUrlQuery>
#include <QtTest>

#include "../ui_kit/screen_rig_case.h"
#include "core/di/service_locator.h"
#include "core/services/deep_link_service.h"
#include "core/services/token_service.h"
#include "data/repositories/auth_repository.h"
#include "devserver_process.h"
#include "devserver_sign_in_stack.h"
#include "fake_failover.h"
#include "memory_secret_store.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/navigation/navigator_key.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmvpn::devtest::DevserverProcess;
using brelmx::testing::centre;
using Json = nlohmann::json;

namespace {
const QUrl kRoot(QStringLiteral("qrc:/qt/qml/BrelmX/AppRoot.qml"));

// The order of the members matters. The link service is registered before the shell is built, and
// on the way out the shell goes first, then the locator is released, and the service itself goes
// after both.
struct Rig : brelmx::testing::DevserverSignInStack {
  brelmx::DeepLinkService deepLinks;
  brelmx::testing::DeepLinksInLocator registration{deepLinks};
  brelmx::NavigatorKey key;
  brelmx::AppShell shell{{&repository, &tokens, &client}, key};

  // Expects a percent-encoded address for which a reset was already requested, since back() needs
  // at least one token in the list.
  void openMailedLink(const char* email) {
    const Json tokens = server.request("GET", std::string("/__dev/reset-tokens?email=") + email).json();
    QUrl link(QStringLiteral("brelmvpn://reset-password"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("token"),
                       QString::fromStdString(tokens.at("data").back().at("token").get<std::string>()));
    link.setQuery(query);
    deepLinks.handleLink(link);
  }
};
}  // namespace

// The reset screen inside the window's content, over the real devserver: from the login
// screen's link to the home screen with the new password.
class ForgotPasswordScreenTest : public brelmx::testing::ScreenRigCase<Rig> {
  Q_OBJECT

  // Invalid when there is no such item.
  QVariant propertyOf(const char* name, const char* property) {
    // Gives an invalid QVariant for a missing item, so a comparison fails with a readable message
    // instead of a null pointer being followed.
    QQuickItem* found = item(name);
    return found ? found->property(property) : QVariant();
  }

 private slots:
  void initTestCase() { registerFonts(); }
  // QtTest calls this before each test function and cleanup() after it, while the fonts are
  // registered once for the class.
  void init() { startRig(); }
  void cleanup() { stopRig(); }

  void fromTheLoginLinkToHomeWithTheNewPassword() {
    // The root needs its shell when it is created, so the property is set before show() loads the
    // page.
    m_harness->view().setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(&m_rig->shell)}});
    QCOMPARE(m_harness->show(kRoot), QString());
    QTRY_VERIFY(showing("loginMagicLinkButton"));
    // The stored sign-in must have been read before the first tap.
    QTRY_VERIFY(!m_rig->shell.auth()->isLoading());
    // The link to the reset screen is tapped after the switch to password mode, not from the
    // e-mail code form the page opens with.
    tap("loginUsePassword");
    tap("loginForgotPassword");
    QTRY_VERIFY(showing("forgotEmailStep"));
    QCOMPARE(m_rig->shell.navigator()->routes(),
             (QStringList{QStringLiteral("/login"), QStringLiteral("/forgot-password")}));
    QTRY_COMPARE(propertyOf("pillHeaderTitle", "text").toString(), QStringLiteral("Reset Password"));
    m_harness->screenshot(QStringLiteral("forgot-password-email-en"));

    type("forgotEmailInput", QStringLiteral("Demo@Brelm.test"));
    tap("forgotSendLink");
    // This waits for an answer from the server, so it gets ten seconds instead of the five
    // QTRY_VERIFY allows.
    QTRY_VERIFY_WITH_TIMEOUT(showing("forgotWaitingStep"), 10000);
    QCOMPARE(m_rig->bodies("/auth/forgot-password").size(), 1u);
    QCOMPARE(m_rig->bodies("/auth/forgot-password")[0].at("email"), "demo@brelm.test");
    QCOMPARE(propertyOf("forgotWaitingEmail", "text").toString(), QStringLiteral("Demo@Brelm.test"));
    QTRY_COMPARE(shownSnackbar(), QStringLiteral("Reset link sent! Check your email and tap the link."));
    m_harness->screenshot(QStringLiteral("forgot-password-waiting-en"));

    m_rig->openMailedLink("demo%40brelm.test");
    QTRY_VERIFY(showing("forgotPasswordStep"));
    type("forgotNewPasswordInput", QStringLiteral("Fresh-pass-42"));
    // The values are those of QML's TextInput.echoMode: 2 is Password and 0 is Normal, which the
    // eye button switches to.
    QCOMPARE(propertyOf("forgotNewPasswordInput", "echoMode").toInt(), 2);  // hidden
    tap("forgotNewPasswordEye");
    QTRY_COMPARE(propertyOf("forgotNewPasswordInput", "echoMode").toInt(), 0);
    // One character short on purpose, so that the first tap on the button meets the mismatch and
    // sends nothing.
    type("forgotConfirmationInput", QStringLiteral("Fresh-pass-4"));
    tap("forgotResetButton");
    QTRY_VERIFY(showing("forgotConfirmationError"));
    QCOMPARE(propertyOf("forgotConfirmationError", "text").toString(), QStringLiteral("Passwords do not match"));
    m_harness->screenshot(QStringLiteral("forgot-password-new-en"));
    QVERIFY(m_rig->bodies("/auth/reset-password").empty());

    // Typing adds to what the field already holds: "Fresh-pass-4" and "2" make "Fresh-pass-42",
    // which now matches the new password.
    type("forgotConfirmationInput", QStringLiteral("2"));
    tap("forgotResetButton");
    QTRY_VERIFY_WITH_TIMEOUT(showing("homeScreen"), 10000);
    QCOMPARE(m_rig->shell.navigator()->routes(), QStringList{QStringLiteral("/home")});
    QCOMPARE(m_rig->bodies("/auth/login").back().at("password"), "Fresh-pass-42");
    QCOMPARE(m_rig->shell.auth()->userEmail(), QStringLiteral("demo@brelm.test"));
  }

  // A link that came before the screen opened: the new-password step, mirrored in Persian.
  void aWaitingLinkOpensAtTheNewPasswordInPersian() {
    // Done through the provider before the window is up, so a mailed token exists without the
    // reset screen having been opened.
    QVERIFY(brelmx::testing::runToEnd(m_rig->shell.auth()->requestPasswordReset(QStringLiteral("demo@brelm.test"))));
    m_rig->shell.language()->setAppLanguage(QStringLiteral("fa"));
    m_harness->view().setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(&m_rig->shell)}});
    QCOMPARE(m_harness->show(kRoot), QString());
    QTRY_VERIFY(showing("loginMagicLinkButton"));
    QTRY_VERIFY(!m_rig->shell.auth()->isLoading());
    // With the window up and no reset screen open, the token waits for one.
    m_rig->openMailedLink("demo%40brelm.test");
    QVERIFY(m_rig->deepLinks.pendingPasswordResetToken().has_value());
    m_rig->shell.navigator()->pushNamed(QStringLiteral("/forgot-password"));
    QTRY_VERIFY(showing("forgotPasswordStep"));
    QTRY_VERIFY(l10n()->property("rtl").toBool());
    QQuickItem* back = item("pillHeaderBack");
    QVERIFY(back);
    // In a mirrored layout the back button sits on the right: the middle of its width, in scene
    // coordinates, must lie beyond half the window's width.
    QTRY_VERIFY(back->mapToScene(QPointF(back->width() / 2, 0)).x() > m_harness->root()->width() / 2);
    QCOMPARE(propertyOf("pillHeaderTitle", "text").toString(), QString::fromUtf8("رمز عبور جدید"));
    m_harness->screenshot(QStringLiteral("forgot-password-new-fa"));
    // The first tap goes from the new password back to the address step; the second closes the
    // screen and leaves /login alone on the stack.
    tap("pillHeaderBack");
    QTRY_VERIFY(showing("forgotEmailStep"));
    tap("pillHeaderBack");
    QTRY_VERIFY(showing("loginMagicLinkButton"));
    QCOMPARE(m_rig->shell.navigator()->routes(), QStringList{QStringLiteral("/login")});
  }
};

BRELM_QTEST_MAIN(ForgotPasswordScreenTest)

#include "forgot_password_screen_test.moc"

}  // namespace BRELM_TEST_FILE
