#include <QtTest>

#include "../ui_kit/screen_rig_case.h"
#include "core/di/service_locator.h"
#include "core/services/deep_link_service.h"
#include "core/services/token_service.h"
#include "data/repositories/auth_repository.h"
#include "demo_totp.h"
#include "devserver_process.h"
#include "devserver_sign_in_stack.h"
#include "fake_failover.h"
#include "memory_secret_store.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/navigation/navigator_key.h"
#include "presentation/providers/security_provider.h"
#include "presentation/screens/auth/login_controller.h"
#include "presentation/widgets/auth/passkey_upgrade_sheet.h"
#include "presentation/widgets/auth/passkey_upgrade_sheet_controller.h"
#include "scripted_browser.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmvpn::devtest::DevserverProcess;
using brelmx::testing::centre;
using Json = nlohmann::json;

namespace {
const QUrl kRoot(QStringLiteral("qrc:/qt/qml/BrelmX/AppRoot.qml"));

struct Rig : brelmx::testing::DevserverSignInStack {
  // The devserver receives the same demo TOTP secret that the test helpers use, so a code computed
  // by currentDemoTotp() is one it accepts.
  Rig() : DevserverSignInStack(DevserverProcess::Options{false, {"--demo-totp-secret", brelmx::testing::kDemoTotpSecret}, {}}) {
    brelmx::OAuthRequest google = brelmx::SocialAuthService::googleRequest();
    // The base class has already started the server when this body runs, so its port is known.
    // Google's issuer is pointed at it, which keeps the whole OAuth exchange on the local machine.
    google.issuer = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
    google.clientId = QString::fromLatin1(brelmx::testing::kTestGoogleClientId);
    repository.socialAuth().setOAuthRequest(google);
    // The opener keeps a pointer to this Rig and uses a member declared below. That works because
    // all members are built before the constructor body runs and the opener is called later, when
    // a sign-in starts.
    repository.socialAuth().oauthFlow().setBrowserOpener([this](const QUrl& url) { return browser.open(url); });
  }

  brelmx::DeepLinkService deepLinks;
  // Declaration order counts from here on: the registration refers to deepLinks and the shell
  // takes key, so each has to come after what it is built from. Destruction runs the other way,
  // and the shell goes before both.
  brelmx::testing::DeepLinksInLocator registration{deepLinks};
  brelmx::NavigatorKey key;
  brelmx::AppShell shell{{&repository, &tokens, &client}, key};
  brelmx::testing::ScriptedBrowser browser;

};
}  // namespace

// The window's content as the program builds it, over the real devserver: taps and typing
// go through the view, as a user's would.
class LoginScreenTest : public brelmx::testing::ScreenRigCase<Rig> {
  Q_OBJECT

