/*
 * Reads an ad session, keeping its id, status and token and checking the rest by type.
 */
#include "features/ads/records/ad_session.h"

#include "core/utils/json_reader.h"

namespace brelmx {

AdSession AdSession::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  AdSession s;
  s.id = r.requiredInteger({"id"});
  s.status = r.requiredText({"status"});
  s.token = r.requiredText({"token"});
  // From here on the results are dropped on purpose; removing a required read would let an
  // incomplete session through.
  r.requiredInteger({"user_id"});
  r.requiredText({"provider"});
  r.requiredText({"ad_type"});
  r.text({"ad_unit_id"});
  r.text({"reward_type"});
  r.integer({"reward_amount"});
  r.strictDate({"verified_at"});
  r.text({"platform"});
  r.text({"device_id"});
  r.requiredDate({"created_at"});
  r.requiredDate({"expires_at"});
  return s;
}

}  // namespace brelmx
