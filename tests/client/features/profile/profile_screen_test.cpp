#include <QtTest>

#include "../../ui_kit/screen_rig_case.h"
#include "profile_screen_rig.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

namespace {

const QUrl kScreen(QStringLiteral("qrc:/qt/qml/BrelmX/Profile/ProfileScreen.qml"));
const QUrl kStatisticsScreen(QStringLiteral("qrc:/qt/qml/BrelmX/Profile/StatisticsScreen.qml"));

}  // namespace

using brelmx::testing::ProfileScreenRig;

class ProfileScreenTest : public brelmx::testing::ScreenRigCase<ProfileScreenRig> {
  Q_OBJECT

  // Screenshots named `prefix`-language-theme, in English and Persian, dark and light; the
  // language is left at Persian.
  bool screenshotsInEnglishAndPersian(const char* prefix) {
    for (const char* language : {"en", "fa"}) {
      l10n()->setProperty("language", QString::fromLatin1(language));
      for (const bool dark : {true, false}) {
        brand()->setProperty("dark", dark);
        if (!nextFrame()) return false;
        m_harness->screenshot(QStringLiteral("%1-%2-%3").arg(QLatin1String(prefix), QLatin1String(language),
                                                             QLatin1String(dark ? "dark" : "light")));
      }
    }
    return true;
  }

  // A screen as the window holds it: under the sheet and snackbar host.
  bool showInFrame(const QUrl& screen, QObject* controller, QSize size) {
    m_harness->view().setInitialProperties(
        {{QStringLiteral("screen"), screen},
         {QStringLiteral("screenProperties"), QVariantMap{{QStringLiteral("controller"), QVariant::fromValue(controller)}}}});
    return m_harness->show(QUrl::fromLocalFile(QStringLiteral(BRELMX_SETTINGS_TEST_DIR "/ScreenFrame.qml")), size).isEmpty();
  }
  // The whole statistics page in one window.
  void showStatistics() { QVERIFY(showInFrame(kStatisticsScreen, &m_rig->statistics, QSize(420, 1620))); }

  void showScreen() {
    QVERIFY(showInFrame(kScreen, &m_rig->controller, QSize(420, 900)));
    QTRY_VERIFY(!m_rig->dev.provider.devices().empty());
    QVERIFY(nextFrame());
  }

 private slots:
  void initTestCase() { registerFonts(); }
  void init() { startRig(); }
  void cleanup() { stopRig(); }

  // The Profile tab in English and Persian, dark and light, with what it must show.
  void profileTabInEnglishAndPersian() {
    showScreen();
    QCOMPARE(text("profileTitle"), QStringLiteral("Profile"));
    QCOMPARE(text("profileDisplayLine"), QStringLiteral("Dana Brelm"));
    QCOMPARE(text("profileTenure"), QStringLiteral("1 yr"));
    QVERIFY(showing("profileHeaderAction"));
    QVERIFY(screenshotsInEnglishAndPersian("profile-tab"));
    QCOMPARE(text("profileTenure"), QStringLiteral("۱ سال"));
    l10n()->setProperty("language", QStringLiteral("en"));
  }

  // The Devices tab: the slot card, the active connection and the current device marked
  // without a remove button, in English and Persian, dark and light.
  void devicesTabInEnglishAndPersian() {
    showScreen();
    tap("profileTab2");
    QTRY_COMPARE(text("profileTitle"), QStringLiteral("Devices"));
    QTRY_VERIFY(showing("profileConnection0"));
    QTRY_VERIFY(showing("profileDevice0"));
    QVERIFY(showing("profileDeviceSlots"));
    QVERIFY(showing("profileDeviceCurrent0"));
    QVERIFY(!showing("profileDeviceRemove0"));
    QVERIFY(text("profileConnectionDetail0").startsWith(QStringLiteral("WIREGUARD • ")));
    // One device of the demo plan's allowance: no limit line.
    QVERIFY2(item("profileDeviceSlotsBadge")->property("text").toString().startsWith(QLatin1String("1 / ")), qPrintable(item("profileDeviceSlotsBadge")->property("text").toString()));
    QVERIFY(!showing("profileDeviceLimit"));
    QVERIFY(screenshotsInEnglishAndPersian("profile-devices"));
    QVERIFY(item("profileDeviceSlotsBadge")->property("text").toString().startsWith(QStringLiteral("۱ / ")));
    l10n()->setProperty("language", QStringLiteral("en"));
  }

