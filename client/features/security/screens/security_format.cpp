#include "features/security/screens/security_format.h"

#include "app_localizations.h"
#include "rtl_helper.h"

namespace brelmx {

QString SecurityFormat::compactCount(const QString& languageCode, qint64 count) {
  if (count > 999'999) return ui::RtlHelper::formatDouble(languageCode, double(count) / 1'000'000, 1) + QLatin1Char('M');
  if (count > 999) return ui::RtlHelper::formatDouble(languageCode, double(count) / 1'000, 1) + QLatin1Char('K');
  return ui::RtlHelper::formatNumber(languageCode, QVariant::fromValue(count));
}

QString SecurityFormat::timeAgo(const l10n::AppLocalizations& texts, const QDateTime& from, const QDateTime& now,
                                bool weeks) {
  const qint64 seconds = from.isValid() ? from.secsTo(now) : 0;
  if (seconds < 60) return texts.justNow();
  if (seconds < 3600) return texts.minutesAgo(seconds / 60);
  if (seconds < 86400) return texts.hoursAgo(seconds / 3600);
  const qint64 days = seconds / 86400;
  if (weeks && days >= 7) return texts.weeksAgo(days / 7);
  return texts.daysAgo(days);
}

QString SecurityFormat::shortened(const QString& text, int length) {
  return text.size() > length ? text.left(length) + QStringLiteral("...") : text;
}

QVariantList SecurityFormat::textList(const QStringList& texts, qsizetype limit) {
  QVariantList list;
  for (qsizetype i = 0; i < texts.size() && (limit < 0 || i < limit); ++i) list.append(texts[i]);
  return list;
}

}  // namespace brelmx
