#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include "preferences_fixture.h"
#include "presentation/providers/theme_provider.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::ThemeProvider;
using Mode = brelmx::ThemeProvider::ThemeMode;

// The theme mode: its stored text form, what a stored value loads as, and the brightness
// that the UI kit is given.
class ThemeProviderTest : public QObject {
  Q_OBJECT

 private slots:
  void loadsTheStoredMode_data() {
    QTest::addColumn<QString>("stored");  // empty: absent
    QTest::addColumn<Mode>("mode");
    QTest::newRow("absent") << "" << Mode::system;
    QTest::newRow("light") << "ThemeMode.light" << Mode::light;
    QTest::newRow("dark") << "ThemeMode.dark" << Mode::dark;
    QTest::newRow("system") << "ThemeMode.system" << Mode::system;
    QTest::newRow("without the prefix") << "dark" << Mode::system;
    QTest::newRow("other case") << "ThemeMode.Dark" << Mode::system;
  }
  void loadsTheStoredMode() {
    QFETCH(QString, stored);
    QFETCH(Mode, mode);
    brelmx::testing::PreferencesFixture prefs;
    if (!stored.isEmpty()) prefs.store().setString(QStringLiteral("theme_mode"), stored);
    const ThemeProvider provider([] { return false; });
    QCOMPARE(provider.themeMode(), mode);
  }

  void brightnessInForce_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("desktopDark");
    QTest::addColumn<bool>("dark");
    QTest::newRow("system on a dark desktop") << Mode::system << true << true;
    QTest::newRow("system on a light desktop") << Mode::system << false << false;
    QTest::newRow("light on a dark desktop") << Mode::light << true << false;
    QTest::newRow("dark on a light desktop") << Mode::dark << false << true;
  }
  void brightnessInForce() {
    QFETCH(Mode, mode);
    QFETCH(bool, desktopDark);
    QFETCH(bool, dark);
    brelmx::testing::PreferencesFixture prefs;
    ThemeProvider provider([desktopDark] { return desktopDark; });
    provider.setThemeMode(mode);
    QCOMPARE(provider.dark(), dark);
  }

  void aNewModeIsStoredAndSurvivesARestart() {
    brelmx::testing::PreferencesFixture prefs;
    {
      ThemeProvider provider;
      QSignalSpy changed(&provider, &ThemeProvider::changed);
      provider.setThemeMode(Mode::light);
      QCOMPARE(changed.count(), 1);
      QCOMPARE(prefs.text(QStringLiteral("theme_mode")), QStringLiteral("ThemeMode.light"));
    }
    prefs.reopen();
    const ThemeProvider restarted;
    QCOMPARE(restarted.themeMode(), Mode::light);
  }

  void theCurrentModeIsNeitherStoredNorAnnounced() {
    brelmx::testing::PreferencesFixture prefs;
    ThemeProvider provider;
    QSignalSpy changed(&provider, &ThemeProvider::changed);
    provider.setThemeMode(Mode::system);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(prefs.text(QStringLiteral("theme_mode")), QStringLiteral("<absent>"));
  }

  void aFailedStoreKeepsTheNewMode() {
    brelmx::testing::PreferencesFixture prefs;
    // A plain file where the store's folder belongs: every write fails.
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("blocked")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    brelmx::PreferencesStore::setInstance(
        std::make_unique<brelmx::PreferencesStore>(dir.filePath(QStringLiteral("blocked/prefs.json"))));
    ThemeProvider provider;
    QSignalSpy changed(&provider, &ThemeProvider::changed);
    provider.setThemeMode(Mode::dark);
    QCOMPARE(provider.themeMode(), Mode::dark);
    QCOMPARE(changed.count(), 1);
  }

  void textForms() {
    QCOMPARE(ThemeProvider::textOf(Mode::system), QStringLiteral("ThemeMode.system"));
    QCOMPARE(ThemeProvider::textOf(Mode::light), QStringLiteral("ThemeMode.light"));
    QCOMPARE(ThemeProvider::textOf(Mode::dark), QStringLiteral("ThemeMode.dark"));
  }
};

BRELM_QTEST_GUILESS_MAIN(ThemeProviderTest)

#include "theme_provider_test.moc"

}  // namespace BRELM_TEST_FILE
