#include <QtTest>

#include "../../ui_kit/screen_rig_case.h"
#include "data/api/rest/rest_api_client.h"
#include "features/settings/screens/legal_hub_controller.h"
#include "settings_hub_rig.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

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
  static QRectF inScene(QQuickItem* shown) { return shown->mapRectToScene(QRectF(0, 0, shown->width(), shown->height())); }
  // Whether the painted text of the named label lies in the right half of the window.
  bool onTheRight(const char* name) {
    QQuickItem* found = item(name);
    return found && brelmx::testing::paintedInScene(found).center().x() > m_harness->root()->width() / 2;
  }
  // Whether the frame's pixels on the scene line y from x0 to x1 are all one colour: the bare card.
  static bool plainBetween(const QImage& frame, qreal y, qreal x0, qreal x1) {
    const QColor first = frame.pixelColor(qRound(x0), qRound(y));
    for (int x = qRound(x0); x <= qRound(x1); ++x) {
      const QColor at = frame.pixelColor(x, qRound(y));
      if (qAbs(at.red() - first.red()) + qAbs(at.green() - first.green()) + qAbs(at.blue() - first.blue()) > 6)
        return false;
    }
    return true;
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

  // A row reads from the start edge: the icon, then its texts, shown and aligned at the icon, then
  // the switch, chip or arrow at the end; a right-to-left layout mirrors it all. Between the texts
  // and the end the card is bare: nothing of another row or of the row itself shows through.
  void rowsReadFromTheStartEdge_data() {
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("besideTitle");
    QTest::newRow("navigation") << "protocolsRow" << "protocolsRowSubtitle" << "protocolsRowArrow" << "";
    QTest::newRow("account") << "profileRow" << "profileRowSubtitle" << "profileRowArrow" << "";
    QTest::newRow("switch") << "smartConnectRow" << "smartConnectRowSubtitle" << "smartConnectRowSwitch" << "";
    QTest::newRow("auto-claim") << "autoClaimRow" << "autoClaimStatus" << "autoClaimChip" << "autoClaimInfo";
  }
  void rowsReadFromTheStartEdge() {
    QFETCH(QString, row);
    QFETCH(QString, subtitle);
    QFETCH(QString, end);
    QFETCH(QString, besideTitle);
    m_rig->signIn();
    QCOMPARE(showHub(), QString());
    QTRY_COMPARE(text("profileRowSubtitle"), QStringLiteral("demo@brelm.test"));
    QTRY_VERIFY(!text("autoClaimStatus").isEmpty());
    for (const char* language : {"en", "fa"}) {
      const bool rtl = QLatin1String(language) == QLatin1String("fa");
      setLook(language, true);
      reveal(item(qPrintable(row)));
      QVERIFY(nextFrame());
      QCOMPARE(onTheRight("accountHeader"), rtl);
      QQuickItem* title = item(qPrintable(row + QLatin1String("Title")));
      QQuickItem* second = item(qPrintable(subtitle));
      QVERIFY(title && second);
      const QRectF icon = inScene(item(qPrintable(row + QLatin1String("Icon"))));
      const QRectF trailing = inScene(item(qPrintable(end)));
      QList<QRectF> texts;
      for (QQuickItem* label : {title, second}) {
        QVERIFY2(label->isVisible() && label->width() > 0, qPrintable(label->objectName()));
        texts.append(brelmx::testing::paintedInScene(label));
        QVERIFY2(texts.last().width() > 0, qPrintable(label->objectName()));
      }
      // What each line of the row shows before its end.
      QList<QRectF> lines = texts;
      if (!besideTitle.isEmpty()) lines[0] |= inScene(item(qPrintable(besideTitle)));
      const QRectF block = lines[0] | lines[1];
      const QString where = QStringLiteral("%1 in %2: icon %3-%4, texts %5-%6, end %7-%8")
                          .arg(row, QLatin1String(language))
                          .arg(icon.left()).arg(icon.right()).arg(block.left()).arg(block.right())
                          .arg(trailing.left()).arg(trailing.right());
      if (rtl) {
        QVERIFY2(trailing.right() < block.left() && block.right() < icon.left(), qPrintable(where));
        QVERIFY2(qAbs(texts[0].right() - texts[1].right()) < 1, qPrintable(where));
      } else {
        QVERIFY2(icon.right() < block.left() && block.right() < trailing.left(), qPrintable(where));
        QVERIFY2(qAbs(texts[0].left() - texts[1].left()) < 1, qPrintable(where));
      }
      const QImage frame = m_harness->view().grabWindow();
      for (const QRectF& line : lines) {
        const qreal from = rtl ? trailing.right() + 4 : line.right() + 4;
        const qreal to = rtl ? line.left() - 4 : trailing.left() - 4;
        QVERIFY2(plainBetween(frame, line.center().y(), from, to), qPrintable(where));
      }
    }
    setLook("en", true);
  }

  // A kill switch the service switched shows as on; a refusal then leaves it as it was.
  void killSwitchRowShowsTheServicesAnswer() {
    QCOMPARE(showHub(), QString());
    m_rig->host->answers.insert(QStringLiteral("setKillSwitch"), true);
    QVERIFY(click(item("killSwitchRowSwitch")));
    QTRY_COMPARE(text("killSwitchRowSubtitle"), QStringLiteral("Internet blocked if VPN disconnects"));
    QTRY_COMPARE(shownSnackbar(), QStringLiteral("Kill Switch enabled - Internet will be blocked if VPN disconnects"));
    QVERIFY(m_rig->connection.killSwitchEnabled());
    m_harness->screenshot(QStringLiteral("settings-hub-kill-switch-on-en"));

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
  // The legal hub stands over the support area's own bar: its tabs and labels, its glass in
  // either theme, help to the support hub and debug to the support form of the debug-log sheet.
  void legalHubTakesTheSupportBar() {
    brelmx::LegalHubController legal(m_rig->navigator, brelmx::LegalHubController::systemHost());
    m_rig->navigator.pushNamed(QStringLiteral("/legal"));
    QCOMPARE(SettingsHubRig::show(*m_harness, "LegalRegulatoryScreen.qml",
                                  {{QStringLiteral("controller"), QVariant::fromValue(&legal)}}),
             QString());
    QTRY_VERIFY(showing("supportNavTabs"));
    QCOMPARE(text("supportNavLabel_legal"), QStringLiteral("Legal"));
    QCOMPARE(text("supportNavLabel_help"), QStringLiteral("Help"));
    QCOMPARE(text("supportNavLabel_debug"), QStringLiteral("Debug"));
    QVERIFY(!showing("supportNavSearchButton"));
    takeFourShots(QStringLiteral("legal-hub"));
    // A document's title reads from the start edge, after its icon, in either direction.
    for (const char* language : {"en", "fa"}) {
      setLook(language, true);
      QTRY_VERIFY(item("legalDocument0Title")->width() > 100);
      QCOMPARE(onTheRight("legalDocument0Title"), QLatin1String(language) == QLatin1String("fa"));
    }
    // The bar's glass follows the theme: pale over the light page, dark over the dark one.
    for (bool dark : {true, false}) {
      setLook("en", dark);
      QVERIFY(nextFrame());
      QQuickItem* tabs = item("supportNavTabs");
      const QColor glass = QColor::fromRgb(pixelOf(tabs, 12, tabs->height() / 2));
      QVERIFY2(dark ? glass.lightnessF() < 0.5 : glass.lightnessF() > 0.5, qPrintable(glass.name()));
    }
    setLook("en", true);
    tap("supportNavTab_help");
    QTRY_COMPARE(m_rig->navigator.routes().last(), QStringLiteral("/support"));
    // The process-wide connection log binds to the process-wide REST client on its first use.
    brelmx::RestApiClient::setInstance(&m_rig->stack.client);
    tap("supportNavTab_debug");
    QTRY_VERIFY(showing("debugLogsReport"));
    m_harness->screenshot(QStringLiteral("legal-hub-debug-logs-en"));
  }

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
    // The intro's and the category's headings and the licence's badge start at the mirrored edge too.
    for (const char* language : {"en", "fa"}) {
      setLook(language, true);
      const bool rtl = QLatin1String(language) == QLatin1String("fa");
      QCOMPARE(onTheRight("licensesIntroTitle"), rtl);
      QCOMPARE(onTheRight("licenseCategory0Heading"), rtl);
      QCOMPARE(onTheRight("license_0_0License"), rtl);
    }
    setLook("en", true);
  }
};

BRELM_QTEST_MAIN(SettingsScreensTest)

#include "settings_screens_test.moc"

}  // namespace BRELM_TEST_FILE
