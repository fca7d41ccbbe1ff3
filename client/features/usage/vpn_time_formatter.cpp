/*
 * Picks the largest fitting unit and adds at most one smaller unit, cutting off the rest by
 * integer division: 3661 seconds reads "1h 1m".
 */
#include "features/usage/vpn_time_formatter.h"

#include <cmath>

namespace brelmx {

QString VpnTimeFormatter::format(double minutes) {
  // Written as a negation so that NaN, for which every comparison is false, also gives "0 sec" and
  // never reaches llround.
  if (!(minutes > 0)) return QStringLiteral("0 sec");
  return formatSeconds(static_cast<qint64>(std::llround(minutes * 60)));
}

QString VpnTimeFormatter::formatSeconds(qint64 s) {
  if (s <= 0) return QStringLiteral("0 sec");
  if (s < 60) return QStringLiteral("%1 sec").arg(s);
  if (s < 3600) {
    const qint64 m = s / 60, r = s % 60;
    return r == 0 ? QStringLiteral("%1 min").arg(m) : QStringLiteral("%1m %2s").arg(m).arg(r);
  }
  if (s < 86400) {
    const qint64 h = s / 3600, m = (s % 3600) / 60;
    return m == 0 ? QStringLiteral("%1 hr").arg(h) : QStringLiteral("%1h %2m").arg(h).arg(m);
  }
  const qint64 d = s / 86400;
  if (d < 7) {
    const qint64 h = (s % 86400) / 3600;
    return h > 0 ? QStringLiteral("%1d %2h").arg(d).arg(h) : QStringLiteral("%1d").arg(d);
  }
  if (d < 30) return QStringLiteral("%1d").arg(d);
  // Weeks start only at 30 days: 29 days stays "29d", 30 gives "4w 2d" and 35, with no remainder,
  // "5w". Hours no longer show from 7 days on.
  const qint64 w = d / 7, r = d % 7;
  return r > 0 ? QStringLiteral("%1w %2d").arg(w).arg(r) : QStringLiteral("%1w").arg(w);
}

QString VpnTimeFormatter::formatMinutes(qint64 minutes) {
  if (minutes <= 0) return QStringLiteral("0 min");
  const qint64 h = minutes / 60, m = minutes % 60;
  if (h == 0) return QStringLiteral("%1 min").arg(m);
  return m == 0 ? QStringLiteral("%1 hr").arg(h) : QStringLiteral("%1 hr %2 min").arg(h).arg(m);
}

}  // namespace brelmx
