#include <QFontDatabase>
#include <QRawFont>
#include <QtTest>

#include "brand_fonts.h"

using brelmx::ui::BrandFonts;

class BrandFontsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (!BRELMX_BRAND_FONTS) QSKIP("this build has no brand fonts (scripts/install-deps.sh installs their packages)");
    const QStringList registered = BrandFonts::registerBundled();
    for (const QString& family : BrandFonts::brandFamilies()) QVERIFY2(registered.contains(family), qPrintable(family));
    QCOMPARE(BrandFonts::missingFamilies(), QStringList());
  }

  // Each weight must come from a file of its own, under the one family name.
  void everyWeightRegistersUnderItsFamily_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("weight");
    for (const QString& family : BrandFonts::brandFamilies()) {
      for (int weight : {400, 500, 600, 700}) {
        QTest::addRow("%s %d", qPrintable(family), weight) << family << weight;
      }
    }
    QTest::newRow("Vazirmatn 800") << QStringLiteral("Vazirmatn") << 800;
    QTest::newRow("Archivo 800") << QStringLiteral("Archivo") << 800;
  }
  void everyWeightRegistersUnderItsFamily() {
    QFETCH(QString, family);
    QFETCH(int, weight);
    QFont font(family);
    font.setWeight(QFont::Weight(weight));
    const QRawFont raw = QRawFont::fromFont(font);
    QCOMPARE(raw.familyName(), family);
    QCOMPARE(raw.weight(), weight);
  }

  // The packages split every weight into script subsets; one file must cover them all.
  void mergedFilesCoverEverySubset_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("text");
    QTest::newRow("Plex Sans latin, latin-ext, cyrillic, greek") << "IBM Plex Sans" << QString::fromUtf8("Aşğ ЖΩ ạ");
    QTest::newRow("Plex Mono latin and cyrillic") << "IBM Plex Mono" << QString::fromUtf8("0ş Ж");
    QTest::newRow("Archivo latin and latin-ext") << "Archivo" << QString::fromUtf8("Ağ ạ");
    QTest::newRow("Plex Sans Arabic arabic and latin") << "IBM Plex Sans Arabic" << QString::fromUtf8("بA");
    QTest::newRow("Vazirmatn persian and latin") << "Vazirmatn" << QString::fromUtf8("گ۴A");
  }
  void mergedFilesCoverEverySubset() {
    QFETCH(QString, family);
    QFETCH(QString, text);
    for (int weight : {400, 700}) {
      QFont font(family);
      font.setWeight(QFont::Weight(weight));
      const QRawFont raw = QRawFont::fromFont(font);
      for (const QChar c : text) {
        if (!c.isSpace()) QVERIFY2(raw.supportsCharacter(c), qPrintable(QStringLiteral("%1 %2 lacks %3").arg(family).arg(weight).arg(c)));
      }
    }
  }

  void missingFilesAreReported() {
    QTemporaryDir empty;
    QVERIFY(BrandFonts::registerDirectory(empty.path()).isEmpty());
    QTemporaryDir withFont;
    const QString noto = QStringLiteral("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf");
    if (!QFile::exists(noto)) QSKIP("no Noto Sans on this machine");
    QVERIFY(QFile::copy(noto, withFont.filePath(QStringLiteral("NotoSans-Regular.ttf"))));
    QVERIFY(BrandFonts::registerDirectory(withFont.path()).contains(QStringLiteral("Noto Sans")));
  }
};

QTEST_MAIN(BrandFontsTest)
#include "brand_fonts_test.moc"
