/*
 * Runs the login controller with the real gate, provider, repository and token store against a
 * devserver, covering password, second factor, magic link and the passkey offer that follows a
 * sign-in. Sign-ins pass from the controller through the provider to the gate, which moves the
 * navigator to /home; the greeting comes last, after any offer sheet has closed. The rig plays the
 * screen's part by reporting each sheet's result back. Tests read the outcome from the routes, the
 * notices, the keyring's values and the devserver's request log. Where nothing may happen, they
 * wait briefly before checking, so a stray request has time to show.
 */
#include <QSignalSpy>
#include <QtTest>

#include "core/services/token_service.h"
#include "demo_totp.h"
#include "data/repositories/auth_repository.h"
#include "devserver_process.h"
#include "fake_device_authentication.h"
#include "fake_failover.h"
#include "fake_passkey_authenticator.h"
#include "memory_secret_store.h"
#include "presentation/navigation/auth_gate.h"
#include "presentation/navigation/navigator_key.h"
#include "presentation/providers/auth_provider.h"
#include "presentation/providers/security_provider.h"
#include "presentation/screens/auth/login_controller.h"
#include "presentation/widgets/auth/passkey_upgrade_sheet.h"
#include "presentation/widgets/auth/passkey_upgrade_sheet_controller.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmvpn::devtest::DevserverProcess;
using brelmx::LoginController;
using brelmx::PasskeyUpgradeSheet;
using brelmx::PasskeyUpgradeSheetController;
using Json = nlohmann::json;

namespace {

using brelmx::testing::currentDemoTotp;
using brelmx::testing::kDemoTotpSecret;

// Lets a test poll a flag for the end of a task. The flag is held by reference and must outlive
// the task, and the caller keeps the returned task while it waits.
QCoro::Task<void> whenDone(QCoro::Task<void> task, bool& done) {
  co_await std::move(task);
  done = true;
}

}  // namespace

class LoginControllerDevserverTest : public QObject {
  Q_OBJECT

 private:
  // The screen as the app builds it: the gate over the real sign-in state and token store, on
  // this platform's device unless another is given.
  struct Rig {
    // Takes extra command-line arguments for the devserver, such as the demo account's
    // second-factor secret. The device is kept by reference, so a test's fake must be declared
    // before the rig.
    explicit Rig(std::vector<std::string> args = {},
                 brelmx::DeviceAuthentication& deviceAuthentication = brelmx::DeviceAuthentication::platform())
        : server(DevserverProcess::Options{false, std::move(args), {}}), device(deviceAuthentication) {
      // Started as the window starts it: the login page once the stored sign-in is read.
      gate.start();
      // A constructor has no way to report a failed check to QtTest, and every test needs the gate
      // ready, so a timeout ends the run here.
      if (!QTest::qWaitFor([this] { return gate.isInitialized(); }, 10000)) qFatal("the gate never read the stored sign-in");
      // Everything is handed over before screenShown(), which starts the screen's own work,
      // including a question to the device.
      controller.setAuth(&provider);
      controller.setNavigator(&navigator);
      controller.setRepository(&repository);
      controller.setSecurity(&security);
      controller.screenShown();
      // As the login screen does: show each offer's sheet and report how it closed.
      QObject::connect(&controller, &LoginController::passkeyOfferOpened, &controller, [this](QObject* opened) {
        // The sheet is both sender and context, so the connection ends with it and the captured
        // pointer is not used after the sheet is gone.
        auto* sheet = qobject_cast<PasskeyUpgradeSheetController*>(opened);
        QObject::connect(sheet, &PasskeyUpgradeSheetController::closeRequested, sheet,
                         [sheet](const QVariant& result) { sheet->sheetClosed(result); });
        sheets << sheet;
      });
    }

