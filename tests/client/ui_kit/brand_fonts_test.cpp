/*
 * Checks the bundled brand fonts through Qt's own font matching and text layout. The set-up step
 * registers the bundled files with the application's font database, and the later tests look
 * families up by name there, so they depend on it having run first. They then ask which file a
 * family and weight resolve to, which characters it holds, how wide its digits are, and which
 * family supplies each part of a mixed text. The last test instead registers temporary directories
 * of its own.
 */
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTextLayout>
#include <QRawFont>
#include <QtTest>

#include "brand_fonts.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::ui::BrandFonts;

class BrandFontsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // A skip inside initTestCase skips the whole class, so a build without the fonts reports
    // skipped tests, not failures.
    if (!BRELMX_BRAND_FONTS) QSKIP("this build has no brand fonts (scripts/install-deps.sh installs their packages)");
    const QStringList registered = BrandFonts::registerBundled();
    // Registration is checked family by family so that a failure names the family; the later tests
    // would otherwise fail less clearly on a substituted font.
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
    // Weight 800 is listed by hand for these two families only. IBM Plex Sans Arabic has no such
    // row, which matches the heading metrics, where a request for 800 gives 700 in the Arabic
    // script.
    QTest::newRow("Vazirmatn 800") << QStringLiteral("Vazirmatn") << 800;
    QTest::newRow("Archivo 800") << QStringLiteral("Archivo") << 800;
  }
  void everyWeightRegistersUnderItsFamily() {
    QFETCH(QString, family);
    QFETCH(int, weight);
    QFont font(family);
    font.setWeight(QFont::Weight(weight));
    // QFont silently substitutes another font when it finds no match, so the name and weight are
    // read back from the raw font that was really chosen, not from the request.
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
      // Going through the text one QChar at a time works because the samples lie in the Basic
      // Multilingual Plane. A character beyond it would arrive as two surrogate halves and need a
      // different check.
      for (const QChar c : text) {
        // supportsCharacter asks this one font and uses no fallback, so a glyph borrowed from
        // another family cannot hide a gap.
        if (!c.isSpace()) QVERIFY2(raw.supportsCharacter(c), qPrintable(QStringLiteral("%1 %2 lacks %3").arg(family).arg(weight).arg(c)));
      }
    }
  }

  // Readings drawn in the mono style must not change width as their digits change, in any script.
  void monoFiguresHaveOneWidth_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("digits");
    const QString western = QStringLiteral("0123456789");
    // Persian digits (U+06F0 to U+06F9) and Arabic digits (U+0660 to U+0669) are separate code
    // points, even where they look alike, so each set needs its own rows. Urdu shares the Persian
    // set.
    const QString persian = QString::fromUtf8("۰۱۲۳۴۵۶۷۸۹");
    const QString arabic = QString::fromUtf8("٠١٢٣٤٥٦٧٨٩");
    QTest::newRow("Vazirmatn Figures, Persian digits") << "Vazirmatn Figures" << persian;
    QTest::newRow("Vazirmatn Figures, Arabic digits") << "Vazirmatn Figures" << arabic;
    QTest::newRow("Vazirmatn Figures, Western digits") << "Vazirmatn Figures" << western;
    QTest::newRow("Plex Sans Arabic Figures, Arabic digits") << "IBM Plex Sans Arabic Figures" << arabic;
    QTest::newRow("Plex Sans Arabic Figures, Persian digits") << "IBM Plex Sans Arabic Figures" << persian;
    QTest::newRow("Plex Mono, Urdu digits") << "IBM Plex Mono" << persian;
    QTest::newRow("Plex Mono, Western digits") << "IBM Plex Mono" << western;
  }
  void monoFiguresHaveOneWidth() {
    QFETCH(QString, family);
    QFETCH(QString, digits);
    for (int weight : {400, 500, 700}) {
      QFont font(family);
      font.setPixelSize(20);
      font.setWeight(QFont::Weight(weight));
      const QFontMetricsF metrics(font);
      const qreal first = metrics.horizontalAdvance(digits.left(1));
      // Without this check, a font giving every digit zero width would count as uniform.
      QVERIFY(first > 0);
      for (const QChar digit : digits) {
        QVERIFY2(qFuzzyCompare(metrics.horizontalAdvance(QString(digit)), first),
                 qPrintable(QStringLiteral("%1 %2: %3 is %4 wide, %5 is %6")
                                .arg(family).arg(weight).arg(digit).arg(metrics.horizontalAdvance(QString(digit)))
                                .arg(digits.at(0)).arg(first)));
      }
    }
  }

  // The figures families hold only digits: the words around them come whole from the text family,
  // so their letters join.
  void lettersBesideFiguresComeFromTheTextFamily_data() {
    QTest::addColumn<QString>("figures");
    QTest::addColumn<QString>("textFamily");
    QTest::newRow("Persian") << "Vazirmatn Figures" << "Vazirmatn";
    QTest::newRow("Arabic") << "IBM Plex Sans Arabic Figures" << "IBM Plex Sans Arabic";
  }
  void lettersBesideFiguresComeFromTheTextFamily() {
    QFETCH(QString, figures);
    QFETCH(QString, textFamily);
    QTextLayout layout(QString::fromUtf8("۱۲۸ مگابایت"), QFont(figures));
    // A layout has no glyph runs until a line is created between beginLayout and endLayout.
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun& run : layout.glyphRuns()) families << run.rawFont().familyName();
    // The number and order of runs do not matter, only which families took part, so both lists are
    // sorted and repeats are dropped. A third family, or a missing one, fails the comparison.
    families.removeDuplicates();
    families.sort();
    QStringList expected{figures, textFamily};
    expected.sort();
    QCOMPARE(families, expected);
  }

  void missingFilesAreReported() {
    QTemporaryDir empty;
    QVERIFY(BrandFonts::registerDirectory(empty.path()).isEmpty());
    QTemporaryDir withFont;
    const QString noto = QStringLiteral("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf");
    // The empty directory has already been checked by now, so a machine without this font skips
    // only the second half.
    if (!QFile::exists(noto)) QSKIP("no Noto Sans on this machine");
    QVERIFY(QFile::copy(noto, withFont.filePath(QStringLiteral("NotoSans-Regular.ttf"))));
    QVERIFY(BrandFonts::registerDirectory(withFont.path()).contains(QStringLiteral("Noto Sans")));
  }
};

BRELM_QTEST_MAIN(BrandFontsTest)

#include "brand_fonts_test.moc"

}  // namespace BRELM_TEST_FILE
