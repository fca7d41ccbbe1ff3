#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

#include "features/ads/records/ad_session.h"

namespace brelmx {

// The backend's verdict on a watched ad: POST /ad/verify.
struct AdRewardResponse {
  bool success = false;
  std::optional<AdSession> session;
  qint64 rewardAmount = 0;
  QString rewardType = QStringLiteral("vpn_seconds");
  bool rewardPending = false;

  // A positive "reward"."credits_earned" makes the reward "credits", counted in
  // "vpn_minutes_equivalent" when given, else the credits rounded half away from zero.
  static AdRewardResponse fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
