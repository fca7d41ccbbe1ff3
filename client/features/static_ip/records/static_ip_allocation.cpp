/*
 * Builds one allocation from JSON together with its nested rules and limits, each read by its own
 * record's fromJson().
 */
#include "features/static_ip/records/static_ip_allocation.h"

#include "core/utils/json_reader.h"

namespace brelmx {

StaticIpAllocation StaticIpAllocation::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  StaticIpAllocation allocation;
  allocation.id = r.lenientInteger({"id"}).value_or(0);
  allocation.region = r.text({"region"}).value_or(QString());
  allocation.publicIp = r.text({"publicIp"}).value_or(QString());
  allocation.status = staticIpAllocationStatusFromString(r.text({"status"}).value_or(QStringLiteral("PENDING")));
  allocation.portForwardsIncluded = r.integer({"portForwardsIncluded"}).value_or(0);
  allocation.portForwardsUsed = r.integer({"portForwardsUsed"}).value_or(0);
  allocation.portForwardsFromAddons = r.integer({"portForwardsFromAddons"}).value_or(0);
  // A missing date becomes the moment of reading, so two reads of the same answer can differ here.
  allocation.allocatedAt = r.strictDate({"allocatedAt"}).value_or(QDateTime::currentDateTime());
  r.strictDate({"configuredAt"});
  if (const auto* rules = r.objectList({"portForwardRules"})) {
    // The rules keep the order of the answer, and one that throws ends the whole allocation's
    // read.
    for (const auto& rule : *rules) allocation.portForwardRules.push_back(PortForwardRule::fromJson(rule));
  }
  // Without the key the limits hold no value, which differs from limits whose counters are all 0.
  if (const auto* limits = r.find({"portForwardLimits"})) allocation.portForwardLimits = PortForwardLimits::fromJson(*limits);
  return allocation;
}

}  // namespace brelmx
