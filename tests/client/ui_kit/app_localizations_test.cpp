/*
 * Checks the generated message classes through their public calls: which class a locale resolves
 * to, where a text comes from when a language lacks it, how counts choose a noun's form, and
 * whether the classes agree with the JSON catalogue. Tests get their language objects from
 * lookupAppLocalizations and share no state, so they can run in any order. Texts are read through
 * typed members or through byName with a key, and indexOf turns a key into the number that
 * translates and parameterCount take. Two tests also read files, from paths that
 * BRELMX_AUTH_SCREENS_DIR and BRELMX_CATALOGUE fix when the test is built.
 */
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

#include "app_localizations.h"
#include "plural_rules.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::l10n::AppLocalizations;
using brelmx::l10n::isSupported;
using brelmx::l10n::lookupAppLocalizations;

class AppLocalizationsTest : public QObject {
  Q_OBJECT

 private slots:
  // The last column is the expected name of the class found. Of the Chinese rows only TW has its
  // own; HK and CN both end at zh, as en_GB ends at en. The last two rows cover input that is
  // rewritten first: the old code "in" reads as "id", and "FA" as "fa".
  void lookupTable_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("localeName");
    QTest::newRow("zh_TW") << "zh" << "TW" << "zh_TW";
    QTest::newRow("zh_HK") << "zh" << "HK" << "zh";
    QTest::newRow("zh_CN") << "zh" << "CN" << "zh";
    QTest::newRow("zh") << "zh" << "" << "zh";
    QTest::newRow("en_GB") << "en" << "GB" << "en";
    QTest::newRow("en_US") << "en" << "US" << "en";
    QTest::newRow("pt_BR") << "pt" << "BR" << "pt";
    QTest::newRow("deprecated in") << "in" << "" << "id";
    QTest::newRow("upper case") << "FA" << "IR" << "fa";
  }
  void lookupTable() {
    QFETCH(QString, language);
    QFETCH(QString, country);
    // QTEST fetches the expected value from the row's localeName column itself, so that column has
    // no QFETCH.
    QTEST(lookupAppLocalizations(language, {}, country)->localeName(), "localeName");
    // Takes the language as the row spells it, so "in" and "FA" must count as supported without
    // being rewritten by the caller.
    QVERIFY(isSupported(language));
  }

  void traditionalChineseIsASimplifiedSubclass() {
    auto tw = lookupAppLocalizations(QStringLiteral("zh"), {}, QStringLiteral("TW"));
    // The cast succeeds for the simplified class and for classes derived from it. Together with
    // the zh_TW row of lookupTable, this shows a subclass that has its own locale name.
    QVERIFY(dynamic_cast<brelmx::l10n::AppLocalizationsZh*>(tw.get()) != nullptr);
    // Traditional Chinese carries its own text for every key.
    QCOMPARE(tw->ok(), QString::fromUtf8("確定"));
    QCOMPARE(tw->cancel(), QString::fromUtf8("取消"));
    // 試 is the traditional form of 试, so a text taken from the simplified parent would fail here.
    QCOMPARE(tw->retry(), QString::fromUtf8("重試"));
  }

  // Hebrew is refused under its current code and its old one. The lookup reports this by throwing,
  // not by returning null.
  void unsupportedLocaleFails() {
    QVERIFY(!isSupported(QStringLiteral("he")));
    QVERIFY(!isSupported(QStringLiteral("iw")));
    try {
      lookupAppLocalizations(QStringLiteral("he"), QStringLiteral("Hebr"), QStringLiteral("IL"));
      QFAIL("no error for an unsupported locale");
    } catch (const brelmx::l10n::UnsupportedLocaleError& e) {
      const QString message = QString::fromUtf8(e.what());
      // The name joins language, script and country with underscores: "he", "Hebr" and "IL" give
      // he_Hebr_IL. Only the start is compared, so the message may go on with further advice.
      QVERIFY2(message.startsWith(
                   QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"he_Hebr_IL\".")),
               qPrintable(message));
    }
  }

  void englishTextsKeepTheirEndings() {
    auto en = lookupAppLocalizations(QStringLiteral("en"));
    // This key ends in three full stops and the next one in the single character U+2026. They are
    // separate texts, and making their endings alike fails one of the two.
    QCOMPARE(en->scConnecting(), QStringLiteral("Connecting..."));
    QCOMPARE(en->statusConnecting(), QString::fromUtf8("Connecting…"));
    QCOMPARE(en->scFindingBestRouteToCountry(QStringLiteral("Japan")),
             QString::fromUtf8("Finding the best route to Japan…"));
    QCOMPARE(en->attemptOfTotal(QStringLiteral("3"), QStringLiteral("5")), QStringLiteral("Attempt 3 of 5"));
    QCOMPARE(en->dayHrTime(2, 3), QStringLiteral("2d 3h"));
    QCOMPARE(en->ok(), QStringLiteral("OK"));
  }

  void byNameMatchesTypedMembers() {
    auto fa = lookupAppLocalizations(QStringLiteral("fa"));
    QCOMPARE(fa->byName(u"ok"), fa->ok());
    QCOMPARE(fa->byName(u"attemptOfTotal", {QStringLiteral("1"), QStringLiteral("2")}),
             fa->attemptOfTotal(QStringLiteral("1"), QStringLiteral("2")));
    // An unknown key gives an empty text, not an error. A caller that must tell a missing key
    // apart has to ask indexOf, which is negative for it.
    QCOMPARE(fa->byName(u"noSuchKey"), QString());
    // delete is a C++ keyword, so the typed member carries an underscore while the key keeps the
    // plain word.
    QCOMPARE(fa->byName(u"delete"), fa->delete_());
    QVERIFY(fa->translates(AppLocalizations::indexOf(u"ok")));
  }

  // In every language each text without arguments reads as its own translation or, where the
  // language has none, as its parent's or the English one: the generated tables and the fallback agree.
  void everyLanguageReadsEveryKey() {
    auto en = lookupAppLocalizations(QStringLiteral("en"));
    const char* const languages[] = {"ar", "bn", "de", "es", "fa", "fr", "hi", "id", "it", "ja", "ko",
                                     "my", "nl", "pl", "pt", "ru", "tr", "ur", "zh", "zh_TW"};
    for (const char* code : languages) {
      // "zh_TW" splits into "zh" and "TW"; a code without an underscore, such as "fa", leaves the
      // country empty.
      const QString language = QString::fromLatin1(code).section(QLatin1Char('_'), 0, 0);
      const QString country = QString::fromLatin1(code).section(QLatin1Char('_'), 1, 1);
      auto texts = lookupAppLocalizations(language, {}, country);
      // Differs from texts only for zh_TW, whose parent is zh. For the other codes both are the
      // same language, so a key missing in one is missing in both and the fallback is English.
      auto parent = lookupAppLocalizations(language);
      for (int index = 0; index < brelmx::l10n::kMessageCount; ++index) {
        // These texts need values for their placeholders, and byName is called without any below.
        if (AppLocalizations::parameterCount(index) > 0) continue;
        const QString key = AppLocalizations::keyAt(index);
        const QString text = texts->byName(key);
        QVERIFY2(!text.isEmpty(), qPrintable(QStringLiteral("%1 has no text for %2").arg(code, key)));
        // Traditional Chinese may take a text from simplified Chinese before English.
        const QString fallback = parent->translates(index) ? parent->byName(key) : en->byName(key);
        if (!texts->translates(index)) QCOMPARE(text, fallback);
      }
    }
  }

  // Every message the QR sign-in sheet, the scanner page and their approval and result dialogs
  // show has its own Persian text, none falls back to English.
  void qrScreensSpeakPersian() {
    auto fa = lookupAppLocalizations(QStringLiteral("fa"));
    // Captures the word right after "L10n.", text(" or QStringLiteral(", so L10n.retry gives
    // "retry". The last form also matches literals that are no keys, which the index check below
    // drops; a literal whose first word happens to be a key is counted as one.
    const QRegularExpression used(QStringLiteral("(?:L10n\\.|text\\(\"|QStringLiteral\\(\")(\\w+)"));
    QStringList untranslated;
    int keys = 0;
    for (const char* file : {"QrLoginDialog.qml", "QrScannerScreen.qml", "qr_login_dialog_controller.cpp",
                             "qr_scanner_controller.cpp"}) {
      QFile source(QStringLiteral(BRELMX_AUTH_SCREENS_DIR "/") + QLatin1String(file));
      QVERIFY2(source.open(QIODevice::ReadOnly), file);
      const QString text = QString::fromUtf8(source.readAll());
      for (auto match = used.globalMatch(text); match.hasNext();) {
        const QString key = match.next().captured(1);
        const int index = AppLocalizations::indexOf(key);
        if (index < 0) continue;  // not a message key
        // Counts every use, repeats included, while untranslated lists a key once.
        ++keys;
        if (!fa->translates(index) && !untranslated.contains(key)) untranslated << key;
      }
    }
    // Guards the pattern: if the sources changed style and nothing matched, the list below would
    // be empty and prove nothing.
    QVERIFY(keys > 40);
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QStringLiteral(", "))));
  }

  void pluralFollowsTheLocale_data() {
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("start");
    QTest::newRow("one") << qint64(1) << "Found 1 device with";
    QTest::newRow("other") << qint64(3) << "Found 3 devices with";
    QTest::newRow("zero") << qint64(0) << "Found 0 devices with";
  }
  void pluralFollowsTheLocale() {
    QFETCH(qint64, count);
    QFETCH(QString, start);
    const QString text = lookupAppLocalizations(QStringLiteral("en"))->foundDevicesWithPorts(count);
    QVERIFY2(text.startsWith(start), qPrintable(text));
    // Japanese nouns do not change with number, yet isOne still answers true for 1. These two
    // checks do not depend on the row.
    QVERIFY(brelmx::l10n::PluralRules::isOne(1, QStringLiteral("ja")));
    QVERIFY(!brelmx::l10n::PluralRules::isOne(2, QStringLiteral("en")));
  }

  // Counts of one read in the singular wherever the language tells one from many.
  void countsOfOneAreSingular_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QStringList>("texts");  // articles, results, devices found
    QTest::newRow("en 1") << "en" << qint64(1) << QStringList{"1 article", "1 result", "1 device found"};
    QTest::newRow("en 2") << "en" << qint64(2) << QStringList{"2 articles", "2 results", "2 devices found"};
    // Artikel is the same in singular and plural, so the German rows tell the forms apart by
    // Ergebnis and Ergebnisse, Gerät and Geräte.
    QTest::newRow("de 1") << "de" << qint64(1) << QStringList{"1 Artikel", "1 Ergebnis", "1 Gerät gefunden"};
    QTest::newRow("de 4") << "de" << qint64(4) << QStringList{"4 Artikel", "4 Ergebnisse", "4 Geräte gefunden"};
    QTest::newRow("es 1") << "es" << qint64(1)
                          << QStringList{"1 artículo", "1 resultado", "1 dispositivo encontrado"};
    QTest::newRow("nl 1") << "nl" << qint64(1) << QStringList{"1 artikel", "1 resultaat", "1 apparaat gevonden"};
    QTest::newRow("nl 5") << "nl" << qint64(5) << QStringList{"5 artikelen", "5 resultaten", "5 apparaten gevonden"};
    // French uses the singular for zero as well, hence "0 article". The third text is a label with
    // the number behind it, and a no-break space stands before its colon.
    QTest::newRow("fr 0") << "fr" << qint64(0) << QStringList{"0 article", "0 résultat", QString::fromUtf8("Appareils trouvés\u00A0: 0")};
  }
  void countsOfOneAreSingular() {
    QFETCH(QString, language);
    QFETCH(qint64, count);
    QFETCH(QStringList, texts);
    const auto l = lookupAppLocalizations(language);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. The order must match that of the texts column.
    QCOMPARE((QStringList{l->nArticles(count), l->nResults(count), l->devicesFoundCount(count)}), texts);
  }

  // The other counts the screens show read in the singular too: friends invited, views, days
  // remaining, issues, vulnerabilities found, active connections.
  void otherCountsOfOneAreSingular_data() {
    QTest::addColumn<QString>("language");
    // The column's type must be the one QFETCH names: int here, qint64 in the tests above.
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("en 1") << "en" << 1
                          << QStringList{"1 friend invited", "1 view", "1 day remaining", "1 issue", "1 vulnerability found",
                                         "1 active connection"};
    QTest::newRow("en 2") << "en" << 2
                          << QStringList{"2 friends invited", "2 views", "2 days remaining", "2 issues",
                                         "2 vulnerabilities found", "2 active connections"};
    QTest::newRow("de 1") << "de" << 1
                          << QStringList{"1 Freund eingeladen", "1 Aufruf", "Noch 1 Tag", "1 Problem", "1 Schwachstelle gefunden",
                                         "1 aktive Verbindung"};
    QTest::newRow("de 3") << "de" << 3
                          << QStringList{"3 Freunde eingeladen", "3 Aufrufe", "Noch 3 Tage", "3 Probleme",
                                         "3 Schwachstellen gefunden", "3 aktive Verbindungen"};
    QTest::newRow("ar 1") << "ar" << 1
                          << QStringList{QString::fromUtf8("تمت دعوة 1 صديق"), QString::fromUtf8("1 مشاهدة"),
                                         QString::fromUtf8("1 يوم متبقٍ"), QString::fromUtf8("1 مشكلة"),
                                         QString::fromUtf8("تم العثور على 1 ثغرة"), QString::fromUtf8("1 اتصال نشط")};
  }
  void otherCountsOfOneAreSingular() {
    QFETCH(QString, language);
    QFETCH(int, count);
    QFETCH(QStringList, texts);
    const auto l = lookupAppLocalizations(language);
    QCOMPARE((QStringList{l->referralFriendsInvited(count), l->nViews(count), l->daysRemainingCount(count), l->issues(count),
                          l->vulnerabilitiesFound(count), l->nActiveConnections(count)}),
             texts);
  }

  // A noun takes the form of the count it follows, also where a text holds two counts.
  void eachNounFollowsItsOwnCount() {
    const auto en = lookupAppLocalizations(QStringLiteral("en"));
    // The two calls swap which count is one, so a text that chose both nouns from a single count
    // would fail at least one of them.
    QCOMPARE(en->foundExposuresAcrossCategories(1, 3), QStringLiteral("Found 1 exposure across 3 categories"));
    QCOMPARE(en->foundExposuresAcrossCategories(4, 1), QStringLiteral("Found 4 exposures across 1 category"));
    // The noun follows the total, 1, and not the 0 in front of it.
    QCOMPARE(en->nOfTotalNodesOnline(0, 1), QStringLiteral("0 of 1 node online"));
    const auto es = lookupAppLocalizations(QStringLiteral("es"));
    QCOMPARE(es->foundExposuresAcrossCategories(1, 2), QString::fromUtf8("Se encontró 1 exposición en 2 categorías"));
    const auto fr = lookupAppLocalizations(QStringLiteral("fr"));
    // Here the noun and the participle follow the first count, so both stay singular although the
    // total is 3.
    QCOMPARE(fr->mlSettingsModelsDownloaded(1, 3), QString::fromUtf8("1 modèle sur 3 téléchargé"));
  }

  void catalogueMatchesTheGeneratedClasses() {
    QFile file(QStringLiteral(BRELMX_CATALOGUE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray messages = QJsonDocument::fromJson(file.readAll()).object().value(u"messages").toArray();
    // A catalogue that does not parse gives an empty array and fails here, before the loop could
    // pass over nothing.
    QCOMPARE(messages.size(), brelmx::l10n::kMessageCount);
    auto en = lookupAppLocalizations(QStringLiteral("en"));
    for (const QJsonValue& v : messages) {
      const QJsonObject m = v.toObject();
      const int index = AppLocalizations::indexOf(m.value(u"key").toString());
      QVERIFY(index >= 0);
      QCOMPARE(AppLocalizations::parameterCount(index), int(m.value(u"params").toArray().size()));
      // A text with parameters cannot be read without values, so for those only the number of
      // parameters is compared.
      if (m.value(u"params").toArray().isEmpty()) QCOMPARE(en->byName(m.value(u"key").toString()), m.value(u"en").toString());
    }
  }
};

BRELM_QTEST_GUILESS_MAIN(AppLocalizationsTest)

#include "app_localizations_test.moc"

}  // namespace BRELM_TEST_FILE
