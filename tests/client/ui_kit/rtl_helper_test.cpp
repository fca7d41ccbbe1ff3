/*
 * Checks how RtlHelper writes numbers, durations and dates per language, which arrows it picks per
 * direction, and how it keeps a signed value in order inside right-to-left text. Most cases
 * compare returned strings with exact expected ones, including the native digits and separators.
 * The minus case goes further and lays the text out, because the order on screen cannot be seen in
 * the string itself.
 */
#include <QTextLayout>
#include <QtTest>

#include "app_localizations.h"
#include "persian_number_formatter.h"
#include "rtl_helper.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::ui::RtlHelper;

class RtlHelperTest : public QObject {
  Q_OBJECT

 private slots:
  // The input is text that is already formatted, so the helper swaps characters and does no
  // rounding or grouping of its own.
  void formatNumberForLocale_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("fa grouped") << "fa"
                                << "1,234" << QString::fromUtf8("۱٬۲۳۴");
    // Digits, grouping comma and decimal point all change, while the leading minus stays the ASCII
    // one.
    QTest::newRow("ar decimal") << "ar"
                                << "-1,234.56" << QString::fromUtf8("-١٬٢٣٤٫٥٦");
    // With a percent sign the point stays ASCII, though the digits and the sign itself are
    // replaced; compare the Arabic decimal above.
    QTest::newRow("fa percent keeps point") << "fa"
                                            << "12.5%" << QString::fromUtf8("۱۲.۵٪");
    // "12,34" is not grouped in threes, so its comma is not taken for a thousands separator; only
    // the digits change.
    QTest::newRow("fa odd commas stay") << "fa"
                                        << "12,34" << QString::fromUtf8("۱۲,۳۴");
    QTest::newRow("ur keeps ascii") << "ur"
                                    << "1,234"
                                    << "1,234";
    QTest::newRow("bn keeps ascii") << "bn"
                                    << "42"
                                    << "42";
    QTest::newRow("en unchanged") << "en"
                                  << "12.5%"
                                  << "12.5%";
    QTest::newRow("fa units stay") << "fa"
                                   << "5 MB" << QString::fromUtf8("۵ MB");
  }
  void formatNumberForLocale() {
    QFETCH(QString, lang);
    QFETCH(QString, in);
    QTEST(RtlHelper::formatNumberForLocale(lang, in), "out");
  }

  // formatDouble fixes the number of decimals but adds no grouping: 1234.5 with 2 gives 1234.50.
  // formatIntPadded fills up to two digits, so 7 becomes 07, and leaves longer numbers such as 123
  // whole.
  void formatDoubleAndPadding() {
    QCOMPARE(RtlHelper::formatDouble(QStringLiteral("ar"), 1234.5, 2), QString::fromUtf8("١٢٣٤٫٥٠"));
    QCOMPARE(RtlHelper::formatDouble(QStringLiteral("en"), 1234.5, 2), QStringLiteral("1234.50"));
    QCOMPARE(RtlHelper::formatIntPadded(QStringLiteral("fa"), 7), QString::fromUtf8("۰۷"));
    QCOMPARE(RtlHelper::formatIntPadded(QStringLiteral("en"), 123), QStringLiteral("123"));
    QCOMPARE(brelmx::ui::PersianNumberFormatter::toPersian(QStringLiteral("a9")), QString::fromUtf8("a۹"));
  }

  // Back points right in a right-to-left layout, so it must be the same arrow as forward in a
  // left-to-right one.
  void arrows() {
    QCOMPARE(RtlHelper::getBackArrowSvg(Qt::RightToLeft), QStringLiteral("assets/icons/arrow_right.svg"));
    QCOMPARE(RtlHelper::getBackArrowSvg(Qt::LeftToRight), QStringLiteral("assets/icons/arrow_left.svg"));
    QCOMPARE(RtlHelper::getBackArrow(Qt::RightToLeft), RtlHelper::getForwardArrow(Qt::LeftToRight));
    QCOMPARE(RtlHelper::getArrowBackIos(Qt::RightToLeft), RtlHelper::getArrowForwardIos(Qt::LeftToRight));
  }

  // At most two units are shown, and a zero second unit is left out. 90 seconds gives 1m 30s but
  // 120 gives 2 min; 3661 is 1 hour, 1 minute and 1 second, and the second is dropped; 90000 is
  // 86400 + 3600, so 1d 1h. A negative value is written in seconds.
  void durations_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("out");
    QTest::newRow("59 s") << "en" << qint64(59) << "59 sec";
    QTest::newRow("90 s") << "en" << qint64(90) << "1m 30s";
    QTest::newRow("whole minutes") << "en" << qint64(120) << "2 min";
    QTest::newRow("one hour") << "en" << qint64(3600) << "1 hr";
    QTest::newRow("seconds dropped") << "en" << qint64(3661) << "1h 1m";
    QTest::newRow("day and hour") << "en" << qint64(90000) << "1d 1h";
    QTest::newRow("whole day") << "en" << qint64(86400) << "1d";
    QTest::newRow("negative") << "en" << qint64(-5) << "-5 sec";
    QTest::newRow("fa digits") << "fa" << qint64(3661) << QString::fromUtf8("۱ ساعت ۱ دقیقه");
  }
  void durations() {
    QFETCH(QString, lang);
    QFETCH(qint64, seconds);
    QTEST(RtlHelper::formatDuration(*brelmx::l10n::lookupAppLocalizations(lang), seconds), "out");
  }

  void persianDateHasNoAsciiDigits() {
    const QDateTime when(QDate(2024, 3, 21), QTime(14, 5), Qt::LocalTime);
    const QString fa = RtlHelper::formatDate(QStringLiteral("fa"), when);
    QVERIFY(!fa.isEmpty());
    static const QRegularExpression ascii(QStringLiteral("[0-9]"));
    QVERIFY2(!fa.contains(ascii), qPrintable(fa));
    // Passes on an Arabic-Indic one, which the 21 of the date can supply, or on text without ASCII
    // digits.
    QVERIFY(RtlHelper::formatDateTime(QStringLiteral("ar"), when).contains(QChar(0x0661)) ||
            !RtlHelper::formatDateTime(QStringLiteral("ar"), when).contains(ascii));
    const QString en = RtlHelper::formatDate(QStringLiteral("en"), when);
    QCOMPARE(en, QStringLiteral("3/21/2024"));
    // An explicit pattern is used as it stands; a skeleton is expanded for the language.
    QCOMPARE(RtlHelper::formatDate(QStringLiteral("en"), when, QStringLiteral("yMMMd HH:mm")),
             QStringLiteral("2024Mar21 14:05"));
    QCOMPARE(RtlHelper::formatDate(QStringLiteral("en"), when, QStringLiteral("yMMMd")),
             QStringLiteral("Mar 21, 2024"));
    // Letters alone make a skeleton; the second string also has a space and a colon, so it counts
    // as an explicit pattern.
    QVERIFY(RtlHelper::isSkeleton(QStringLiteral("MMMd")));
    QVERIFY(!RtlHelper::isSkeleton(QStringLiteral("MMMd HH:mm")));
  }

  // In a right-to-left line the bare "-55 dBm" draws its minus after the figure; the isolate
  // keeps it before, as the value reads.
  void leftToRightKeepsTheMinusBeforeTheFigure_data() {
    QTest::addColumn<bool>("isolated");
    QTest::newRow("isolated") << true;
    QTest::newRow("bare text moves the minus") << false;
  }
  void leftToRightKeepsTheMinusBeforeTheFigure() {
    QFETCH(bool, isolated);
    const QString value = QStringLiteral("-55 dBm");
    const QString prefix = QStringLiteral("سیگنال: ");
    // The right-to-left prefix and direction recreate the surroundings in which a bare minus
    // moves; both rows differ only in the isolate.
    QTextLayout layout(prefix + (isolated ? RtlHelper::leftToRight(value) : value));
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Wide enough to keep the whole text on the one line created, so both cursor positions below
    // belong to it.
    line.setLineWidth(1000);
    layout.endLayout();
    // Searched in the laid-out text, since the prefix and any characters the isolate adds shift
    // the minus. Cursor position minus + 1 follows the sign and minus + 2 follows the first 5.
    const int minus = layout.text().indexOf(QLatin1Char('-'));
    // Read left to right, the edge after the minus lies left of the edge after the first digit.
    QCOMPARE(line.cursorToX(minus + 1) < line.cursorToX(minus + 2), isolated);
  }
};

BRELM_QTEST_MAIN(RtlHelperTest)

#include "rtl_helper_test.moc"

}  // namespace BRELM_TEST_FILE