    DevserverProcess server;
    brelmx::DeviceAuthentication& device;
    // The port is known once the server above has started, so the server has to stay declared
    // before everything that builds an address from it.
    brelmx::testing::FakeFailover failover{QStringLiteral("127.0.0.1:%1").arg(server.port())};
    brelmx::testing::MemorySecretStore keyring;
    brelmx::RestApiClient client{failover, keyring, QStringLiteral("http://127.0.0.1:%1").arg(server.port())};
    brelmx::AuthRepository repository{client, keyring, brelmx::Clock::current(), device};
    // Owned by the security provider, which takes it as a unique_ptr in the next member; this
    // plain pointer is kept to read the fake's counters and must not be deleted.
    brelmx::testing::FakePasskeyAuthenticator* passkeys = new brelmx::testing::FakePasskeyAuthenticator;
    brelmx::SecurityProvider security{client, keyring, std::unique_ptr<brelmx::PlatformPasskeyAuthenticator>(passkeys)};
    // The list grows with each offer and does not shrink, so its size counts the offers made. An
    // entry turns null once its sheet is deleted.
    QList<QPointer<PasskeyUpgradeSheetController>> sheets;
    brelmx::TokenService tokens{repository};
    brelmx::AppNavigator navigator;
    brelmx::NavigatorKey key;
    brelmx::AuthProvider provider{repository, tokens, key};
    brelmx::AuthGate gate{provider, navigator};
    LoginController controller;
    QSignalSpy snackbars{&controller, &LoginController::notice};

    // Parses each matching body, even an empty one, and parsing an empty text throws. Ask only for
    // paths whose requests carry JSON.
    std::vector<Json> bodies(const std::string& path) const {
      std::vector<Json> found;
      for (const Json& entry : server.requests()) {
        if (entry.at("path") == "/api/v1" + path) found.push_back(Json::parse(entry.at("body").get<std::string>()));
      }
      return found;
    }
    bool waitIdle() {
      return QTest::qWaitFor([&] { return !controller.isLoading(); }, 10000);
    }
    QString lastSnackbar() const { return snackbars.isEmpty() ? QString() : snackbars.last().at(0).toString(); }
    void signInWithPassword() {
      controller.usePasswordInstead();
      controller.setEmail(QStringLiteral("demo@brelm.test"));
      controller.setPassword(QStringLiteral("demo-password"));
      controller.signInWithPassword();
    }
    // Waits for the greeting that ends the post-login navigation number `count`.
    bool greeted(int count) {
      // The count is the total of notices since the rig was built: greeted(2) wants exactly two,
      // the second being the greeting. A stray extra notice therefore fails it too.
      return QTest::qWaitFor([&] { return snackbars.size() >= count; }, 10000) && snackbars.size() == count &&
             lastSnackbar() == QStringLiteral("Welcome back!");
    }
    // A missing key gives an empty string, the same as an empty value, so tests that need a key to
    // be absent ask keyring.values.contains() instead.
    QString stored(const char* key) const { return keyring.values.value(QLatin1String(key)); }
  };

