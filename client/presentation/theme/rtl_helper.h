#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <Qt>

namespace brelmx::l10n {
class AppLocalizations;
}

namespace brelmx::ui {

// Direction test, direction-aware arrows and the digits, dates and durations of the
// interface language. Callers pass the ambient direction or the language code of their view.
class RtlHelper {
 public:
  static bool isRtl(Qt::LayoutDirection direction) { return direction == Qt::RightToLeft; }

  static QString getBackArrow(Qt::LayoutDirection direction);
  static QString getForwardArrow(Qt::LayoutDirection direction);
  static QString getArrowBackIos(Qt::LayoutDirection direction);
  static QString getArrowForwardIos(Qt::LayoutDirection direction);
  static QString getBackArrowSvg(Qt::LayoutDirection direction);

  static QString formatNumberForLocale(const QString& languageCode, const QVariant& value);
  static QString formatNumber(const QString& languageCode, const QVariant& value) {
    return formatNumberForLocale(languageCode, value);
  }
  static QString formatDouble(const QString& languageCode, double value, int fractionDigits);
  static QString formatIntPadded(const QString& languageCode, qint64 n);

  // An empty pattern gives the numeric date ("yMd"); a pattern made only of pattern letters
  // is a skeleton and is expanded for the language, anything else is used as it stands.
  static QString formatTime(const QString& languageCode, const QDateTime& dateTime);
  static QString formatDate(const QString& languageCode, const QDateTime& date, const QString& pattern = {});
  static QString formatDateTime(const QString& languageCode, const QDateTime& dateTime, const QString& pattern = {});
  static QString formatDuration(const l10n::AppLocalizations& l, qint64 seconds);

  static QString toArabic(const QString& text);
  // A value that reads left to right in any paragraph (a signed figure with its unit, "-55 dBm"),
  // kept whole in a left-to-right isolate so a right-to-left line does not move its minus sign.
  static QString leftToRight(const QString& text);
  static bool isSkeleton(const QString& pattern);
};

}  // namespace brelmx::ui
