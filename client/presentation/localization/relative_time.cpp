/*
 * Turns the gap between two moments into one localized phrase by testing rising limits in seconds,
 * so 7199 seconds reads as 1 hour.
 */
#include "presentation/localization/relative_time.h"

#include "app_localizations.h"

namespace brelmx {

QString relativeTime(const QDateTime& moment, const QDateTime& now, const l10n::AppLocalizations& texts) {
  const qint64 seconds = moment.secsTo(now);
  if (seconds < 60) return texts.justNow();
  if (seconds < 3600) return texts.minutesAgo(int(seconds / 60));
  if (seconds < 86400) return texts.hoursAgo(int(seconds / 3600));
  return texts.daysAgo(int(seconds / 86400));
}

}  // namespace brelmx
