#include "features/profile/records/bandwidth_status.h"

#include "core/utils/json_reader.h"
#include "features/profile/records/byte_text.h"

namespace brelmx {

BandwidthStatus BandwidthStatus::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  BandwidthStatus s;
  s.usedBytes = r.integer({"used_bytes", "bytes_used"}).value_or(0);
  s.totalBytes = r.integer({"total_quota_bytes", "total_bytes", "quota_bytes"}).value_or(0);
  s.isUnlimited = r.flag({"is_unlimited"}).value_or(s.totalBytes == 0);
  s.usagePercent = r.number({"usage_percent"}).value_or(s.totalBytes < 1 ? 0.0 : double(s.usedBytes) / double(s.totalBytes) * 100);
  r.integer({"remaining_bytes"});
  r.text({"reset_date"});
  return s;
}

QString BandwidthStatus::formattedUsed() const { return byteText(usedBytes); }

QString BandwidthStatus::formattedTotal() const {
  return isUnlimited ? QStringLiteral("Unlimited") : byteText(totalBytes);
}

}  // namespace brelmx
