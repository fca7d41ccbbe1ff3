/*
 * Reads one token reward. The id, reason, amount and creation date must be present, while the post
 * and answer ids stay empty when the reward names none.
 */
#include "features/community/records/token_reward.h"

#include "core/utils/json_reader.h"

namespace brelmx::community {

TokenReward TokenReward::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  TokenReward reward;
  reward.id = r.requiredText({"id"});
  reward.reason = r.requiredText({"reason"});
  reward.amount = r.requiredInteger({"amount"});
  reward.postId = r.text({"post_id"});
  reward.answerId = r.text({"answer_id"});
  reward.createdAt = r.requiredDate({"created_at"});
  return reward;
}

}  // namespace brelmx::community
