#include "core/utils/relative_time.h"

#include "app_localizations.h"

namespace brelmx {

// Picks the largest unit that fits, using thresholds in seconds and integer division.
QString relativeTime(const QDateTime& moment, const QDateTime& now, const l10n::AppLocalizations& texts,
                     BeyondAWeek beyond) {
  // An invalid moment counts as zero seconds and a future one comes out negative; both end in the
  // first branch.
  const qint64 seconds = moment.isValid() ? moment.secsTo(now) : 0;
  if (seconds < 60) return texts.justNow();
  if (seconds < 3600) return texts.minutesAgo(int(seconds / 60));
  if (seconds < 86400) return texts.hoursAgo(int(seconds / 3600));
  const qint64 days = seconds / 86400;
  if (days < 7 || beyond == BeyondAWeek::Days) return texts.daysAgo(int(days));
  // 20 days give 2 weeks.
  if (beyond == BeyondAWeek::Weeks) return texts.weeksAgo(int(days / 7));
  const QDate date = moment.toLocalTime().date();
  return QStringLiteral("%1/%2/%3").arg(date.day()).arg(date.month()).arg(date.year());
}

}  // namespace brelmx
