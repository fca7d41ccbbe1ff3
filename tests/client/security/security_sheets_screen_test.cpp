/*
 * Drives the security sheets in a QML window whose provider talks to a devserver process, and
 * checks both what is drawn and what the provider holds afterwards. Before a test, init() starts
 * the rig and hands its sheets object to the view; the test then opens one sheet by name through
 * the host page. Taps and typing find their targets by object name. A closed sheet leaves its
 * outcome in the host's lastResult, so that is read after the sheet's item is gone.
 */
#include <QtTest>

#include "../ui_kit/screen_rig_case.h"
#include "demo_totp.h"
#include "presentation/screens/account/security_sheets/security_sheets.h"
#include "qr_test_media.h"
#include "signed_in_security.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

namespace {

// The base is built first and signs in from its constructor, so the sheets get a provider whose
// account tokens have already been handed to the repository. On teardown the sheets go before the
// provider they refer to.
struct Rig : brelmx::testing::SignedInSecurity {
  brelmx::SecuritySheets sheets{security};
};

}  // namespace

// The security sheets in a real window over the real devserver: taps and typing go through
// the view; the QR code on screen is read back by a barcode reader.
class SecuritySheetsScreenTest : public brelmx::testing::ScreenRigCase<Rig> {
  Q_OBJECT

  // Invalid when there is no such item.
  QVariant propertyOf(const char* name, const char* property) {
    // A missing item turns into an empty string or 0 in the caller's comparison, which fails there
    // instead of dereferencing null.
    QQuickItem* found = item(name);
    return found ? found->property(property) : QVariant();
  }
  void open(const char* sheet) {
    // show() answers with a text that has to be empty, so a loading error appears in the failure
    // message.
    QCOMPARE(m_harness->show(brelmx::testing::uiKitFixture("../security/SecuritySheetHost.qml")), QString());
    QVERIFY(call("open", QString::fromLatin1(sheet)).isValid());
  }
  QVariant lastResult() { return m_harness->root()->property("lastResult"); }
  // What a barcode reader finds in the window as it is drawn now.
  QString decodeQr(const QString& name) { return brelmx::testing::zbarTexts(m_harness->screenshot(name)).value(0); }

