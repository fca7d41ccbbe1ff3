/*
 * Checks the tinted icons from both ends: the id that packs a colour and a path into one string,
 * and the image rendered from that id. Rendered pixels are compared with the same SVG drawn
 * plainly, so the expected coverage comes from the icon itself. Ids that do not name an icon in
 * the allowed folder must give a null image with an explaining error, and ids built from unusual
 * paths must parse back unchanged.
 */
#include <QImageReader>
#include <QtTest>

#include "qttest_batch.h"
#include "tinted_icon_id.h"
#include "tinted_icon_provider.h"

namespace BRELM_TEST_FILE {

using brelmx::ui::TintedIconProvider;
using brelmx::ui::TintedIconRequest;

const QString kIcon = QStringLiteral("assets/icons/check_circle.svg");

// The icon as its SVG draws it, untinted, at the given size.
QImage plainIcon(const QString& path, QSize size) {
  // The path carries no ":/" because render() takes it in that form; the prefix is added here to
  // reach the resources. Setting the scaled size before reading lets the SVG be drawn at that
  // size.
  QImageReader reader(QStringLiteral(":/") + path);
  reader.setScaledSize(size);
  return reader.read().convertToFormat(QImage::Format_ARGB32);
}

class TintedIconProviderTest : public QObject {
  Q_OBJECT

 private slots:
  // Every pixel is the colour asked for, at the SVG's own coverage times the colour's alpha.
  void fillsTheIconWithTheColourKeepingItsAlpha_data() {
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("opaque lime at 40") << QColor(0xC6, 0xFF, 0x3D) << QSize(40, 40) << QSize(40, 40);
    QTest::newRow("opaque black at 28") << QColor(Qt::black) << QSize(28, 28) << QSize(28, 28);
    QTest::newRow("half-transparent red at 48") << QColor(255, 0, 0, 128) << QSize(48, 48) << QSize(48, 48);
    QTest::newRow("faint white at 32") << QColor(255, 255, 255, 40) << QSize(32, 32) << QSize(32, 32);
    // A zero side counts as not given and follows from the other: 36 by 0 gives 36 by 36 for this
    // square icon.
    QTest::newRow("width only") << QColor(Qt::blue) << QSize(36, 0) << QSize(36, 36);
    QTest::newRow("height only") << QColor(Qt::blue) << QSize(0, 30) << QSize(30, 30);
    // The icon is fitted inside the box instead of stretched, so the smaller side, 20, decides.
    QTest::newRow("wider than tall keeps the square") << QColor(Qt::blue) << QSize(60, 20) << QSize(20, 20);
  }
  void fillsTheIconWithTheColourKeepingItsAlpha() {
    QFETCH(QColor, colour);
    QFETCH(QSize, requested);
    QFETCH(QSize, expected);
    const TintedIconProvider::Result result = TintedIconProvider::render(brelmx::ui::tintedIconId(colour, kIcon), requested);
    QCOMPARE(result.error, QString());
    QCOMPARE(result.image.size(), expected);
    // ARGB32 undoes any premultiplication, so the channels can be compared with the colour asked
    // for.
    const QImage tinted = result.image.convertToFormat(QImage::Format_ARGB32);
    const QImage plain = plainIcon(kIcon, expected);
    int covered = 0;
    for (int y = 0; y < tinted.height(); ++y) {
      for (int x = 0; x < tinted.width(); ++x) {
        const QRgb got = tinted.pixel(x, y);
        // A fully covered pixel in the half-transparent red has alpha 255 * 128 / 255 = 128, and
        // one with coverage 100 has 50. The check allows a difference of 1 for rounding.
        const int alpha = qAlpha(plain.pixel(x, y)) * colour.alpha() / 255;
        QVERIFY2(qAbs(qAlpha(got) - alpha) <= 1,
                 qPrintable(QStringLiteral("alpha %1 at %2,%3, expected %4").arg(qAlpha(got)).arg(x).arg(y).arg(alpha)));
        // Colours at a low alpha lose precision to premultiplication.
        if (qAlpha(got) < 32) continue;
        ++covered;
        // The fainter the pixel, the coarser its restored colour: at alpha 255 the tolerance is 2,
        // at 40 it is 7, and at 32, the lowest compared, 8.
        const int tolerance = 255 / qAlpha(got) + 1;
        QVERIFY2(qAbs(qRed(got) - colour.red()) <= tolerance && qAbs(qGreen(got) - colour.green()) <= tolerance &&
                     qAbs(qBlue(got) - colour.blue()) <= tolerance,
                 qPrintable(QStringLiteral("%1 at %2,%3").arg(got, 8, 16).arg(x).arg(y)));
      }
    }
    // Skipped pixels prove nothing about the colour, so more than a tenth must have been compared:
    // at 32 by 32, at least 103 of 1024.
    QVERIFY2(covered > tinted.width() * tinted.height() / 10, "the icon draws almost nothing");
  }

