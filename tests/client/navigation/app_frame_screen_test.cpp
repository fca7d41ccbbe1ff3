#include <QPointer>
#include <QtTest>

#include "presentation/navigation/page_wrapper.h"
#include "presentation/theme/brand_qml.h"
#include "shell_view_case.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

namespace {
const QUrl kRoot(QStringLiteral("qrc:/qt/qml/BrelmX/AppRoot.qml"));
}  // namespace

using ThemeMode = brelmx::ThemeProvider::ThemeMode;

// The window's frame follows the interface language and the theme: the kit's brand script and
// fonts, the pages' direction and the process locale per language, and a blend between themes.
class AppFrameScreenTest : public brelmx::testing::ShellViewCase {
  Q_OBJECT

 private slots:
  void initTestCase() { registerFonts(); }
  void init() { QCOMPARE(showWithShell(kRoot), QString()); }
  void cleanup() {
    m_rig->shell.language()->setAppLanguage(QStringLiteral("en"));
    stopRig();
  }

  void languageSetsScriptFontsDirectionAndLocale_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("fontSans");
    QTest::addColumn<QString>("fontDisplay");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<QLocale::Script>("localeScript");
    QTest::addColumn<QLocale::Territory>("territory");
    QTest::newRow("Persian") << "fa" << "BrandScript.persian" << "Vazirmatn" << "Vazirmatn" << true << QLocale::ArabicScript
                             << QLocale::Iran;
    QTest::newRow("Arabic") << "ar" << "BrandScript.arabic" << "IBM Plex Sans Arabic" << "IBM Plex Sans Arabic" << true
                            << QLocale::ArabicScript << QLocale::Egypt;
    // Urdu reads right to left in the Latin brand script.
    QTest::newRow("Urdu") << "ur" << "BrandScript.latin" << "IBM Plex Sans" << "Archivo" << true << QLocale::ArabicScript
                          << QLocale::Pakistan;
    QTest::newRow("traditional Chinese") << "zh_TW" << "BrandScript.latin" << "IBM Plex Sans" << "Archivo" << false
                                         << QLocale::TraditionalHanScript << QLocale::Taiwan;
    QTest::newRow("Chinese") << "zh" << "BrandScript.latin" << "IBM Plex Sans" << "Archivo" << false
                             << QLocale::SimplifiedHanScript << QLocale::China;
    QTest::newRow("German") << "de" << "BrandScript.latin" << "IBM Plex Sans" << "Archivo" << false << QLocale::LatinScript
                            << QLocale::Germany;
  }
  void languageSetsScriptFontsDirectionAndLocale() {
    QFETCH(QString, code);
    QFETCH(QString, script);
    QFETCH(QString, fontSans);
    QFETCH(QString, fontDisplay);
    QFETCH(bool, rightToLeft);
    QFETCH(QLocale::Script, localeScript);
    QFETCH(QLocale::Territory, territory);
    // From another script first, so each row shows a change.
    m_rig->shell.language()->setAppLanguage(code == QStringLiteral("fa") ? QStringLiteral("ar") : QStringLiteral("fa"));
    m_rig->shell.language()->setAppLanguage(code);
    QCOMPARE(m_rig->shell.language()->code(), code);
    QTRY_COMPARE(brand()->property("script").toString(), script);
    QCOMPARE(brand()->property("fontSans").toString(), fontSans);
    QCOMPARE(brand()->property("fontDisplay").toString(), fontDisplay);
    QCOMPARE(m_rig->shell.pageWrapper()->rightToLeft(), rightToLeft);
    QCOMPARE(QLocale().script(), localeScript);
    QCOMPARE(QLocale().territory(), territory);
    QCOMPARE(QLocale().name(), m_rig->shell.language()->appLanguage().locale().name());
  }

  void aThemeChangeBlendsIntoTheNewColours() {
    for (const auto& [mode, dark] : {std::pair{ThemeMode::dark, true}, std::pair{ThemeMode::light, false}}) {
      m_rig->shell.theme()->setThemeMode(mode);
      QTRY_VERIFY(showing("themeBlend"));
      QCOMPARE(brand()->property("dark").toBool(), dark);
      QVERIFY(!item("themeBlend")->property("source").toUrl().isEmpty());
      QTRY_VERIFY(!showing("themeBlend"));
      QCOMPARE(item("themeBlend")->property("source").toUrl(), QUrl());
    }
  }

  // A language or theme switch rebuilds lists in its turn; the brand's look must change only once
  // the delegates they released are deleted (their bindings would run on a freed context).
  void aLookChangeComesAfterTheDelegatesItReleased_data() {
    QTest::addColumn<bool>("theme");
    QTest::newRow("language") << false;
    QTest::newRow("theme") << true;
  }
  void aLookChangeComesAfterTheDelegatesItReleased() {
    QFETCH(bool, theme);
    QPointer<QObject> released;
    int changesWithReleasedAlive = 0;
    int changes = 0;
    auto* const brandQml = qobject_cast<brelmx::ui::BrandQml*>(brand());
    QVERIFY(brandQml);
    const auto watch = connect(brandQml, &brelmx::ui::BrandQml::changed, this, [&] {
      ++changes;
      if (released) ++changesWithReleasedAlive;
    });
    released = new QObject;
    released->deleteLater();  // as a Repeater drops a delegate
    if (theme) {
      m_harness->view().hide();  // no picture to blend: the colours change without a grab
      m_rig->shell.theme()->setThemeMode(brand()->property("dark").toBool() ? ThemeMode::light : ThemeMode::dark);
    } else {
      m_rig->shell.language()->setAppLanguage(QStringLiteral("fa"));
    }
    QTRY_VERIFY(changes > 0);
    disconnect(watch);
    QCOMPARE(changesWithReleasedAlive, 0);
    QVERIFY(released.isNull());
  }
};

BRELM_QTEST_MAIN(AppFrameScreenTest)

#include "app_frame_screen_test.moc"

}  // namespace BRELM_TEST_FILE