  int depth() { return item("rootStack")->property("depth").toInt(); }
  // On the first page: the sign-in card is built and laid out.
  void showLogin() {
    // Initial properties reach only a root object created after this call, so it has to come
    // before show().
    m_harness->view().setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(&m_rig->shell)}});
    // show() returns an error text; an empty one means that the page loaded.
    QCOMPARE(m_harness->show(kRoot), QString());
    QTRY_VERIFY(showing("loginMagicLinkButton"));
    // The button can be on screen while the auth provider is still busy. Waiting for both gives
    // every case the same idle starting point.
    QTRY_VERIFY(!m_rig->shell.auth()->isLoading());
  }
  // Being on home means more than seeing it: the route list holds nothing but /home, the stack is
  // one page deep and the login page is destroyed, so there is nothing to go back to. The routes
  // must be right as soon as home shows, while the stack and the old page get time to settle.
  void waitHome() {
    QTRY_VERIFY_WITH_TIMEOUT(showing("homeScreen"), 10000);
    QCOMPARE(m_rig->shell.navigator()->routes(), QStringList{QStringLiteral("/home")});
    QTRY_COMPARE(depth(), 1);
    QTRY_VERIFY(!item("loginScreen"));
  }

 private slots:
  // Runs once for the whole class, unlike init() and cleanup(), which QtTest calls around each
  // case.
  void initTestCase() { registerFonts(); }
  // A fresh store per case: the language picker's choice must not carry over.
  void init() { startRig(); }
  void cleanup() { stopRig(); }

  // Signing in takes two posts to /auth/login. The first carries no code and leads to the dialog;
  // the second repeats the login with totp_code added. Counting the bodies shows which step sent
  // what.
  void passwordWithSecondFactorLandsOnHomeWithHistoryCleared() {
    showLogin();
    m_harness->screenshot(QStringLiteral("login-en"));
    themedScreenshots(QStringLiteral("login-en"));
    tap("loginUsePassword");
    QTRY_VERIFY(showing("loginPasswordInput"));
    type("loginEmailInput", QStringLiteral("Demo@Brelm.test"));
    type("loginPasswordInput", QStringLiteral("demo-password"));
    tap("loginSignInButton");
    QTRY_VERIFY_WITH_TIMEOUT(showing("twoFactorDialog"), 10000);
    QCOMPARE(m_rig->bodies("/auth/login").size(), 1u);
    QCOMPARE(m_rig->bodies("/auth/login")[0].at("email"), "demo@brelm.test");
    QVERIFY(!m_rig->bodies("/auth/login")[0].contains("totp_code"));

    // Letters are dropped as they are typed; five digits do nothing.
    type("twoFactorCode", QStringLiteral("1a2345"));
    QTRY_COMPARE(item("twoFactorCode")->property("text").toString(), QStringLiteral("12345"));
    m_harness->screenshot(QStringLiteral("login-two-factor-en"));
    tap("twoFactorVerify");
    // That nothing happens cannot be polled for. The fixed pause gives an unwanted request time to
    // go out before the count is compared, which must still be 1.
    QTest::qWait(300);
    QVERIFY(showing("twoFactorDialog"));
    QCOMPARE(m_rig->bodies("/auth/login").size(), 1u);

    // TOTP codes change with time, so this one is computed just before use. It is also kept,
    // because computing it again for the comparison below could give the next code.
    const QString code = brelmx::testing::currentDemoTotp();
    // Typing adds to what the field holds, so the five digits from before have to go first.
    item("twoFactorCode")->setProperty("text", QString());
    type("twoFactorCode", code);
    tap("twoFactorVerify");
    waitHome();
    QCOMPARE(m_rig->bodies("/auth/login").size(), 2u);
    QCOMPARE(m_rig->bodies("/auth/login")[1].at("totp_code"), code.toStdString());
    QTRY_COMPARE(shownSnackbar(), QStringLiteral("Welcome back!"));
    QCOMPARE(m_rig->shell.auth()->userEmail(), QStringLiteral("demo@brelm.test"));

    // A sign-out shows a fresh login screen: the password mode is gone with the old one.
    m_rig->shell.auth()->signOut();
    QTRY_VERIFY_WITH_TIMEOUT(showing("loginMagicLinkButton"), 10000);
    QVERIFY(!showing("loginPasswordInput"));
    QCOMPARE(depth(), 1);
  }

  // Both inputs are cleaned before sending, but differently: the address is trimmed and
  // lower-cased, while the referral code is only trimmed and keeps its capitals.
  void magicLinkCarriesTheReferralCode() {
    showLogin();
    type("loginEmailInput", QStringLiteral(" New.Person@Example.COM"));
    tap("loginReferralToggle");
    QTRY_VERIFY(showing("loginReferralInput"));
    type("loginReferralInput", QStringLiteral(" FRIEND42 "));
    tap("loginReferralToggle");  // closed again: the code still goes
    QTRY_VERIFY(!showing("loginReferralInput"));
    tap("loginMagicLinkButton");
    QTRY_VERIFY_WITH_TIMEOUT(showing("loginWaitingPanel"), 10000);
    const std::vector<Json> sent = m_rig->bodies("/auth/magic-link/request");
    QCOMPARE(sent.size(), 1u);
    QCOMPARE(sent[0].at("email"), "new.person@example.com");
    QCOMPARE(sent[0].at("referral_code"), "FRIEND42");
    QCOMPARE(item("loginWaitingTitle")->property("text").toString(), QStringLiteral("Welcome to BrelmVPN"));
    QTRY_COMPARE(shownSnackbar(), QStringLiteral("Welcome! Please check your email to verify your account."));
    m_harness->screenshot(QStringLiteral("login-magic-link-en"));

    // The link opened: the gate replaces the waiting screen by home.
    const Json codes = m_rig->server.request("GET", "/__dev/magic-codes?email=new.person%40example.com").json();
    // The code was read from a devserver endpoint in place of the mail and goes straight to the
    // auth provider, so no link is parsed here.
    m_rig->shell.auth()->verifyMagicLoginFromDeepLink(
        QString::fromStdString(codes.at("data").at(0).at("code").get<std::string>()));
    waitHome();
  }

  void googleThroughTheLoopbackProvider() {
    showLogin();
    tap("loginGoogleButton");
    waitHome();
    QCOMPARE(m_rig->bodies("/auth/oauth/login").size(), 1u);
    QCOMPARE(m_rig->bodies("/auth/oauth/login")[0].at("provider"), "google");
    // The scripted browser notes the status of each loopback answer. Exactly one 200 means that
    // the redirect back was received once and accepted.
    QCOMPARE(m_rig->browser.loopbackStatuses, QList<int>{200});
  }

  // Owner settings that name no Google client, as the built-in ones: no Google button, and the
  // card says what is missing.
  void withoutAGoogleClientTheCardSaysWhatIsMissing() {
    // This replaces the request that the Rig's constructor set. The ID is cleared explicitly, so
    // the case does not depend on what googleRequest() fills in, and it is done before the page
    // loads.
    brelmx::OAuthRequest unset = brelmx::SocialAuthService::googleRequest();
    unset.clientId.clear();
    m_rig->repository.socialAuth().setOAuthRequest(unset);
    m_harness->view().setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(&m_rig->shell)}});
    QCOMPARE(m_harness->show(kRoot), QString());
    // The wait comes first on purpose: a missing Google button proves nothing until the card has
    // been laid out.
    QTRY_VERIFY(showing("loginMagicLinkButton"));
    QVERIFY(!showing("loginGoogleButton"));
    QVERIFY(showing("loginGoogleUnavailable"));
    QCOMPARE(text("loginGoogleUnavailable"),
             QStringLiteral("Google sign-in is not available: no Google client ID is set up for this installation."));
    themedScreenshotsInEnglishAndPersian(QStringLiteral("login-google-unavailable-%1"));
  }

  // The picker stores the choice; Persian mirrors the page.
  void languagePickerToPersianMirrors() {
    showLogin();
    // Takes the middle of the item's top edge in scene coordinates and compares it with half the
    // window's width. In a window 400 wide, an item from 300 to 340 has its middle at 320, beyond
    // 200, and counts as on the right.
    const auto onTheRight = [this](const char* name) {
      QQuickItem* found = item(name);
      return found->mapToScene(QPointF(found->width() / 2, 0)).x() > m_harness->root()->width() / 2;
    };
    QVERIFY(!onTheRight("loginLanguageButton"));
    tap("loginLanguageButton");
    QVERIFY(settledSheet("languageSheet"));
    tap("languageRow_fa");
    QTRY_VERIFY(!find("languageSheet"));
    QCOMPARE(m_rig->shell.language()->code(), QStringLiteral("fa"));
    QTRY_VERIFY(l10n()->property("rtl").toBool());
    QTRY_VERIFY(onTheRight("loginLanguageButton"));
    m_harness->screenshot(QStringLiteral("login-fa"));
    themedScreenshots(QStringLiteral("login-fa"));
    tap("loginUsePassword");
    QTRY_VERIFY(showing("loginPasswordInput"));
    // The language button has moved from the left half to the right one; this link has to be in
    // the left half in Persian.
    QVERIFY(onTheRight("loginForgotPassword") == false);
    m_harness->screenshot(QStringLiteral("login-password-fa"));
  }

  // The consent line is one sentence with its two links inside, so a language whose verb comes
  // last can put it after them; each link opens its page.
  void consentSentenceHoldsBothLinksAndOpensThem() {
    showLogin();
    QQuickItem* consent = item("loginConsent");
    QCOMPARE(consent->property("text").toString(),
             QStringLiteral("By continuing, you agree to our <a href=\"terms\">Terms of Service</a> and "
                            "<a href=\"privacy\">Privacy Policy</a>"));
    // The language is set directly, without the picker. The consent item stays the same object and
    // only its text changes, so the pointer taken above is still good.
    m_rig->shell.language()->setAppLanguage(QStringLiteral("fa"));
    QTRY_VERIFY(l10n()->property("rtl").toBool());
    const QString persian = consent->property("text").toString();
    // Text must follow the last link, as the Persian verb does. On failure the sentence itself is
    // printed.
    QVERIFY2(!persian.endsWith(QLatin1String("</a>")), qPrintable(persian));
    QVERIFY(persian.indexOf(QLatin1String("href=\"terms\"")) < persian.indexOf(QLatin1String("href=\"privacy\"")));
    // Emitting the signal by name stands for a click, without having to find where the link lies
    // in the wrapped text. The argument is the href from the sentence, not an address.
    QVERIFY(QMetaObject::invokeMethod(consent, "linkActivated", Q_ARG(QString, QStringLiteral("privacy"))));
    QTRY_COMPARE(m_rig->shell.navigator()->routes().last(), QStringLiteral("/privacy-policy"));
  }

  // The signing-in layer covers the screen while the backend takes its time over a link;
  // then the "Login Failed" dialog tells why.
  void aSlowSignInLinkIsCoveredThenTheDialogSaysWhyItFailed() {
    showLogin();
    QVERIFY(!showing("signInOverlay"));

    // Asks the devserver to answer the next profile request with 401 after 1.5 seconds. The delay
    // keeps the layer up long enough for the checks below, and a count of 1 leaves later requests
    // alone. It has to be in place before the link is handled.
    m_rig->server.request("POST", "/__dev/fail",
                          Json{{"method", "GET"}, {"path", "/api/v1/users/me"}, {"status", 401}, {"delay_ms", 1500},
                               {"count", 1}}
                              .dump(),
                          {{"Content-Type", "application/json"}});
    m_rig->deepLinks.handleLink(QUrl(QStringLiteral("brelmvpn://login?token=slow-token&refreshToken=slow-refresh")));
    QTRY_VERIFY(showing("signInOverlay"));
    QCOMPARE(text("signInOverlayTitle"), QStringLiteral("Signing you in..."));
    QCOMPARE(text("signInOverlayMessage"), QStringLiteral("Please wait"));
    QVERIFY(item("signInOverlay")->width() >= m_harness->view().width());
    // A tap on the login screen below lands on the layer: the password form stays closed.
    QVERIFY(!shownInTree("loginForgotPassword"));
    QVERIFY(click(item("loginUsePassword")));
    // One more frame is drawn before looking again, so a form opened by the tap would have had its
    // chance to appear.
    QVERIFY(nextFrame());
    QVERIFY(!shownInTree("loginForgotPassword"));
    m_harness->screenshot(QStringLiteral("sign-in-overlay"));

    QTRY_VERIFY_WITH_TIMEOUT(settledSheet("glassAlert"), 10000);
    // Not polled: the layer must already be gone when the dialog has settled.
    QVERIFY(!showing("signInOverlay"));
    QCOMPARE(find("glassAlert")->property("title").toString(), QStringLiteral("Login Failed"));
    QCOMPARE(find("glassAlert")->property("message").toString(), QStringLiteral("An error occurred. Please try again."));
    QCOMPARE(item("alertOk")->property("label").toString(), QStringLiteral("OK"));
    m_harness->screenshot(QStringLiteral("login-failed-dialog"));
    tap("alertOk");
    QTRY_VERIFY(!find("glassAlert"));
    QVERIFY(showing("loginMagicLinkButton"));
  }

  // An offer the controller opens shows its sheet over the login screen, and the sheet's
  // "Maybe Later" reaches the one who waits for it.
  void passkeyOfferSheetOverTheScreen() {
    showLogin();
    auto* controller = qobject_cast<brelmx::LoginController*>(item("loginScreen")->property("controller").value<QObject*>());
    QVERIFY(controller);
    brelmx::SecurityProvider security(m_rig->client, m_rig->keyring);
    brelmx::PasskeyUpgradeSheetController sheet(security, QStringLiteral("demo@brelm.test"));
    // show() runs as a coroutine that ends with the user's answer. Its callback makes the screen
    // open the sheet and returns the controller to wait on. Both objects on the stack are declared
    // before it, so they outlive the running offer.
    const brelmx::testing::Running<bool> offered(brelmx::PasskeyUpgradeSheet::show([&] {
      emit controller->passkeyOfferOpened(&sheet);
      return &sheet;
    }));
    QVERIFY(settledSheet("passkeyUpgradeSheet"));
    QVERIFY(brelmx::PasskeyUpgradeSheet::instance().nudgeActive());
    m_harness->screenshot(QStringLiteral("login-passkey-offer"));
    QQuickItem* scroll = item("passkeyUpgradeScroll");
    // Scrolls to the end so that the button can be tapped. Content 900 high in a view of 600 gives
    // 300; content shorter than the view would give a negative offset, which max() turns into 0.
    scroll->setProperty("contentY", std::max(0.0, scroll->property("contentHeight").toReal() - scroll->height()));
    tap("passkeyUpgradeLater");
    QVERIFY(offered.wait());
    // False is the answer for a declined offer; the nudge flag must drop together with the sheet.
    QCOMPARE(offered.value(), false);
    QTRY_VERIFY(!find("passkeyUpgradeSheet"));
    QVERIFY(!brelmx::PasskeyUpgradeSheet::instance().nudgeActive());
    QVERIFY(showing("loginMagicLinkButton"));
  }
};

BRELM_QTEST_MAIN(LoginScreenTest)

#include "login_screen_test.moc"

}  // namespace BRELM_TEST_FILE
