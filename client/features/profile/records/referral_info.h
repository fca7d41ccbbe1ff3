#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// The account's referral summary: code and link from "/referral/code", counts and earnings
// from there or from "/referral/stats".
struct ReferralInfo {
  std::optional<QString> code;
  std::optional<QString> referralUrl;
  qint64 totalReferrals = 0;
  qint64 activeReferrals = 0;
  double totalEarnings = 0;
  double pendingEarnings = 0;
  bool isEnabled = true;

  // Strict: a present value of the wrong type, or a "geo_info" that is no object, throws.
  static ReferralInfo fromJson(const nlohmann::ordered_json& json);
  // Counts and earnings present in a statistics object replace these; the rest stays.
  ReferralInfo withStatistics(const nlohmann::ordered_json& stats) const;
};

}  // namespace brelmx
