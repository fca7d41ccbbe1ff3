/*
 * Assembles one reading of the status page from its components, regions and incidents. Each list
 * element is read by its own type's fromJson, and an exception from one of them leaves the whole
 * reading unread. An absent list simply stays empty.
 */
#include "features/support/records/system_status.h"

#include "core/utils/clock.h"
#include "features/support/records/required_fields.h"

namespace brelmx {

ComponentStatus ComponentStatus::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  ComponentStatus component;
  component.id = requiredText(r, "id");
  component.name = requiredText(r, "name");
  // The level is optional although id and name are not: a component without a known level shows as
  // operational.
  component.status = statusLevelFromName(r.text({"status"}));
  component.message = r.text({"message"});
  return component;
}

RegionStatus RegionStatus::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  RegionStatus region;
  region.name = requiredText(r, "name");
  region.code = requiredText(r, "code");
  region.status = statusLevelFromName(r.text({"status"}));
  region.message = r.text({"message"});
  // Count and load stay empty when absent, which keeps "not reported" apart from a real 0.
  region.serverCount = r.integer({"server_count"});
  region.loadPercent = r.integer({"load_percent"});
  return region;
}

SystemStatus SystemStatus::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  SystemStatus status;
  status.overall = statusLevelFromName(r.text({"overall"}));
  if (const auto* components = r.objectList({"components"})) {
    for (const auto& component : *components) status.components.append(ComponentStatus::fromJson(component));
  }
  if (const auto* regions = r.objectList({"regions"})) {
    for (const auto& region : *regions) status.regions.append(RegionStatus::fromJson(region));
  }
  if (const auto* incidents = r.objectList({"incidents"})) {
    for (const auto& incident : *incidents) status.incidents.append(Incident::fromJson(incident));
  }
  // Only an absent date falls back to the clock; one that does not parse fails the reading.
  status.lastUpdatedAt = r.strictDate({"last_updated"}).value_or(Clock::current().now());
  return status;
}

// Sets just the time, because the member defaults already describe an operational page with empty
// lists.
SystemStatus SystemStatus::placeholder() {
  SystemStatus status;
  status.lastUpdatedAt = Clock::current().now();
  return status;
}

}  // namespace brelmx