  void withoutASizeDrawsTheSvgsOwn() {
    // A default QSize is invalid, which stands for no requested size; the reader's own size for
    // the SVG is then the one expected.
    const TintedIconProvider::Result result = TintedIconProvider::render(brelmx::ui::tintedIconId(Qt::red, kIcon), QSize());
    QCOMPARE(result.error, QString());
    QCOMPARE(result.image.size(), QImageReader(QStringLiteral(":/") + kIcon).size());
  }

  // An id names an icon below assets/icons, or nothing: each failure says why.
  void refusesWhatNamesNoIcon_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("error");
    // An encoded "#ffff0000", opaque red with its alpha first, then the one bare slash that parts
    // colour from path. The rows using it have a valid colour, so only their path can be refused.
    const QString red = QStringLiteral("%23ffff0000/");
    QTest::newRow("missing icon") << red + QStringLiteral("assets%2Ficons%2Fno_such_icon.svg")
                                  << "cannot read icon assets/icons/no_such_icon.svg";
    // The logo exists in the resources: only the rule keeps it out.
    QTest::newRow("climbs out of the icon folder") << red + QStringLiteral("assets%2Ficons%2F..%2Flogo%2Fbrand-brelm.svg")
                                                   << "\"assets/icons/../logo/brand-brelm.svg\" lies outside assets/icons/";
    QTest::newRow("another folder") << red + QStringLiteral("assets%2Flogo%2Fbrand-brelm.svg")
                                    << "\"assets/logo/brand-brelm.svg\" lies outside assets/icons/";
    QTest::newRow("absolute path") << red + QStringLiteral("%2Fetc%2Fpasswd") << "\"/etc/passwd\" lies outside assets/icons/";
    // %3A decodes to a colon. The path must start at assets/icons/ itself, so even a full resource
    // path to that folder is refused.
    QTest::newRow("resource path") << red + QStringLiteral("%3A%2Fassets%2Ficons%2Fcheck.svg")
                                   << "\":/assets/icons/check.svg\" lies outside assets/icons/";
    // Bare slashes in the path break the form of the id, which is reported before the folder is
    // looked at.
    QTest::newRow("path not encoded") << red + QStringLiteral("assets/icons/check.svg") << "is not <colour>/<path>";
    QTest::newRow("no colour") << QStringLiteral("assets%2Ficons%2Fcheck.svg") << "is not <colour>/<path>";
    QTest::newRow("colour that is none") << QStringLiteral("%23zz0000/assets%2Ficons%2Fcheck.svg") << "\"#zz0000\" is no colour";
  }
  void refusesWhatNamesNoIcon() {
    QFETCH(QString, id);
    QFETCH(QString, error);
    const TintedIconProvider::Result result = TintedIconProvider::render(id, QSize(40, 40));
    QVERIFY(result.image.isNull());
    // Matched as a part of the message, as some rows give only the fixed wording.
    QVERIFY2(result.error.contains(error), qPrintable(result.error));
  }

  // What an id is built from comes back from it, whatever its characters: a path cannot end up as
  // the colour, nor a colour in the path.
  void idsCarryTheirPartsWhole_data() {
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("path");
    QTest::newRow("plain icon") << QColor(1, 2, 3, 4) << kIcon;
    QTest::newRow("path that names a colour") << QColor(Qt::red) << QStringLiteral("assets/icons/#00ff00");
    // The path holds a literal "%2F" that must come back as three characters, not as a slash, so
    // the percent sign needs escaping too.
    QTest::newRow("escapes and spaces") << QColor(Qt::red) << QStringLiteral("assets/icons/a%2Fb c?d#e.svg");
    QTest::newRow("non-Latin") << QColor(Qt::red) << QStringLiteral("assets/icons/نماد.svg");
  }
  void idsCarryTheirPartsWhole() {
    QFETCH(QColor, colour);
    QFETCH(QString, path);
    const QString id = brelmx::ui::tintedIconId(colour, path);
    // Only the separator may remain a bare slash; those of the path have to be encoded, or the
    // parser could not tell where the colour ends.
    QCOMPARE(id.count(QLatin1Char('/')), 1);
    TintedIconRequest request;
    QString error;
    QVERIFY2(brelmx::ui::parseTintedIconId(id, &request, &error), qPrintable(error));
    QCOMPARE(request.colour, colour);
    QCOMPARE(request.path, path);
    // QML hands URLs of the image scheme to image providers, so the URL built from the same parts
    // must use it.
    QCOMPARE(brelmx::ui::tintedIconUrl(colour, path).scheme(), QStringLiteral("image"));
  }
};

BRELM_QTEST_MAIN(TintedIconProviderTest)

#include "tinted_icon_provider_test.moc"

}  // namespace BRELM_TEST_FILE
