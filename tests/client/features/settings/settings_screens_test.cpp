#include <QtTest>

#include "../../ui_kit/screen_rig_case.h"
#include "brelmx_qml_plugins.h"
#include "settings_hub_rig.h"

using brelmx::testing::SettingsHubRig;

class SettingsScreensTest : public brelmx::testing::ScreenRigCase<SettingsHubRig> {
  Q_OBJECT

  QString showScreen(const char* file) { return SettingsHubRig::show(*m_harness, file); }
  QString showHub() { return m_rig->showHub(*m_harness); }
  // Four pictures of what is on screen: English and Persian, dark and light.
  void takeFourShots(const QString& name) {
    for (const char* language : {"en", "fa"}) {
      for (bool dark : {true, false}) {
        setLook(language, dark);
        QVERIFY(nextFrame());
        m_harness->screenshot(QStringLiteral("%1-%2-%3").arg(name, QLatin1String(language), dark ? "dark" : "light"));
      }
    }
    setLook("en", true);
  }
  // Whether the painted text of the named label lies in the right half of the window.
  bool onTheRight(const char* name) {
    QQuickItem* found = item(name);
    return found && brelmx::testing::paintedInScene(found).center().x() > m_harness->root()->width() / 2;
  }

 private slots:
  void initTestCase() { registerFonts(); }
  void init() { startRig(); }
  void cleanup() { stopRig(); }

  // The hub shows the stored flags and the account, in both languages and both themes.
  void hubShowsTheProviders() {
    m_rig->signIn();
    m_rig->connection.setKillSwitchEnabled(true);
    QCOMPARE(showHub(), QString());
    QTRY_COMPARE(text("killSwitchRowSubtitle"), QStringLiteral("Internet blocked if VPN disconnects"));
    QTRY_COMPARE(text("profileRowSubtitle"), QStringLiteral("demo@brelm.test"));
    QTRY_COMPARE(text("autoClaimStatus"), QStringLiteral("Manual claim required"));
    QCOMPARE(text("pillHeaderTitle"), QStringLiteral("Settings"));
    QVERIFY(!onTheRight("profileRowTitle"));
    takeFourShots(QStringLiteral("settings-hub"));
    setLook("fa", true);
    QTRY_COMPARE(text("pillHeaderTitle"), QString::fromUtf8("تنظیمات"));
    QTRY_VERIFY(onTheRight("profileRowTitle"));
    QVERIFY(text("killSwitchRowTitle") != QStringLiteral("Kill Switch"));
    QTRY_COMPARE(text("killSwitchRowSubtitle"),
                 QString::fromUtf8("اگر VPN قطع شود، اینترنت مسدود می‌شود"));
    setLook("en", true);
  }

  // A kill switch the service keeps for the next connect shows as pending; a refusal leaves it off.
  void killSwitchRowShowsTheServicesAnswer() {
    QCOMPARE(showHub(), QString());
    m_rig->host->answers.insert(QStringLiteral("setKillSwitch"),
                                QVariantMap{{"pending", true}, {"reason", "no server known yet"}});
    QVERIFY(click(item("killSwitchRowSwitch")));
    QTRY_COMPARE(text("killSwitchRowSubtitle"), QStringLiteral("on, applied at the next connect"));
    QTRY_COMPARE(shownSnackbar(), QStringLiteral("on, applied at the next connect"));
    QVERIFY(m_rig->connection.killSwitchEnabled());
    m_harness->screenshot(QStringLiteral("settings-hub-kill-switch-pending-en"));

    m_rig->host->answers.insert(QStringLiteral("setKillSwitch"), false);
    QVERIFY(click(item("killSwitchRowSwitch")));
    QTRY_COMPARE(shownSnackbar(), QStringLiteral("Failed to set Kill Switch: the host answered false"));
    QVERIFY(m_rig->connection.killSwitchEnabled());
    QVERIFY(m_rig->hub.killSwitch());
  }

