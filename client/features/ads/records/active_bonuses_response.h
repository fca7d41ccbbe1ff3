#pragma once

#include <QtGlobal>
#include <nlohmann/json.hpp>

namespace brelmx {

// The user's active ad bonuses: GET /ad/bonuses. The client only counts them.
struct ActiveBonusesResponse {
  qint64 bonusCount = 0;

  // Each bonus must be an object with a text "bonus_type"; its other keys are checked and dropped.
  static ActiveBonusesResponse fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
