#include <QtTest>

#include "presentation/localization/supported_languages.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::DeviceLocale;
using brelmx::SupportedLanguages;

// The lookups that map device locales and countries onto the 21 interface languages.
class SupportedLanguagesTest : public QObject {
  Q_OBJECT

 private slots:
  void fromLocale_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("expected");  // empty: no language
    QTest::newRow("russian") << "ru" << "" << "RU" << "ru";
    QTest::newRow("english") << "en" << "" << "US" << "en";
    QTest::newRow("upper-case language") << "FA" << "" << "" << "fa";
    QTest::newRow("deprecated indonesian") << "in" << "" << "ID" << "id";
    QTest::newRow("retired code for persian") << "per" << "" << "" << "fa";
    QTest::newRow("chinese without region") << "zh" << "" << "" << "zh";
    QTest::newRow("chinese mainland") << "zh" << "" << "CN" << "zh";
    QTest::newRow("chinese hong kong") << "zh" << "" << "HK" << "zh_TW";
    QTest::newRow("chinese macao lower case") << "zh" << "" << "mo" << "zh_TW";
    QTest::newRow("chinese taiwan") << "zh" << "" << "TW" << "zh_TW";
    QTest::newRow("traditional script on the mainland") << "zh" << "Hant" << "CN" << "zh_TW";
    QTest::newRow("simplified script in singapore") << "zh" << "Hans" << "SG" << "zh";
    QTest::newRow("retired code for chinese in taiwan") << "chi" << "" << "TW" << "zh_TW";
    QTest::newRow("burmese with the old region") << "my" << "" << "BU" << "my";
    QTest::newRow("swedish") << "sv" << "" << "SE" << "";
    QTest::newRow("hebrew by its old code") << "iw" << "" << "IL" << "";
    QTest::newRow("the C locale") << "C" << "" << "" << "";
  }
  void fromLocale() {
    QFETCH(QString, language);
    QFETCH(QString, script);
    QFETCH(QString, region);
    QFETCH(QString, expected);
    const auto found = SupportedLanguages::fromLocale(DeviceLocale{language, script, region});
    QCOMPARE(found ? found->code : QString(), expected);
  }

  void fromLocaleOfPlatformLocales_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zh_HK") << "zh_HK" << "zh_TW";
    QTest::newRow("zh_CN") << "zh_CN" << "zh";
    QTest::newRow("pt_BR") << "pt_BR" << "pt";
    QTest::newRow("ur_PK") << "ur_PK" << "ur";
    QTest::newRow("sv_SE") << "sv_SE" << "";
  }
  void fromLocaleOfPlatformLocales() {
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const auto found = SupportedLanguages::fromLocale(DeviceLocale::of(QLocale(name)));
    QCOMPARE(found ? found->code : QString(), expected);
  }

  void fromCountryOverride_data() {
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("expected");
    QTest::newRow("iran") << "IR" << "fa";
    QTest::newRow("iran lower case") << "ir" << "fa";
    QTest::newRow("afghanistan") << "AF" << "fa";
    QTest::newRow("hong kong") << "HK" << "zh_TW";
    QTest::newRow("armenia") << "AM" << "ru";
    QTest::newRow("palestine") << "PS" << "ar";
    QTest::newRow("spain") << "ES" << "es";
    QTest::newRow("haiti") << "HT" << "fr";
    QTest::newRow("liechtenstein") << "LI" << "de";
    QTest::newRow("myanmar") << "MM" << "my";
    QTest::newRow("netherlands has none") << "NL" << "";
    QTest::newRow("united states has none") << "US" << "";
    QTest::newRow("empty") << "" << "";
  }
  void fromCountryOverride() {
    QFETCH(QString, country);
    QFETCH(QString, expected);
    const auto found = SupportedLanguages::fromCountryOverride(country);
    QCOMPARE(found ? found->code : QString(), expected);
  }

  void supportedLocalesFollowTheTable() {
    const auto& locales = SupportedLanguages::supportedLocales();
    QCOMPARE(locales.size(), std::size_t{21});
    QCOMPARE(locales.front().language(), QLocale::English);
    const QLocale traditional = locales.at(5);
    QCOMPARE(traditional.language(), QLocale::Chinese);
    QCOMPARE(traditional.script(), QLocale::TraditionalHanScript);
    QCOMPARE(traditional.territory(), QLocale::Taiwan);
    QCOMPARE(locales.at(2).language(), QLocale::Persian);
  }

  void fromCodeIsExact() {
    QCOMPARE(SupportedLanguages::fromCode(QStringLiteral("zh_TW"))->englishName, QStringLiteral("Chinese (Traditional)"));
    for (const QString& code : {QString(), QStringLiteral("ZH_TW"), QStringLiteral("zh-TW"), QStringLiteral("sv")}) {
      QVERIFY2(!SupportedLanguages::fromCode(code), qPrintable(code));
    }
  }
};

BRELM_QTEST_GUILESS_MAIN(SupportedLanguagesTest)

#include "supported_languages_test.moc"

}  // namespace BRELM_TEST_FILE
