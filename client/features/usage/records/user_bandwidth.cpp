/*
 * Reads the data allowance from JSON; absent figures become zero, absent flags false.
 */
#include "features/usage/records/user_bandwidth.h"

#include "core/utils/json_reader.h"

namespace brelmx {

UserBandwidth UserBandwidth::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  UserBandwidth b;
  b.userId = r.integer({"user_id"}).value_or(0);
  b.totalQuotaBytes = r.integer({"total_quota_bytes"}).value_or(0);
  b.usedBytes = r.integer({"used_bytes"}).value_or(0);
  // Taken as sent, not computed as quota minus use. When absent it is 0, which
  // `AddonProvider::isOverLimit` takes as used up unless the plan is unlimited.
  b.remainingBytes = r.integer({"remaining_bytes"}).value_or(0);
  b.totalQuotaGb = r.number({"total_quota_gb"}).value_or(0);
  b.usedGb = r.number({"used_gb"}).value_or(0);
  b.remainingGb = r.number({"remaining_gb"}).value_or(0);
  b.usagePercent = r.number({"usage_percent"}).value_or(0);
  b.resetDate = r.dateOrNone({"reset_date"});
  b.hasActiveAddons = r.flag({"has_active_addons"}).value_or(false);
  b.isUnlimited = r.flag({"is_unlimited"}).value_or(false);
  return b;
}

}  // namespace brelmx
