/*
 * Builds the subscription record from a JSON object, giving each absent field except the expiry
 * date a default that repeats the member's initialiser in the header.
 */
#include "features/static_ip/records/static_ip_subscription.h"

#include "core/utils/json_reader.h"

namespace brelmx {

StaticIpSubscription StaticIpSubscription::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  StaticIpSubscription subscription;
  // An absent plan and an unknown plan word both end as personal, the second through the parser's
  // fallback.
  subscription.planType = staticIpPlanTypeFromString(r.text({"planType"}).value_or(QStringLiteral("PERSONAL")));
  subscription.status = r.text({"status"}).value_or(QStringLiteral("INACTIVE"));
  subscription.priceMonthly = r.number({"priceMonthly"}).value_or(0);
  subscription.regionsIncluded = r.integer({"regionsIncluded"}).value_or(1);
  subscription.regionsUsed = r.integer({"regionsUsed"}).value_or(0);
  subscription.portForwardsPerRegion = r.integer({"portForwardsPerRegion"}).value_or(1);
  subscription.expiresAt = r.strictDate({"expiresAt"});
  // These two dates are read but not kept in the record.
  r.strictDate({"startedAt"});
  r.strictDate({"cancelledAt"});
  return subscription;
}

}  // namespace brelmx
