#include "features/profile/records/referral_info.h"

#include "core/utils/json_reader.h"

namespace brelmx {

namespace {

void readCounts(const JsonReader& r, ReferralInfo& info) {
  info.totalReferrals = r.integer({"total_referrals"}).value_or(info.totalReferrals);
  info.activeReferrals = r.integer({"active_referrals"}).value_or(info.activeReferrals);
  info.totalEarnings = r.number({"total_earnings"}).value_or(info.totalEarnings);
  info.pendingEarnings = r.number({"pending_earnings"}).value_or(info.pendingEarnings);
}

}  // namespace

ReferralInfo ReferralInfo::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  ReferralInfo info;
  info.code = r.text({"code"});
  info.referralUrl = r.text({"referral_url"});
  readCounts(r, info);
  if (const auto* geo = r.find({"geo_info"})) {
    info.isEnabled = JsonReader(*geo).flag({"is_enabled"}).value_or(true);
  }
  return info;
}

ReferralInfo ReferralInfo::withStatistics(const nlohmann::ordered_json& stats) const {
  ReferralInfo updated = *this;
  readCounts(JsonReader(stats), updated);
  return updated;
}

}  // namespace brelmx
