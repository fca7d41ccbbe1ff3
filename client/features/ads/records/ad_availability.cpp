/*
 * Reads the backend's answer, where a missing "can_watch" means no and missing "stats" leave the
 * optional empty.
 */
#include "features/ads/records/ad_availability.h"

#include "core/utils/json_reader.h"

namespace brelmx {

AdAvailability AdAvailability::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  AdAvailability a;
  a.canWatch = r.flag({"can_watch"}).value_or(false);
  if (const auto* stats = r.object({"stats"})) a.stats = UserAdStats::fromJson(*stats);
  return a;
}

}  // namespace brelmx
