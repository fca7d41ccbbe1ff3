/*
 * Converts between the ledger's decimal texts, numbers, time texts and dates for the record
 * readers.
 */
#include "features/ledger/records/ledger_reading.h"

#include <cmath>

namespace brelmx::ledger {

QString decimalText(double value) { return QString::number(value, 'f', 8); }

double decimalValue(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  return ok && std::isfinite(value) ? value : 0.0;
}

// 2.5 becomes 3 and -2.5 becomes -3.
qint64 roundedAway(double value) { return JsonReader::saturatedWhole(std::round(value)); }

// 125 minutes give "2 hr 5 min"; negative input gives "0 min".
QString formatVPNTime(qint64 minutes) {
  if (minutes < 1) return QStringLiteral("0 min");
  if (minutes < 60) return QStringLiteral("%1 min").arg(minutes);
  const qint64 hours = minutes / 60;
  const qint64 rest = minutes % 60;
  if (rest == 0) return QStringLiteral("%1 hr").arg(hours);
  return QStringLiteral("%1 hr %2 min").arg(hours).arg(rest);
}

QDateTime ledgerDate(const JsonReader& r, const char* key, const QDateTime& fallback) {
  return ledgerDateOrNone(r, key).value_or(fallback);
}

std::optional<QDateTime> ledgerDateOrNone(const JsonReader& r, const char* key) {
  return r.strictDate({key});
}

}  // namespace brelmx::ledger