 private slots:
  void passwordWithSecondFactorLandsOnHome() {
    Rig rig({"--demo-totp-secret", kDemoTotpSecret});
    QCOMPARE(rig.navigator.routes(), QStringList{QStringLiteral("/login")});
    rig.controller.usePasswordInstead();
    rig.controller.setEmail(QStringLiteral("Demo@Brelm.test"));
    rig.controller.setPassword(QStringLiteral("demo-password"));
    rig.controller.signInWithPassword();
    QVERIFY(QTest::qWaitFor([&] { return rig.controller.twoFactorOpen(); }, 10000));
    // The password alone has been sent once; the answer opened the code dialog instead of signing
    // in.
    QCOMPARE(rig.bodies("/auth/login").size(), 1u);
    QCOMPARE(rig.bodies("/auth/login")[0].at("email"), "demo@brelm.test");

    // The setter keeps digits only: from "12a3 4-5" the letter, the blank and the dash go, and
    // "12345" is left.
    rig.controller.setTwoFactorCode(QStringLiteral("12a3 4-5"));
    QCOMPARE(rig.controller.twoFactorCode(), QStringLiteral("12345"));
    rig.controller.verifyTwoFactor();  // five digits: nothing
    QTest::qWait(200);
    QVERIFY(rig.controller.twoFactorOpen());
    QCOMPARE(rig.bodies("/auth/login").size(), 1u);
    // Input beyond six digits is cut off at the end, so "1234567" becomes "123456".
    rig.controller.setTwoFactorCode(QStringLiteral("1234567"));
    QCOMPARE(rig.controller.twoFactorCode(), QStringLiteral("123456"));

    // Read once and kept, because the code changes with time: asking again for the comparison
    // below could give another one than was sent.
    const QString code = currentDemoTotp();
    rig.controller.setTwoFactorCode(code);
    rig.controller.verifyTwoFactor();
    // The dialog closes as soon as the code is submitted, before the server has answered.
    QVERIFY(!rig.controller.twoFactorOpen());
    QVERIFY(QTest::qWaitFor([&] { return rig.navigator.currentRoute() == QStringLiteral("/home"); }, 10000));
    QCOMPARE(rig.navigator.routes(), QStringList{QStringLiteral("/home")});
    // The code travels in a further login request, so the last logged body is the one to look at.
    QCOMPARE(rig.bodies("/auth/login").back().at("totp_code"), code.toStdString());
    QCOMPARE(rig.lastSnackbar(), QStringLiteral("Welcome back!"));
    QCOMPARE(rig.snackbars.last().at(1).toString(), QStringLiteral("success"));

    // A sign-out brings a fresh login screen.
    const int key = rig.gate.loginKey();
    bool done = false;
    auto out = whenDone(rig.provider.logout(), done);
    QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
    // The key goes up by one with the sign-out, which is how the page is told to start afresh
    // rather than show the old state.
    QCOMPARE(rig.gate.loginKey(), key + 1);
    QCOMPARE(rig.navigator.routes(), QStringList{QStringLiteral("/login")});
  }

  void magicLinkCarriesTheReferralCode() {
    Rig rig;
    rig.controller.setEmail(QStringLiteral("  New.User@Example.COM "));
    rig.controller.toggleReferral();
    rig.controller.setReferralCode(QStringLiteral("  FRIEND42 "));
    rig.controller.toggleReferral();  // closed again: the code still goes
    rig.controller.submitEmail();
    QVERIFY(QTest::qWaitFor([&] { return rig.controller.magicLinkSent(); }, 10000));
    const std::vector<Json> sent = rig.bodies("/auth/magic-link/request");
    QCOMPARE(sent.size(), 1u);
    // The address is trimmed and put in lower case, and the referral code loses its outer blanks.
    QCOMPARE(sent[0].at("email"), "new.user@example.com");
    QCOMPARE(sent[0].at("referral_code"), "FRIEND42");
    QVERIFY(rig.controller.isNewUser());
    QCOMPARE(rig.lastSnackbar(), QStringLiteral("Welcome! Please check your email to verify your account."));

    // After a link was sent the e-mail submit does nothing.
    rig.controller.submitEmail();
    QTest::qWait(200);
    QCOMPARE(rig.bodies("/auth/magic-link/request").size(), 1u);

    // Opening the link completes the sign-in without the screen; the gate goes home.
    const Json codes = rig.server.request("GET", "/__dev/magic-codes?email=new.user%40example.com").json();
    // The address in the query is percent-encoded, and one link was requested, so the first entry
    // is the one to use.
    const QString magic = QString::fromStdString(codes.at("data").at(0).at("code").get<std::string>());
    // Goes to the provider directly, as an opened link does, and the login controller takes no
    // part. The gate alone reacts to the new sign-in state.
    rig.provider.verifyMagicLoginFromDeepLink(magic);
    QVERIFY(QTest::qWaitFor([&] { return rig.navigator.currentRoute() == QStringLiteral("/home"); }, 10000));
  }

