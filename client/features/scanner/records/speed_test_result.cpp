/*
 * Reads the host's speed test from its map and words speeds for display and for the log.
 */
#include "features/scanner/records/speed_test_result.h"

#include <QDateTime>

#include "core/utils/json_reader.h"
#include "features/scanner/records/variant_map_reader.h"

namespace brelmx {

QString SpeedTestResult::formatSpeed(double mbps) {
  // Compared before rounding, so 999.96 shows as "1000.0 Mbps" while 1200 shows as "1.2 Gbps".
  if (mbps >= 1000) return QString::number(mbps / 1000, 'f', 1) + QStringLiteral(" Gbps");
  return QString::number(mbps, 'f', 1) + QStringLiteral(" Mbps");
}

SpeedTestResult SpeedTestResult::fromMap(const QVariantMap& map) {
  const VariantMapReader r(map);
  SpeedTestResult s;
  s.downloadSpeed = r.number("downloadSpeed").value_or(0);
  s.uploadSpeed = r.number("uploadSpeed").value_or(0);
  s.ping = r.integer("ping").value_or(-1);
  // These four values are not kept; reading them makes a wrong kind throw like the fields above.
  r.flag("success");
  r.number("downloadBytes");
  r.number("uploadBytes");
  r.text("error");
  if (const auto ms = r.integer("timestamp")) {
    // QDateTime covers about ±292 million years; beyond that there is no instant.
    constexpr qint64 kLimit = 8'640'000'000'000'000LL;
    // Both limits themselves are accepted, and the timestamp is checked without being stored.
    if (*ms > kLimit || *ms < -kLimit) throw JsonTypeError("timestamp is not a valid instant");
  }
  return s;
}

QString SpeedTestResult::text() const {
  return QStringLiteral("SpeedTestResult(download: %1, upload: %2, ping: %3ms)")
      .arg(formatSpeed(downloadSpeed), formatSpeed(uploadSpeed))
      .arg(ping);
}

}  // namespace brelmx