  // Every visible item of the window, delegates included.
  QList<QQuickItem*> visibleItems() {
    QList<QQuickItem*> found;
    // A std::function, because the lambda calls itself by name.
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* from) {
      // In Qt Quick an item under a hidden parent is not visible either, so the whole branch can
      // be skipped.
      if (!from->isVisible()) return;
      found.append(from);
      for (QQuickItem* child : from->childItems()) walk(child);
    };
    walk(m_harness->root());
    return found;
  }
  int findAll(const char* name) {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise; items with the name that are hidden do
    // not count.
    for (QQuickItem* found : visibleItems()) n += found->objectName() == QLatin1String(name);
    return n;
  }

 private slots:
  void initTestCase() { registerFonts(); }
  void init() {
    startRig();
    // Initial properties are applied while the root object is created, so they have to be set
    // before open() calls show().
    m_harness->view().setInitialProperties({{QStringLiteral("sheets"), QVariant::fromValue(&m_rig->sheets)}});
  }
  void cleanup() { stopRig(); }

  void twoFactorSetUpFromTheQrCodeToTheSavedCodes() {
    open("TwoFactorSetupSheet");
    // This step needs an answer from the devserver, so it gets ten seconds instead of the five
    // QTRY_VERIFY allows by default.
    QTRY_VERIFY_WITH_TIMEOUT(showing("twoFactorQrStep"), 10000);
    QVERIFY(settledSheet("twoFactorSetupSheet"));
    const QString uri = m_rig->security.totpSetup()->otpauthUrl;
    QVERIFY(uri.startsWith(QLatin1String("otpauth://totp/")));
    // Compares the provider's text with what the barcode reader finds in the pixels, so a code
    // that is drawn but unreadable fails too.
    QCOMPARE(decodeQr(QStringLiteral("two-factor-qr-en")), uri);

    tap("twoFactorContinue");
    QTRY_VERIFY(showing("twoFactorCodeStep"));
    // The field keeps digits only: the letter in 12a34 is dropped and 1234 stays.
    type("twoFactorCodeInput", QStringLiteral("12a34"));
    QTRY_COMPARE(propertyOf("twoFactorCodeInput", "text").toString(), QStringLiteral("1234"));
    QVERIFY(item("twoFactorCodeInput"));
    // Emptied first, or the real code would be typed next to the 1234 still in the field.
    item("twoFactorCodeInput")->setProperty("text", QString());
    // Computed right before typing, because a time-based code is valid only for a short while.
    type("twoFactorCodeInput", brelmx::testing::currentTotp(m_rig->security.totpSetup()->secret));
    QTRY_VERIFY_WITH_TIMEOUT(showing("twoFactorCodesStep"), 10000);
    QCOMPARE(findAll("twoFactorRecoveryCode"), 8);
    m_harness->screenshot(QStringLiteral("two-factor-codes-en"));

    // Confirming that the codes are saved closes the sheet with true; by then two-factor is on and
    // the provider no longer holds the recovery codes.
    tap("twoFactorSavedCodes");
    QTRY_VERIFY(!item("twoFactorSetupSheet"));
    QCOMPARE(lastResult(), QVariant(true));
    QVERIFY(m_rig->security.status()->totpEnabled);
    QVERIFY(!m_rig->security.recoveryCodes());
  }

  // The close button before the codes: false, and the secret leaves with the sheet.
  void closingTheSetUpEarly() {
    open("TwoFactorSetupSheet");
    // At the QR step the provider already holds the setup, so the last check shows that closing
    // dropped it, not that it had yet to arrive.
    QTRY_VERIFY_WITH_TIMEOUT(showing("twoFactorQrStep"), 10000);
    tap("securitySheetClose");
    QTRY_VERIFY(!item("twoFactorSetupSheet"));
    QCOMPARE(lastResult(), QVariant(false));
    QVERIFY(!m_rig->security.totpSetup());
  }

  void disablingWithACode() {
    // Two-factor is switched on through the provider, without the setup sheet, so this test
    // depends on the disabling sheet alone.
    QVERIFY(brelmx::testing::runToEnd(m_rig->security.setupTOTP()));
    // Copied out before enabling, since the code typed into the sheet later is computed from the
    // same secret.
    const QString secret = m_rig->security.totpSetup()->secret;
    QVERIFY(brelmx::testing::runToEnd(m_rig->security.enableTOTP(brelmx::testing::currentTotp(secret))));
    open("DisableTwoFactorSheet");
    QVERIFY(settledSheet("disableTwoFactorSheet"));
    type("disableTwoFactorCode", brelmx::testing::currentTotp(secret));
    m_harness->screenshot(QStringLiteral("two-factor-disable-en"));
    tap("disableTwoFactorButton");
    QTRY_VERIFY_WITH_TIMEOUT(!item("disableTwoFactorSheet"), 10000);
    QCOMPARE(lastResult(), QVariant(true));
    QTRY_COMPARE(shownSnackbar(), QStringLiteral("2FA disabled successfully"));
    QVERIFY(!m_rig->security.status()->totpEnabled);
  }

  void passwordChangeShowsItsChecksThenCloses() {
    open("ChangePasswordSheet");
    QVERIFY(settledSheet("changePasswordSheet"));
    // Submitted with all three fields empty. Once the new password's error shows, the other two
    // are read without waiting, as the same tap raises them.
    tap("changePasswordSubmit");
    QTRY_VERIFY(showing("changePasswordNextError"));
    QCOMPARE(propertyOf("changePasswordCurrentError", "text").toString(),
             QStringLiteral("Please enter your current password"));
    QCOMPARE(propertyOf("changePasswordConfirmationError", "text").toString(),
             QStringLiteral("Please confirm your password"));
    m_harness->screenshot(QStringLiteral("change-password-errors-en"));

    // The password the rig signed in with, by the default argument of signInAs().
    type("changePasswordCurrentInput", QStringLiteral("demo-password"));
    type("changePasswordNextInput", QStringLiteral("Newpass12"));
    type("changePasswordConfirmationInput", QStringLiteral("Newpass12"));
    // 2 is TextInput.Password among Qt Quick's echo modes, so the typed text is masked.
    QCOMPARE(propertyOf("changePasswordNextInput", "echoMode").toInt(), 2);
    tap("changePasswordSubmit");
    QTRY_VERIFY_WITH_TIMEOUT(!item("changePasswordSheet"), 10000);
    QCOMPARE(lastResult(), QVariant(true));
    QTRY_COMPARE(shownSnackbar(), QStringLiteral("Password changed successfully"));
  }

  // A revoked device leaves the list on screen; this one has a badge and no revoke button.
  void sessionsWithRevocation() {
    open("ActiveSessionsSheet");
    // The two entries come from the rig's two sign-ins, "phone-1" and "this-pc".
    QTRY_VERIFY_WITH_TIMEOUT(findAll("sessionName") == 2, 10000);
    QVERIFY(contentDragResizesThenScrolls("activeSessionsSheet", "securitySheetBody"));
    m_harness->screenshot(QStringLiteral("active-sessions-en"));
    QQuickItem* phone = nullptr;
    for (QQuickItem* tile : visibleItems()) {
      // The other device's tile has the badge item too, only hidden, so a tile is picked by a
      // badge that exists but does not show. The "session_" prefix keeps out the tile's ancestors,
      // under which the search would also find a badge.
      QQuickItem* badge = findInTree(tile, "sessionCurrentBadge");
      if (tile->objectName().startsWith(QLatin1String("session_")) && badge && !badge->isVisible()) phone = tile;
    }
    QVERIFY(phone);
    QQuickItem* revoke = findInTree(phone, "sessionRevoke");
    QVERIFY(revoke && revoke->isVisible());
    QVERIFY(click(revoke));
    QTRY_VERIFY_WITH_TIMEOUT(findAll("sessionName") == 1, 10000);
    // The entry left is this device, and its revoke button must not be visible.
    QCOMPARE(findAll("sessionRevoke"), 0);
  }

  void signInEventsInPersian() {
    // Set before opening, so the sheet is laid out in Persian from the start.
    l10n()->setProperty("language", QStringLiteral("fa"));
    open("LoginActivitySheet");
    QTRY_VERIFY_WITH_TIMEOUT(showing("loginEvent1"), 10000);
    QVERIFY(contentDragResizesThenScrolls("loginActivitySheet", "securitySheetBody"));
    QCOMPARE(propertyOf("securitySheetTitle", "text").toString(), QString::fromUtf8("فعالیت ورود"));
    QQuickItem* first = findInTree(item("loginEvent0"), "loginEventTitle");
    QVERIFY(first);
    QCOMPARE(first->property("text").toString(), QString::fromUtf8("وارد شدید"));
    QQuickItem* title = item("securitySheetTitle");
    // In a right-to-left layout the title sits at the right, so its right edge has to fall in the
    // right half of the window.
    QVERIFY(title && title->mapToScene(QPointF(title->width(), 0)).x() > m_harness->root()->width() / 2);
    m_harness->screenshot(QStringLiteral("login-activity-fa"));
    l10n()->setProperty("language", QStringLiteral("en"));
  }

};

BRELM_QTEST_MAIN(SecuritySheetsScreenTest)

#include "security_sheets_screen_test.moc"

}  // namespace BRELM_TEST_FILE
