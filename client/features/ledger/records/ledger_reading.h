#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "core/utils/json_reader.h"

namespace brelmx::ledger {

// The ledger amounts travel as decimal texts; locally built ones carry eight decimals.
QString decimalText(double value);
// A decimal text as a number; 0 when it does not spell one.
double decimalValue(const QString& text);
// Halves away from zero, as the ledger rounds minutes and seconds.
qint64 roundedAway(double value);
// "0 min", "45 min", "2 hr", "2 hr 5 min": plain digits, the ledger's own VPN time text.
QString formatVPNTime(qint64 minutes);

// A date field: missing or null gives `fallback`; a text that is no ISO 8601 time, or any
// other type, makes the record unreadable.
QDateTime ledgerDate(const JsonReader& r, const char* key, const QDateTime& fallback);
std::optional<QDateTime> ledgerDateOrNone(const JsonReader& r, const char* key);

}  // namespace brelmx::ledger
