/*
 * Counts the entries of "bonuses", reading the other keys only so that a wrongly typed value is
 * refused.
 */
#include "features/ads/records/active_bonuses_response.h"

#include "core/utils/json_reader.h"

namespace brelmx {

ActiveBonusesResponse ActiveBonusesResponse::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  ActiveBonusesResponse a;
  // Without the list the count stays 0; with three valid entries it is 3.
  if (const auto* list = r.objectList({"bonuses"})) {
    for (const auto& element : *list) {
      const JsonReader b(element);
      b.requiredText({"bonus_type"});
      b.number({"multiplier"});
      b.text({"description"});
      ++a.bonusCount;
    }
  }
  r.number({"total_multiplier"});
  return a;
}

}  // namespace brelmx