  // The theme sheet marks the current mode and a tap changes it; the auto-claim sheet sends the choice.
  void sheetsReachTheProviders() {
    m_rig->signIn();
    m_rig->theme.setThemeMode(brelmx::ThemeProvider::ThemeMode::dark);
    QCOMPARE(showHub(), QString());
    QTRY_COMPARE(text("themeRowSubtitle"), QStringLiteral("Dark"));
    tap("themeRow");
    QTRY_VERIFY(item("themeChoice2"));
    QVERIFY(item("themeChoice2")->property("selected").toBool());
    QVERIFY(!item("themeChoice0")->property("selected").toBool());
    m_harness->screenshot(QStringLiteral("settings-theme-sheet-en"));
    tap("themeChoice1");
    QTRY_COMPARE(int(m_rig->theme.themeMode()), int(brelmx::ThemeProvider::ThemeMode::light));
    QTRY_VERIFY(!item("themeSheet"));
    QTRY_COMPARE(text("themeRowSubtitle"), QStringLiteral("Light"));

    QTRY_VERIFY(showing("autoClaimChip"));
    tap("autoClaimChip");
    QTRY_VERIFY(item("autoClaimChoice1"));
    tap("autoClaimChoice1");
    QTRY_COMPARE(text("autoClaimStatus"), QStringLiteral("Claim to wallet"));
    QTRY_COMPARE(shownSnackbar(), QStringLiteral("Auto-claim to wallet enabled"));
    QCOMPARE(m_rig->stack.bodies("/user/settings").size(), size_t(1));

    tap("autoClaimInfo");
    QTRY_VERIFY(item("autoClaimGotIt"));
    m_harness->screenshot(QStringLiteral("settings-auto-claim-info-en"));
    tap("autoClaimGotIt");
    QTRY_VERIFY(!item("autoClaimInfoSheet"));
  }

  // Sign-out asks first; confirmed, the login page is the only route.
  void signOutAsksFirst() {
    m_rig->signIn();
    m_rig->navigator.pushNamedAndClear(QStringLiteral("/home"));
    QCOMPARE(showHub(), QString());
    tap("pillHeaderTrailing");
    QTRY_VERIFY(settledSheet("glassConfirmDialog"));
    m_harness->screenshot(QStringLiteral("settings-sign-out-en"));
    tap("confirmConfirm");
    QTRY_COMPARE(m_rig->navigator.routes(), QStringList{QStringLiteral("/login")});
    QVERIFY(!m_rig->auth.isAuthenticated());
  }

  // A legal document and the licence list, in both languages and themes.
  void legalDocumentAndLicences() {
    QCOMPARE(showScreen("PrivacyPolicyScreen.qml"), QString());
    QTRY_COMPARE(text("legalIntroTitle"), QStringLiteral("Privacy Policy"));
    QCOMPARE(text("legalSection13Title"), QStringLiteral("14. CONTACT US"));
    QVERIFY(text("legalSection1Body").startsWith(QStringLiteral("We operate a strict no-logs VPN service.")));
    takeFourShots(QStringLiteral("legal-privacy"));
    setLook("fa", false);
    QTRY_COMPARE(text("legalSection0Title"), QString::fromUtf8("۱. مقدمه"));
    QVERIFY(text("legalSection0Body").startsWith(QStringLiteral("This Privacy Policy explains")));
    setLook("en", true);
    destroyHarness();
    createHarness();

    QCOMPARE(showScreen("ThirdPartyLicensesScreen.qml"), QString());
    QTRY_COMPARE(text("licenseCategory0Heading"), QStringLiteral("CORE FRAMEWORK"));
    QCOMPARE(text("license_0_0Name"), QStringLiteral("Qt"));
    QCOMPARE(text("license_0_0License"), QStringLiteral("LGPL-3.0-only"));
    QVERIFY(text("license_0_0Version").startsWith(QStringLiteral("v6.")));
    takeFourShots(QStringLiteral("legal-licences"));
  }
};

QTEST_MAIN(SettingsScreensTest)
#include "settings_screens_test.moc"