  // The tab bar switches tabs, each with its header action and its load; the QR action opens
  // the scanner and the account card's sign-out asks first.
  void tabBarAndHeaderActions() {
    showScreen();
    m_rig->calls.clear();
    tap("profileTab2");
    QTRY_COMPARE(text("profileTitle"), QStringLiteral("Devices"));
    QCOMPARE(m_rig->controller.headerAction(), QStringLiteral("qrScan"));
    QVERIFY(click(item("profileHeaderAction")));
    QTRY_VERIFY(m_rig->calls.contains(QStringLiteral("push /qr-scanner")));
    tap("profileTab3");
    QTRY_COMPARE(text("profileTitle"), QStringLiteral("Security"));
    QVERIFY(m_rig->calls.contains(QStringLiteral("loadSecurityStatus")));
    QVERIFY(!showing("profileHeaderAction"));
    tap("profileTab0");
    QTRY_COMPARE(text("profileTitle"), QStringLiteral("Profile"));
    // The Profile tab's deletion is the Security tab's flow: it asks first.
    QSignalSpy deleteAsked(m_rig->controller.securityTab(), &brelmx::ProfileSecurityTab::deleteAccountConfirmRequested);
    m_rig->controller.accountRowTapped(QStringLiteral("deleteAccount"));
    QCOMPARE(deleteAsked.size(), 1);
    QTRY_VERIFY(find("glassConfirmDialog"));
    tap("confirmCancel");
    QTRY_VERIFY(!find("glassConfirmDialog"));
    tap("profileBack");
    QTRY_VERIFY(m_rig->calls.contains(QStringLiteral("back")));
  }

