#include "rtl_helper.h"

#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>

#include <QRegularExpression>
#include <memory>

#include "app_localizations.h"
#include "locale_codes.h"
#include "persian_number_formatter.h"

namespace brelmx::ui {

namespace {
QString fromIcu(const icu::UnicodeString& s) {
  return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}

icu::UnicodeString toIcu(const QString& s) {
  return icu::UnicodeString(reinterpret_cast<const UChar*>(s.utf16()), static_cast<int32_t>(s.size()));
}

// Formats with a CLDR skeleton or an explicit pattern for the language alone (no country).
QString icuFormat(const QString& languageCode, const QDateTime& dateTime, const QString& patternOrSkeleton,
                  bool skeleton) {
  const QString lang = l10n::LocaleCodes::canonicalLanguage(languageCode);
  const icu::Locale locale(lang.toLatin1().constData());
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString pattern = toIcu(patternOrSkeleton);
  if (skeleton) {
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status)) return {};
    pattern = generator->getBestPattern(toIcu(patternOrSkeleton), status);
    if (U_FAILURE(status)) return {};
  }
  icu::SimpleDateFormat format(pattern, locale, status);
  if (U_FAILURE(status)) return {};
  icu::UnicodeString out;
  format.format(static_cast<UDate>(dateTime.toMSecsSinceEpoch()), out);
  return fromIcu(out);
}

QString substituteDigits(const QString& languageCode, const QString& text) {
  const QString lang = l10n::LocaleCodes::canonicalLanguage(languageCode);
  if (lang == QLatin1String("fa")) return PersianNumberFormatter::toPersian(text);
  if (lang == QLatin1String("ar")) return RtlHelper::toArabic(text);
  return text;
}

QString dateText(const QString& languageCode, const QDateTime& dateTime, const QString& pattern) {
  if (pattern.isEmpty()) return icuFormat(languageCode, dateTime, QStringLiteral("yMd"), true);
  return icuFormat(languageCode, dateTime, pattern, RtlHelper::isSkeleton(pattern));
}
}  // namespace

QString RtlHelper::getBackArrow(Qt::LayoutDirection d) {
  return isRtl(d) ? QStringLiteral("arrow_forward") : QStringLiteral("arrow_back");
}
QString RtlHelper::getForwardArrow(Qt::LayoutDirection d) {
  return isRtl(d) ? QStringLiteral("arrow_back") : QStringLiteral("arrow_forward");
}
QString RtlHelper::getArrowBackIos(Qt::LayoutDirection d) {
  return isRtl(d) ? QStringLiteral("arrow_forward_ios") : QStringLiteral("arrow_back_ios");
}
QString RtlHelper::getArrowForwardIos(Qt::LayoutDirection d) {
  return isRtl(d) ? QStringLiteral("arrow_back_ios") : QStringLiteral("arrow_forward_ios");
}
QString RtlHelper::getBackArrowSvg(Qt::LayoutDirection d) {
  return isRtl(d) ? QStringLiteral("assets/icons/arrow_right.svg") : QStringLiteral("assets/icons/arrow_left.svg");
}

QString RtlHelper::formatNumberForLocale(const QString& languageCode, const QVariant& value) {
  QString text = value.toString();
  const QString lang = l10n::LocaleCodes::canonicalLanguage(languageCode);
  if (lang != QLatin1String("fa") && lang != QLatin1String("ar")) return text;
  static const QRegularExpression decimal(QStringLiteral("^-?[0-9,]+\\.[0-9]+$"));
  static const QRegularExpression grouped(QStringLiteral("^-?[0-9]{1,3}(,[0-9]{3})+$"));
  text.replace(QLatin1Char('%'), QChar(0x066A));
  if (decimal.match(text).hasMatch()) {
    text.replace(QLatin1Char(','), QChar(0x066C));
    text.replace(QLatin1Char('.'), QChar(0x066B));
  } else if (grouped.match(text).hasMatch()) {
    text.replace(QLatin1Char(','), QChar(0x066C));
  }
  return substituteDigits(lang, text);
}

QString RtlHelper::formatDouble(const QString& languageCode, double value, int fractionDigits) {
  return formatNumberForLocale(languageCode, QString::number(value, 'f', fractionDigits));
}

QString RtlHelper::formatIntPadded(const QString& languageCode, qint64 n) {
  QString text = QString::number(n);
  if (text.size() < 2) text = text.rightJustified(2, QLatin1Char('0'));
  return formatNumberForLocale(languageCode, text);
}

QString RtlHelper::formatTime(const QString& languageCode, const QDateTime& dateTime) {
  return substituteDigits(languageCode, icuFormat(languageCode, dateTime, QStringLiteral("jm"), true));
}

QString RtlHelper::formatDate(const QString& languageCode, const QDateTime& date, const QString& pattern) {
  return substituteDigits(languageCode, dateText(languageCode, date, pattern));
}

QString RtlHelper::formatDateTime(const QString& languageCode, const QDateTime& dateTime, const QString& pattern) {
  if (!pattern.isEmpty()) return formatDate(languageCode, dateTime, pattern);
  const QString text = icuFormat(languageCode, dateTime, QStringLiteral("yMd"), true) + QLatin1Char(' ') +
                       icuFormat(languageCode, dateTime, QStringLiteral("jm"), true);
  return substituteDigits(languageCode, text);
}

QString RtlHelper::formatDuration(const l10n::AppLocalizations& l, qint64 seconds) {
  QString text;
  const qint64 s = seconds;
  if (s < 60) {
    text = l.secTime(s);
  } else if (const qint64 m = s / 60; m < 60) {
    text = s % 60 != 0 ? l.minSecTime(m, s % 60) : l.minTime(m);
  } else if (const qint64 h = m / 60; h < 24) {
    text = m % 60 != 0 ? l.hrMinTime(h, m % 60) : l.hrTime(h);
  } else {
    const qint64 d = h / 24;
    text = h % 24 != 0 ? l.dayHrTime(d, h % 24) : l.dayTime(d);
  }
  return formatNumberForLocale(l.localeName(), text);
}

QString RtlHelper::toArabic(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) c = QChar(0x0660 + (c.unicode() - '0'));
  }
  return out;
}

bool RtlHelper::isSkeleton(const QString& pattern) {
  static const QRegularExpression letters(QStringLiteral("^[A-Za-z]+$"));
  return letters.match(pattern).hasMatch();
}

QString RtlHelper::leftToRight(const QString& text) { return QChar(0x2066) + text + QChar(0x2069); }

}  // namespace brelmx::ui
