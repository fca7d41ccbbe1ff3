/*
 * Reads the account's traffic totals from JSON, taking 0 for an absent number, and turns them into
 * short texts for display.
 */
#include "features/profile/records/vpn_usage_stats.h"

#include "core/utils/json_reader.h"
#include "features/profile/records/byte_text.h"

namespace brelmx {

VpnUsageStats VpnUsageStats::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  VpnUsageStats s;
  s.totalConnections = r.integer({"total_connections"}).value_or(0);
  s.totalDuration = std::chrono::seconds(r.integer({"total_duration_seconds"}).value_or(0));
  s.bytesDownloaded = r.integer({"bytes_downloaded", "download"}).value_or(0);
  s.bytesUploaded = r.integer({"bytes_uploaded", "upload"}).value_or(0);
  // Both results are dropped. The reads still apply the strict check, so a value of the wrong type
  // under either key throws.
  r.text({"most_used_server"});
  r.text({"most_used_protocol"});
  return s;
}

QString VpnUsageStats::formattedUpload() const { return byteText(bytesUploaded); }
QString VpnUsageStats::formattedDownload() const { return byteText(bytesDownloaded); }

QString VpnUsageStats::formattedDuration() const {
  const auto hours = std::chrono::duration_cast<std::chrono::hours>(totalDuration);
  // Taking the whole hours off first leaves the minutes below 60: 7500 s is 2 hours and 300 s,
  // shown as "2h 5m".
  const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(totalDuration - hours);
  if (hours.count() < 1) return QStringLiteral("%1m").arg(minutes.count());
  return QStringLiteral("%1h %2m").arg(hours.count()).arg(minutes.count());
}

}  // namespace brelmx
