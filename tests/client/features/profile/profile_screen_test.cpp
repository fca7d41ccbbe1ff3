#include <QtTest>

#include "../../ui_kit/screen_rig_case.h"
#include "brelmx_qml_plugins.h"
#include "features/profile/screens/profile_screen_controller.h"
#include "profile_devserver.h"

namespace {

const QUrl kScreen(QStringLiteral("qrc:/qt/qml/BrelmX/Profile/ProfileScreen.qml"));

// The screen over the real provider against a devserver of its own, signed in as the demo
// account whose profile was filled in through the provider; the outside actions are recorded.
struct ProfileScreenRig {
  ProfileScreenRig() {
    // The devserver dates its demo data by the wall clock: the screen's clock reads the same.
    dev.clock.advance(std::chrono::milliseconds(dev.clock.now().msecsTo(QDateTime::currentDateTimeUtc())));
    dev.signIn();
    brelmx::ProfileUpdate fill;
    fill.firstName = QStringLiteral("Dana");
    fill.lastName = QStringLiteral("Brelm");
    fill.phone = QStringLiteral("+49 1701234567");
    fill.telegramUsername = QStringLiteral("dana_brelm");
    fill.country = QStringLiteral("DE");
    fill.city = QStringLiteral("Berlin");
    fill.postalCode = QStringLiteral("10115");
    account = brelmx::testing::finish(dev.provider.updateProfile(fill));
    // Member for a little over a year.
    account->createdAt = dev.clock.now().addDays(-400);
  }
  brelmx::testing::ProfileDevserver dev;
  std::optional<brelmx::User> account;
  QStringList calls;
  brelmx::ProfileScreenController controller{
      dev.provider, dev.clock,
      brelmx::ProfileScreenController::Actions{[this] { return account; },
                                               [this] { calls << QStringLiteral("refreshUser"); },
                                               [this] { calls << QStringLiteral("loadPlanBandwidth"); },
                                               [this] { calls << QStringLiteral("loadSecurityStatus"); },
                                               [this](const QString& route) { calls << QStringLiteral("push ") + route; },
                                               [this] { calls << QStringLiteral("back"); },
                                               [this] { calls << QStringLiteral("logout"); }},
      0};
};

}  // namespace

class ProfileScreenTest : public brelmx::testing::ScreenRigCase<ProfileScreenRig> {
  Q_OBJECT

  void showScreen() {
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&m_rig->controller)}});
    QCOMPARE(m_harness->show(kScreen, QSize(420, 900)), QString());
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
    for (const char* language : {"en", "fa"}) {
      l10n()->setProperty("language", QString::fromLatin1(language));
      for (const bool dark : {true, false}) {
        brand()->setProperty("dark", dark);
        QVERIFY(nextFrame());
        m_harness->screenshot(QStringLiteral("profile-tab-%1-%2").arg(QLatin1String(language),
                                                                      QLatin1String(dark ? "dark" : "light")));
      }
    }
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
    QVERIFY2(item("profileDeviceSlotsBadge")->property("label").toString().startsWith(QLatin1String("1 / ")), qPrintable(item("profileDeviceSlotsBadge")->property("label").toString()));
    QVERIFY(!showing("profileDeviceLimit"));
    for (const char* language : {"en", "fa"}) {
      l10n()->setProperty("language", QString::fromLatin1(language));
      for (const bool dark : {true, false}) {
        brand()->setProperty("dark", dark);
        QVERIFY(nextFrame());
        m_harness->screenshot(QStringLiteral("profile-devices-%1-%2").arg(QLatin1String(language),
                                                                          QLatin1String(dark ? "dark" : "light")));
      }
    }
    QVERIFY(item("profileDeviceSlotsBadge")->property("label").toString().startsWith(QStringLiteral("۱ / ")));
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
    QSignalSpy deleteAsked(&m_rig->controller, &brelmx::ProfileScreenController::deleteAccountRequested);
    m_rig->controller.accountRowTapped(QStringLiteral("deleteAccount"));
    QCOMPARE(deleteAsked.size(), 1);
    tap("profileBack");
    QTRY_VERIFY(m_rig->calls.contains(QStringLiteral("back")));
  }
};

QTEST_MAIN(ProfileScreenTest)
#include "profile_screen_test.moc"