  void formChecksAndModeSwitches() {
    Rig rig;
    rig.controller.usePasswordInstead();
    struct Row {
      const char* email;
      const char* password;
      const char* emailError;
      const char* passwordError;
    };
    // Each row breaks one rule, and the other field's error must stay empty. The leading blank in
    // the second row is refused in password mode, although the magic-link form accepts an address
    // with blanks around it and trims it.
    const Row rows[] = {
        {"", "x", "Email is required", ""},
        {" demo@brelm.test", "x", "Please enter a valid email address", ""},
        {"demo@brelm.test", "", "", "Password is required"},
    };
    for (const Row& row : rows) {
      rig.controller.setEmail(QString::fromLatin1(row.email));
      rig.controller.setPassword(QString::fromLatin1(row.password));
      rig.controller.signInWithPassword();
      QCOMPARE(rig.controller.emailError(), QString::fromLatin1(row.emailError));
      QCOMPARE(rig.controller.passwordError(), QString::fromLatin1(row.passwordError));
    }
    // Submitting the e-mail field in password mode requests nothing.
    rig.controller.submitEmail();
    QTest::qWait(200);
    // Covers the three rows above as well: a failed check must not reach the server.
    QCOMPARE(rig.bodies("/auth/login").size(), 0u);
    QCOMPARE(rig.bodies("/auth/magic-link/request").size(), 0u);

    rig.controller.setPassword(QStringLiteral("secret"));
    rig.controller.useEmailCodeInstead();
    // Leaving password mode wipes the typed password, so it does not linger in a form that no
    // longer shows it.
    QCOMPARE(rig.controller.password(), QString());
    QVERIFY(!rig.controller.passwordMode());

    // The magic-link request reports a bad address as a notice, not as the field's error text.
    rig.controller.setEmail(QStringLiteral("not-an-address"));
    rig.controller.requestMagicLink();
    QCOMPARE(rig.lastSnackbar(), QStringLiteral("Please enter a valid email"));
    QCOMPARE(rig.snackbars.last().at(1).toString(), QStringLiteral("error"));

    // A refused password comes back as its localised error.
    rig.controller.usePasswordInstead();
    rig.controller.setEmail(QStringLiteral("demo@brelm.test"));
    rig.controller.setPassword(QStringLiteral("wrong-password"));
    rig.controller.signInWithPassword();
    // Waits for the request before waiting for idle, since a controller that has not begun loading
    // would pass as idle. The earlier steps sent no login, so the first entry is this one.
    QVERIFY(QTest::qWaitFor([&] { return rig.bodies("/auth/login").size() == 1; }, 10000));
    QVERIFY(rig.waitIdle());
    QCOMPARE(rig.lastSnackbar(), QStringLiteral("Invalid email or password."));
    QCOMPARE(rig.navigator.routes(), QStringList{QStringLiteral("/login")});
  }

  void rememberMeOffKeepsTheSessionInMemory() {
    Rig rig;
    QVERIFY(rig.controller.rememberMe());
    rig.controller.toggleRememberMe();
    QVERIFY(!rig.controller.rememberMe());
    rig.controller.usePasswordInstead();
    rig.controller.setEmail(QStringLiteral("demo@brelm.test"));
    rig.controller.setPassword(QStringLiteral("demo-password"));
    rig.controller.signInWithPassword();
    QVERIFY(QTest::qWaitFor([&] { return rig.navigator.currentRoute() == QStringLiteral("/home"); }, 10000));
    QVERIFY(rig.repository.cachedAccessToken());
    // The access token lives in the repository's cache but was not written to the store, so it
    // does not last beyond this process.
    QVERIFY(!rig.keyring.values.contains(QStringLiteral("auth_token")));
  }

  // Linux never reports that the device authenticates its user: each sign-in of the screen is
  // counted and no offer opens.
  void linuxSignInsAreCountedWithoutAnOffer() {
    Rig rig;
    rig.signInWithPassword();
    QVERIFY(rig.greeted(1));
    // Enters the same path after sign-in as the password does, without a login request of its own;
    // the count below goes from 1 to 2.
    rig.controller.qrSignInCompleted();  // the QR sheet's sign-in counts as well
    QVERIFY(rig.greeted(2));
    QCOMPARE(rig.stored("password_login_count"), QStringLiteral("2"));
    QVERIFY(rig.sheets.isEmpty());
    QVERIFY(!rig.keyring.values.contains(QStringLiteral("passkey_prompt_dismissed_at")));
    QCOMPARE(rig.navigator.routes(), QStringList{QStringLiteral("/home")});
  }

