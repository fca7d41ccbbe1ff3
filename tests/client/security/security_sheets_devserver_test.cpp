/*
 * Drives the security sheet controllers against a running devserver, with every sheet working on
 * the security state owned by the test's Rig. A test calls a controller as the view would, lets
 * the request finish with a QTRY macro or runToEnd, then checks the controller, the shared state
 * and the server's request log. Close requests and snackbars come out as signals, which Watch
 * records. The view's part has an order: opened() starts the loading, a closeRequested signal asks
 * for closing, and closed() tells the controller that the sheet has gone. Each test builds its own
 * Rig, so signed-in state does not carry over between them.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

#include "demo_totp.h"
#include "manual_clock.h"
#include "presentation/screens/account/security_sheets/active_sessions_sheet_controller.h"
#include "presentation/screens/account/security_sheets/change_password_sheet_controller.h"
#include "presentation/screens/account/security_sheets/disable_two_factor_sheet_controller.h"
#include "presentation/screens/account/security_sheets/login_activity_sheet_controller.h"
#include "presentation/screens/account/security_sheets/two_factor_setup_sheet_controller.h"
#include "signed_in_security.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::testing::currentTotp;
using Step = brelmx::TwoFactorSetupSheetController::Step;
using Json = nlohmann::json;

// The security sheets' decisions over the real devserver through the one security state.
class SecuritySheetsDevserverTest : public QObject {
  Q_OBJECT

  struct Rig : brelmx::testing::SignedInSecurity {
    // Makes the devserver answer one matching request with a 500. With a count of 1 the next try
    // goes through, which the retry test relies on. The path is given without the /api/v1 prefix.
    void fail(const char* method, const std::string& path) {
      server.request("POST", "/__dev/fail",
                     Json{{"method", method}, {"path", "/api/v1" + path}, {"status", 500}, {"count", 1}}.dump(),
                     {{"Content-Type", "application/json"}});
    }
    // Counts logged requests for a path whatever their HTTP method. Each comparison adds 0 or 1 to
    // the total.
    int count(const std::string& path) const {
      int n = 0;
      for (const Json& entry : server.requests()) n += entry.at("path") == "/api/v1" + path;
      return n;
    }
  };

  // What a sheet asked of the view.
  struct Watch {
    // The spies record only from construction on, so a Watch must be created before the action it
    // observes. Taking the base controller lets it serve any of the sheets.
    explicit Watch(brelmx::SecuritySheetController& sheet)
        : closes(&sheet, &brelmx::SecuritySheetController::closeRequested),
          snackbars(&sheet, &brelmx::SecuritySheetController::snackbar) {}
    QSignalSpy closes;
    QSignalSpy snackbars;
    // The snackbar signal carries the text first and the error flag second.
    QString lastSnackbar() const { return snackbars.isEmpty() ? QString() : snackbars.last().at(0).toString(); }
    bool lastWasError() const { return !snackbars.isEmpty() && snackbars.last().at(1).toBool(); }
  };

 private slots:
  void twoFactorSetupToTheRecoveryCodes() {
    // The Rig is declared first so that it is destroyed last, because the sheet keeps working on
    // its security state.
    Rig rig;
    brelmx::TwoFactorSetupSheetController sheet(rig.security);
    Watch watch(sheet);
    sheet.opened();
    QTRY_COMPARE(sheet.step(), Step::qrCode);
    // A copy, so the secret stays available to the test after the state has dropped its own.
    const brelmx::TOTPSetup setup = *rig.security.totpSetup();
    QCOMPARE(sheet.qrText(), setup.otpauthUrl);
    QCOMPARE(sheet.subtitle(), QStringLiteral("Set up authenticator app"));
    brelmx::testing::ManualClock clipboardClock;
    // The manual clock is current only while the copy is made. The clearing is then scheduled on
    // that clock, and advance() can trigger it without a minute of real waiting.
    brelmx::Clock::setCurrent(&clipboardClock);
    sheet.copySecret();
    brelmx::Clock::setCurrent(nullptr);
    QClipboard* clipboard = QGuiApplication::clipboard();
    QCOMPARE(clipboard->text(), setup.secret);
    // This MIME entry is the KDE convention that tells clipboard managers not to keep the text in
    // their history.
    QCOMPARE(clipboard->mimeData()->data(QStringLiteral("x-kde-passwordManagerHint")), QByteArray("secret"));
    QCOMPARE(watch.lastSnackbar(), QStringLiteral("Secret key copied to clipboard"));
    // The secret leaves the clipboard a minute later.
    clipboardClock.advance(std::chrono::seconds(59));
    QCOMPARE(clipboard->text(), setup.secret);
    // 59 plus 1 seconds reaches the minute exactly; the check before it shows that the secret is
    // not removed early.
    clipboardClock.advance(std::chrono::seconds(1));
    QCOMPARE(clipboard->text(), QString());

    sheet.continueToCode();
    QCOMPARE(sheet.step(), Step::codeEntry);
    sheet.setCode(QStringLiteral("12a345"));
    QCOMPARE(sheet.code(), QStringLiteral("12345"));
    sheet.verify();  // five digits send nothing
    // Nothing signals that a request was not sent, so the test gives a stray one time to reach the
    // server's log before counting.
    QTest::qWait(200);
    QCOMPARE(rig.count("/security/totp/enable"), 0);

    // The sixth digit sends at once; a refused code keeps the step and the text.
    sheet.setCode(QStringLiteral("123450"));
    // The empty check lets the macro keep polling until the server's refusal has come back.
    QTRY_VERIFY(!watch.snackbars.isEmpty() && watch.lastWasError());
    QCOMPARE(watch.lastSnackbar(), QStringLiteral("Invalid verification code"));
    QCOMPARE(sheet.step(), Step::codeEntry);
    QCOMPARE(sheet.code(), QStringLiteral("123450"));
    // The text changes from 123450 to 123456 without a new submission, so the count below stays at
    // 1. A full field that is overwritten does not send again.
    sheet.setCode(QStringLiteral("1234567"));  // a seventh digit is refused and sends nothing more
    QCOMPARE(sheet.code(), QStringLiteral("123456"));
    QTest::qWait(200);
    QCOMPARE(rig.count("/security/totp/enable"), 1);

    // Emptying the field first makes the next code go from incomplete to six digits, which is what
    // triggers the submission.
    sheet.setCode(QString());
    sheet.setCode(currentTotp(setup.secret));
    QTRY_COMPARE(sheet.step(), Step::recoveryCodes);
    QCOMPARE(sheet.subtitle(), QStringLiteral("Save your recovery codes"));
    const QStringList codes = sheet.recoveryCodes();
    QCOMPARE(codes.size(), 8);
    // The same clock is put in place again, so the 60 seconds for the codes count from this copy.
    brelmx::Clock::setCurrent(&clipboardClock);
    sheet.copyAllCodes();
    brelmx::Clock::setCurrent(nullptr);
    QCOMPARE(clipboard->text(), codes.join(QLatin1Char('\n')));
    QVERIFY(!clipboard->text().endsWith(QLatin1Char('\n')));
    // What the user copied since stays.
    clipboard->setText(QStringLiteral("copied since"));
    // The clearing is due now, but the clipboard no longer holds the codes, so it must leave the
    // user's text alone.
    clipboardClock.advance(std::chrono::seconds(60));
    QCOMPARE(clipboard->text(), QStringLiteral("copied since"));

    // Closed from the codes step: true, and the codes leave the state with the sheet.
    sheet.closeButton();
    // closeButton() only asks the view to close. The codes and the secret are dropped by closed(),
    // which the test calls in the view's place.
    QCOMPARE(watch.closes.size(), 1);
    QCOMPARE(watch.closes.last().at(0), QVariant(true));
    sheet.closed();
    QVERIFY(!rig.security.recoveryCodes());
    QVERIFY(!rig.security.totpSetup());
    QVERIFY(rig.security.status()->totpEnabled);
  }

  // Closed before the codes: false, two-factor stays off and the secret is gone.
  void closingBeforeTheCodesDropsTheSecret() {
    Rig rig;
    brelmx::TwoFactorSetupSheetController sheet(rig.security);
    Watch watch(sheet);
    sheet.opened();
    QTRY_COMPARE(sheet.step(), Step::qrCode);
    sheet.closeButton();
    QCOMPARE(watch.closes.last().at(0), QVariant(false));
    sheet.closed();
    QVERIFY(!rig.security.totpSetup());
    // qrText() has nothing to show once the state's setup is gone, so the closed sheet keeps no
    // copy of its own.
    QCOMPARE(sheet.qrText(), QString());
  }

  void aRefusedSetUpOffersRetry() {
    Rig rig;
    // Has to come before opened(), which sends the setup request.
    rig.fail("POST", "/security/totp/setup");
    brelmx::TwoFactorSetupSheetController sheet(rig.security);
    sheet.opened();
    QTRY_COMPARE(sheet.step(), Step::failed);
    QVERIFY(!sheet.failureText().isEmpty());
    QVERIFY(!sheet.failureText().startsWith(QLatin1String("error")));  // a message, not its key
    sheet.retry();
    // The step changes inside retry() itself, before any answer can arrive.
    QCOMPARE(sheet.step(), Step::loading);
    QTRY_COMPARE(sheet.step(), Step::qrCode);
  }

  // A result that arrives after the sheet was closed changes nothing on screen.
  void aLateEnablingShowsNothing() {
    Rig rig;
    brelmx::TwoFactorSetupSheetController sheet(rig.security);
    Watch watch(sheet);
    sheet.opened();
    QTRY_COMPARE(sheet.step(), Step::qrCode);
    // Read before closed(), which drops the setup from the state.
    const QString secret = rig.security.totpSetup()->secret;
    sheet.continueToCode();
    sheet.setCode(currentTotp(secret));
    // The full code has just sent the request, and the event loop has not run since, so the answer
    // can only arrive after the sheet is closed.
    sheet.closed();
    // The wait is on the shared state because the closed sheet gives no sign of the result. Even
    // there the recovery codes must not remain, as the last check shows.
    QTRY_VERIFY(!rig.security.isEnablingTOTP());
    QCOMPARE(sheet.step(), Step::codeEntry);
    QVERIFY(watch.snackbars.isEmpty());
    QVERIFY(!rig.security.recoveryCodes());
  }

  void disablingTakesOneMoreCode() {
    Rig rig;
    // Two-factor is switched on through the state directly, as this test needs it only as a
    // starting point.
    QVERIFY(brelmx::testing::runToEnd(rig.security.setupTOTP()));
    const QString secret = rig.security.totpSetup()->secret;
    QVERIFY(brelmx::testing::runToEnd(rig.security.enableTOTP(currentTotp(secret))));

    brelmx::DisableTwoFactorSheetController sheet(rig.security);
    Watch watch(sheet);
    sheet.setCode(QStringLiteral("12345"));
    brelmx::testing::runToEnd(sheet.handleDisable());
    QCOMPARE(rig.count("/security/totp/disable"), 0);
    // Unlike the setup sheet, a complete code waits here for handleDisable().
    sheet.setCode(QStringLiteral("999999"));
    QCOMPARE(rig.count("/security/totp/disable"), 0);  // no submission on the sixth digit
    brelmx::testing::runToEnd(sheet.handleDisable());
    QCOMPARE(watch.lastSnackbar(), QStringLiteral("Invalid verification code"));
    QVERIFY(watch.closes.isEmpty());

    sheet.setCode(currentTotp(secret));
    brelmx::testing::runToEnd(sheet.handleDisable());
    QCOMPARE(watch.lastSnackbar(), QStringLiteral("2FA disabled successfully"));
    QCOMPARE(watch.closes.last().at(0), QVariant(true));
    QVERIFY(!rig.security.status()->totpEnabled);

    brelmx::DisableTwoFactorSheetController other(rig.security);
    Watch otherWatch(other);
    // Cancelling reports false, so the caller can tell it from a completed disabling.
    other.cancel();
    QCOMPARE(otherWatch.closes.last().at(0), QVariant(false));
  }

  void passwordChange() {
    Rig rig;
    brelmx::ChangePasswordSheetController sheet(rig.security);
    Watch watch(sheet);
    // An empty form is stopped by the local checks, which is why the request count stays at 0.
    brelmx::testing::runToEnd(sheet.handleSubmit());
    QCOMPARE(sheet.currentError(), QStringLiteral("Please enter your current password"));
    QCOMPARE(sheet.nextError(), QStringLiteral("Please enter a new password"));
    QCOMPARE(sheet.confirmationError(), QStringLiteral("Please confirm your password"));
    QCOMPARE(rig.count("/auth/change-password"), 0);

    // The new password passes the local rules, so the refusal comes from the server. It appears as
    // a snackbar, not as a field error, and the sheet stays open with its text.
    sheet.setCurrent(QStringLiteral("wrong-one"));
    sheet.setNext(QStringLiteral("Newpass12"));
    sheet.setConfirmation(QStringLiteral("Newpass12"));
    brelmx::testing::runToEnd(sheet.handleSubmit());
    QVERIFY(sheet.currentError().isEmpty() && sheet.nextError().isEmpty() && sheet.confirmationError().isEmpty());
    QCOMPARE(watch.lastSnackbar(), QStringLiteral("Current password is incorrect"));
    QVERIFY(watch.lastWasError());
    QVERIFY(watch.closes.isEmpty());
    QCOMPARE(sheet.next(), QStringLiteral("Newpass12"));

    QVERIFY(!sheet.nextShown());
    sheet.toggleShown(QStringLiteral("next"));
    QVERIFY(sheet.nextShown() && !sheet.currentShown() && !sheet.confirmationShown());

    // Only the current password is entered again; the other two fields still hold their values
    // from the refused attempt.
    sheet.setCurrent(QStringLiteral("demo-password"));
    brelmx::testing::runToEnd(sheet.handleSubmit());
    QCOMPARE(watch.lastSnackbar(), QStringLiteral("Password changed successfully"));
    QCOMPARE(watch.closes.last().at(0), QVariant(true));
    // Signing in with the new password proves that the server stored it, beyond the sheet merely
    // reporting success.
    QCOMPARE(rig.signInAs("x", "", "linux", "Newpass12").contains("data"), true);
  }

  void activeSessionsWithRevocation() {
    Rig rig;
    brelmx::ActiveSessionsSheetController sheet(rig.security);
    sheet.opened();
    QVERIFY(sheet.isLoading());
    QTRY_VERIFY(!sheet.isLoading());
    QVariantList sessions = sheet.sessions();
    QCOMPARE(sessions.size(), 2);
    QVariantMap current;
    QVariantMap phone;
    // Sorts the two entries by their flag, so the test does not depend on the order of the list.
    // Both branches are maps, so the conditional can be assigned to.
    for (const QVariant& entry : sessions) (entry.toMap().value(QStringLiteral("isCurrent")).toBool() ? current : phone) = entry.toMap();
    QCOMPARE(current.value(QStringLiteral("name")), QVariant(QStringLiteral("Windows 11")));
    QCOMPARE(current.value(QStringLiteral("icon")), QVariant(QStringLiteral("assets/icons/monitor.svg")));
    QCOMPARE(current.value(QStringLiteral("canRevoke")), QVariant(false));
    QCOMPARE(phone.value(QStringLiteral("name")), QVariant(QStringLiteral("Pixel 8")));
    QCOMPARE(phone.value(QStringLiteral("icon")), QVariant(QStringLiteral("assets/icons/smartphone.svg")));
    QCOMPARE(phone.value(QStringLiteral("canRevoke")), QVariant(true));
    QCOMPARE(phone.value(QStringLiteral("date")), QVariant(QStringLiteral("Just now")));

    // The revoked device goes from the list even when the reload after it fails.
    rig.fail("GET", "/users/me/devices");
    // The log reaches 2 with the first load and the failed reload, since a request answered with a
    // 500 is logged too. The phone must therefore have left the list without help from fresh data.
    sheet.revoke(phone.value(QStringLiteral("id")).toString());
    QTRY_VERIFY(!rig.security.isLoading());
    QCOMPARE(rig.count("/users/me/devices"), 2);
    sessions = sheet.sessions();
    QCOMPARE(sessions.size(), 1);
    QVERIFY(sessions[0].toMap().value(QStringLiteral("isCurrent")).toBool());

    // Opening again loads afresh.
    brelmx::ActiveSessionsSheetController again(rig.security);
    again.opened();
    // Waiting for the third request first ensures that the list checked below comes from a new
    // load. Its single entry shows that the server has dropped the device as well.
    QTRY_COMPARE(rig.count("/users/me/devices"), 3);
    QTRY_VERIFY(!again.isLoading());
    QCOMPARE(again.sessions().size(), 1);
  }

  void loginActivityEvents() {
    Rig rig;
    // A wrong password creates a failed event, with "Stranger" as the device name and "iOS 17"
    // leading to the phone icon.
    rig.signInAs("stranger", "Stranger", "iOS 17", "nope");
    brelmx::LoginActivitySheetController sheet(rig.security);
    sheet.opened();
    QTRY_VERIFY(!sheet.isLoading());
    const QVariantList events = sheet.events();
    QCOMPARE(events.size(), 3);
    // Events come newest first, so the attempt just made is at index 0 and a successful sign-in
    // follows.
    const QVariantMap failed = events[0].toMap();
    QCOMPARE(failed.value(QStringLiteral("title")), QVariant(QStringLiteral("Failed to sign in")));
    QCOMPARE(failed.value(QStringLiteral("success")), QVariant(false));
    QCOMPARE(failed.value(QStringLiteral("failure")), QVariant(QStringLiteral("Invalid email or password")));
    QCOMPARE(failed.value(QStringLiteral("method")), QVariant(QStringLiteral("via Password")));
    QCOMPARE(failed.value(QStringLiteral("device")), QVariant(QStringLiteral("Stranger")));
    QCOMPARE(failed.value(QStringLiteral("deviceIcon")), QVariant(QStringLiteral("assets/icons/iphone.svg")));
    const QVariantMap signedIn = events[1].toMap();
    QCOMPARE(signedIn.value(QStringLiteral("title")), QVariant(QStringLiteral("Signed in")));
    // A success carries an empty failure text, not a missing value, so the view can always read
    // the key.
    QCOMPARE(signedIn.value(QStringLiteral("failure")), QVariant(QString()));
    QCOMPARE(signedIn.value(QStringLiteral("date")), QVariant(QStringLiteral("Just now")));

    sheet.setLanguage(QStringLiteral("fa"));
    // The titles are built when events() is called, so the language switch takes effect on the
    // events already loaded, without another request.
    QCOMPARE(sheet.events()[0].toMap().value(QStringLiteral("title")), QVariant(QString::fromUtf8("ورود ناموفق بود")));
  }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after
// it, or its meta-object code would be missing at link time.
BRELM_QTEST_MAIN(SecuritySheetsDevserverTest)

#include "security_sheets_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