  // Scrolled so that the contact rows lie beneath the header: Back and the title take their taps,
  // and no row beneath opens its sheet; the same for the tab bar's edge over the rows.
  void headerAndTabBarTapsStayThere() {
    showScreen();
    m_rig->calls.clear();
    QQuickItem* scroller = item("profileScroller");
    const auto bringUnder = [&](const char* card, qreal y) {
      const qreal shift = item(card)->mapToItem(scroller, QPointF(0, 0)).y() - y;
      scroller->setProperty("contentY", scroller->property("contentY").toReal() + shift);
    };
    bringUnder("profileContactCard", 20);
    QVERIFY(nextFrame());
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, brelmx::testing::centre(item("profileTitle")));
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, brelmx::testing::centre(item("profileBack")));
    QTRY_VERIFY(m_rig->calls.contains(QStringLiteral("back")));
    QTest::qWait(300);
    QVERIFY(!find("profileEditSheet"));
    QQuickItem* bar = item("profileTabBar");
    bringUnder("profileLocationCard", bar->mapToItem(scroller, QPointF(0, 0)).y() - 10);
    QVERIFY(nextFrame());
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, bar->mapToScene(QPointF(3, bar->height() / 2)).toPoint());
    QTest::qWait(300);
    QVERIFY(!find("profileEditSheet"));
    QVERIFY(!find("profileCountryPicker"));
  }

  // The Current plan tab: a paid plan with its days and allowances, a free plan with its VPN
  // time, and no plan at all.
  void planTabInEnglishAndPersian() {
    showScreen();
    QVERIFY(m_rig->account->subscription);
    m_rig->account->subscription->planName = QStringLiteral("premium_monthly");
    m_rig->account->subscription->maxDevices = 5;
    m_rig->account->subscription->expiresAt = m_rig->dev.clock.now().addDays(20).addSecs(60);
    m_rig->account->subscription->duration = 30;
    tap("profileTab1");
    QTRY_COMPARE(text("profileTitle"), QStringLiteral("Current Plan"));
    QTRY_VERIFY(showing("profileBandwidth"));
    QCOMPARE(text("profilePlanTitle"), QStringLiteral("Premium (Monthly)"));
    QCOMPARE(text("profilePlanDays"), QStringLiteral("20 days remaining"));
    QVERIFY(!showing("profileVpnTime"));
    QVERIFY(screenshotsInEnglishAndPersian("profile-plan"));
    l10n()->setProperty("language", QStringLiteral("en"));
    brand()->setProperty("dark", true);

    // "ad_supported" is a free plan, its status line too.
    m_rig->account->subscription->planName = QStringLiteral("ad_supported");
    emit m_rig->controller.changed();
    QTRY_VERIFY(showing("profileVpnTime"));
    QCOMPARE(text("profilePlanStatus"), QStringLiteral("Ad-supported member"));
    QVERIFY(!showing("profilePlanDays"));
    tap("profileWatchAd");
    QTRY_VERIFY(item("feedbackHost")->findChild<QQuickItem*>(QStringLiteral("glassSnackBar")));
    m_harness->screenshot(QStringLiteral("profile-plan-free-en-dark"));

    m_rig->account->subscription.reset();
    emit m_rig->controller.changed();
    QTRY_VERIFY(showing("profileNoPlan"));
    m_harness->screenshot(QStringLiteral("profile-plan-none-en-dark"));
  }

  // The Preferences card opens the communication-language selector; a choice closes it with
  // its message.
  void communicationLanguageSelector() {
    showScreen();
    QTRY_VERIFY(showing("profilePreferencesCard"));
    m_rig->controller.preferenceRowTapped(QStringLiteral("communicationLanguage"));
    QTRY_VERIFY(settledSheet("profileLanguageSheet"));
    QVERIFY(item("profileLanguage_tr"));
    m_harness->screenshot(QStringLiteral("profile-language-sheet-en"));
    tap("profileLanguage_fa");
    QTRY_VERIFY(!find("profileLanguageSheet"));
    QCOMPARE(m_rig->languages.communicationCode(), QStringLiteral("fa"));
    QTRY_VERIFY(m_rig->calls.contains(QStringLiteral("refreshUser")));
  }

  // The Security tab: the status, the sheets it opens, a passkey added from its sheet, in
  // English and Persian, dark and light.
  void securityTabInEnglishAndPersian() {
    showScreen();
    tap("profileTab3");
    QTRY_COMPARE(text("profileTitle"), QStringLiteral("Security"));
    QTRY_VERIFY(showing("profileNoPasskeys"));
    QTRY_COMPARE(text("profileSecurityScore"), QStringLiteral("Score: 30%"));

    tap("profilePasskeyAdd");
    QTRY_VERIFY(settledSheet("profilePasskeySheet"));
    tap("profilePasskeyContinue");
    QVERIFY(find("profilePasskeySheet"));
    type("profilePasskeyName", QStringLiteral("Work laptop"));
    tap("profilePasskeyContinue");
    QTRY_VERIFY(!find("profilePasskeySheet"));
    QTRY_VERIFY_WITH_TIMEOUT(showing("profilePasskey0"), 10000);
    QTRY_COMPARE(text("profileSecurityScore"), QStringLiteral("Score: 60%"));

    QVERIFY(screenshotsInEnglishAndPersian("profile-security"));
    l10n()->setProperty("language", QStringLiteral("en"));
    m_rig->controller.securityTab()->accountRowTapped(QStringLiteral("ChangePasswordSheet"));
    QTRY_VERIFY(settledSheet("changePasswordSheet"));
  }

  // Statistics, disconnected: the real location found through the devserver's geo answer, its
  // tiles drawn; then connected to a server, its location and the live figures.
  void statisticsInEnglishAndPersian() {
    showStatistics();
    QTRY_COMPARE(text("statisticsCountry"), QStringLiteral("Germany"));
    QCOMPARE(text("statisticsIp"), QStringLiteral("203.0.113.7"));
    QTRY_VERIFY(item("statisticsMap")->property("loadedTiles").toInt() > 0);
    QVERIFY(showing("statisticsMarker"));
    QCOMPARE(text("statisticsSecurityTitle"), QStringLiteral("Connection Not Secure"));
    QVERIFY(screenshotsInEnglishAndPersian("statistics-disconnected"));
    l10n()->setProperty("language", QStringLiteral("en"));

    m_rig->connectToAshburn();
    QTRY_COMPARE(text("statisticsCountry"), QStringLiteral("United States"));
    QCOMPARE(text("statisticsIp"), QStringLiteral("198.51.100.20"));
    QCOMPARE(text("statisticsSecurityTitle"), QStringLiteral("Secure Connection"));
    m_rig->sampleTheSpeeds();
    QTRY_VERIFY(!m_rig->statistics.map().value("loading").toBool());
    QVERIFY(screenshotsInEnglishAndPersian("statistics-connected"));
    l10n()->setProperty("language", QStringLiteral("en"));
    tap("statisticsBack");
    QTRY_VERIFY(m_rig->calls.contains(QStringLiteral("back")));
  }

  // The edit sheets: the location sheet prefilled (Germany with its states) in English and
  // Persian, a failed save keeping it open with the error, a second save closing it; the profile
  // sheet from the edit pill with its dial-code picker.
  void editSheets() {
    showScreen();
    m_rig->calls.clear();
    m_rig->controller.editRowTapped(QStringLiteral("editLocation"));
    QTRY_VERIFY(settledSheet("profileEditSheet"));
    QCOMPARE(text("profileEditTitle"), QStringLiteral("Location"));
    QVERIFY(showing("profileEditState"));
    QCOMPARE(text("profileEditCityInput"), QStringLiteral("Berlin"));
    QVERIFY(screenshotsInEnglishAndPersian("profile-edit-location"));
    l10n()->setProperty("language", QStringLiteral("en"));
    brand()->setProperty("dark", true);

    m_rig->dev.script("PUT", "/users/me", 500, nlohmann::json{{"detail", "boom"}});
    tap("profileEditSave");
    QTRY_COMPARE(shownSnackbar(), QStringLiteral("An error occurred. Please try again."));
    QVERIFY(find("profileEditSheet"));
    tap("profileEditSave");
    QTRY_VERIFY(!find("profileEditSheet"));
    QVERIFY(m_rig->calls.contains(QStringLiteral("refreshUser")));

    tap("profileEdit");
    QTRY_VERIFY(settledSheet("profileEditSheet"));
    QCOMPARE(text("profileEditTitle"), QStringLiteral("Edit Profile"));
    QCOMPARE(text("profileEditPhoneInput"), QStringLiteral("1701234567"));
    m_harness->screenshot(QStringLiteral("profile-edit-profile-en-dark"));
    tap("profileEditDialCode");
    QTRY_VERIFY(settledSheet("profileCountryPicker"));
    m_harness->screenshot(QStringLiteral("profile-edit-dial-picker-en-dark"));
    tap("profilePick_FR");
    QTRY_VERIFY(!find("profileCountryPicker"));
    QTRY_COMPARE(item("profileEditSheet")->property("sheet").value<QObject*>()->property("dialCountry").toMap().value("dialCode").toString(),
                 QStringLiteral("+33"));
  }
};

BRELM_QTEST_MAIN(ProfileScreenTest)

#include "profile_screen_test.moc"

}  // namespace BRELM_TEST_FILE