  // On a device that does: the first sign-in offers a passkey, the greeting waits for the sheet,
  // and "Maybe Later" is stored so the next sign-in goes straight on.
  void offerUntilMaybeLater() {
    brelmx::testing::FakeDeviceAuthentication device;
    Rig rig({}, device);
    rig.signInWithPassword();
    QVERIFY(QTest::qWaitFor([&] { return rig.sheets.size() == 1; }, 10000));
    QVERIFY(PasskeyUpgradeSheet::instance().nudgeActive());
    // Gives a greeting that did not wait for the sheet the time to appear, so that the empty list
    // means something.
    QTest::qWait(100);
    QVERIFY(rig.snackbars.isEmpty());
    // The sheet answers with closeRequested, the rig's connection returns the result through
    // sheetClosed(), and only then does the controller greet.
    rig.sheets[0]->maybeLater();
    QVERIFY(rig.greeted(1));
    // The instance is shared by the whole process, so a flag left set would carry over into the
    // tests that follow.
    QVERIFY(!PasskeyUpgradeSheet::instance().nudgeActive());
    QVERIFY(QDateTime::fromString(rig.stored("passkey_prompt_dismissed_at"), Qt::ISODateWithMs).isValid());
    QCOMPARE(rig.stored("password_login_count"), QStringLiteral("1"));

    rig.controller.qrSignInCompleted();
    QVERIFY(rig.greeted(2));
    // Still one sheet, though this sign-in was counted as the second: the stored dismissal holds
    // back the offer, not the count.
    QCOMPARE(rig.sheets.size(), 1);
    QCOMPARE(rig.stored("password_login_count"), QStringLiteral("2"));
  }

  // A passkey set up from the offer starts the count over; the account's marker then keeps the
  // offer away.
  void registrationFromTheOfferResetsTheCount() {
    brelmx::testing::FakeDeviceAuthentication device;
    Rig rig({}, device);
    rig.signInWithPassword();
    QVERIFY(QTest::qWaitFor([&] { return rig.sheets.size() == 1; }, 10000));
    rig.sheets[0]->setUpPasskey();
    QVERIFY(rig.greeted(1));
    QCOMPARE(rig.passkeys->ceremonies, 1);
    // The marker's key is "passkey_" followed by the account's address, so it applies to that
    // account alone.
    QCOMPARE(rig.stored("passkey_demo@brelm.test"), QStringLiteral("cred-42"));
    // Starting over means the key is removed, not set to "0". No dismissal is stored either,
    // because the offer was accepted.
    QVERIFY(!rig.keyring.values.contains(QStringLiteral("password_login_count")));
    QVERIFY(!rig.keyring.values.contains(QStringLiteral("passkey_prompt_dismissed_at")));

    rig.controller.qrSignInCompleted();
    QVERIFY(rig.greeted(2));
    QCOMPARE(rig.sheets.size(), 1);
  }

  // A store that fails under the offer skips it; the sign-in still greets and goes home.
  void failingOfferIsSkipped() {
    brelmx::testing::FakeDeviceAuthentication device;
    Rig rig({}, device);
    // Only this key fails, so the sign-in can still store its tokens while the offer breaks on its
    // counter.
    rig.keyring.failingKey = QStringLiteral("password_login_count");
    // Waits for the question screenShown() caused, so that it cannot be mistaken for one asked by
    // the offer.
    QTRY_COMPARE(device.asked, 1);  // the screen's own check at start
    rig.signInWithPassword();
    QVERIFY(rig.greeted(1));
    QVERIFY(rig.sheets.isEmpty());
    QCOMPARE(rig.navigator.routes(), QStringList{QStringLiteral("/home")});
    // No second question: the offer gave up at the failing counter, before it got as far as asking
    // the device.
    QCOMPARE(device.asked, 1);
  }
};

BRELM_QTEST_MAIN(LoginControllerDevserverTest)

#include "login_controller_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
