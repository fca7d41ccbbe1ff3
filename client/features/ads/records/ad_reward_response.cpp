/*
 * Reads the verdict on a watched ad, starting from the plain reward keys and letting a nested
 * "reward" with positive credits override both type and amount.
 */
#include "features/ads/records/ad_reward_response.h"

#include <cmath>

#include "core/utils/json_reader.h"

namespace brelmx {

AdRewardResponse AdRewardResponse::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  AdRewardResponse a;
  a.success = r.flag({"success"}).value_or(false);
  if (const auto* session = r.object({"session"})) a.session = AdSession::fromJson(*session);
  a.rewardType = r.text({"reward_type"}).value_or(QStringLiteral("vpn_seconds"));
  a.rewardAmount = r.integer({"reward_amount"}).value_or(0);
  a.rewardPending = r.flag({"reward_pending"}).value_or(false);
  if (const auto* reward = r.object({"reward"})) {
    const JsonReader rr(*reward);
    const std::optional<double> credits = rr.number({"credits_earned"});
    const std::optional<qint64> minutes = rr.integer({"vpn_minutes_equivalent"});
    rr.number({"new_credit_balance"});
    rr.text({"provider"});
    // Zero or absent credits keep the plain "reward_type" and "reward_amount" read above.
    if (credits && *credits > 0) {
      a.rewardType = QStringLiteral("credits");
      const std::optional<qint64> rounded = JsonReader::checkedWhole(std::round(*credits));
      // The range matters only when the rounded credits are needed: given minutes are used
      // whatever the size of the credits.
      if (!minutes && !rounded) throw JsonTypeError("type error: \"credits_earned\" holds a number beyond the 64-bit range");
      // 2.5 credits with 30 minutes give 30; without minutes they give 3.
      a.rewardAmount = minutes ? *minutes : *rounded;
    }
  }
  return a;
}

}  // namespace brelmx
