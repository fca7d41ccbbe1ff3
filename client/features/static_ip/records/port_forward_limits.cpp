/*
 * Reads an allowance from JSON, with 0 for each missing counter.
 */
#include "features/static_ip/records/port_forward_limits.h"

#include "core/utils/json_reader.h"

namespace brelmx {

PortForwardLimits PortForwardLimits::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  PortForwardLimits limits;
  limits.includedTotal = r.integer({"includedTotal"}).value_or(0);
  limits.includedUsed = r.integer({"includedUsed"}).value_or(0);
  limits.addonTotal = r.integer({"addonTotal"}).value_or(0);
  // Read for the type check alone: a wrong type still fails the whole read.
  r.integer({"addonUsed"});
  r.integer({"totalAvailable"});
  return limits;
}

}  // namespace brelmx
