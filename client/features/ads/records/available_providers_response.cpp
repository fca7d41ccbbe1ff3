/*
 * Holds the backend's list of ad networks along with the names it recommends, uses or wants to
 * switch to. fromJson stores those names as sent, without matching them to the list; the lookup
 * methods do that on each call. toJson writes the part that is cached.
 */
#include "features/ads/records/available_providers_response.h"

#include "core/utils/json_reader.h"

namespace brelmx {

namespace {

// The result points into the given list, so it is valid only while that vector lives unchanged.
// With duplicate names the first entry wins.
const AvailableAdProvider* byName(const std::vector<AvailableAdProvider>& list, const std::optional<QString>& name) {
  if (!name) return nullptr;
  for (const AvailableAdProvider& p : list) {
    if (p.provider == *name) return &p;
  }
  return nullptr;
}

}  // namespace

const AvailableAdProvider* AvailableProvidersResponse::currentProviderObject() const {
  return byName(providers, currentProvider);
}

const AvailableAdProvider* AvailableProvidersResponse::recommendedProviderObject() const {
  // The fallback needs a recommendation: with no name the answer is null even when the list has
  // entries. With "unity" and "levelplay" listed, an unknown name gives "unity".
  if (!recommendedProvider) return nullptr;
  if (const AvailableAdProvider* found = byName(providers, recommendedProvider)) return found;
  return providers.empty() ? nullptr : &providers.front();
}

const AvailableAdProvider* AvailableProvidersResponse::switchToProviderObject() const {
  return byName(providers, switchToProvider);
}

AvailableProvidersResponse AvailableProvidersResponse::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  AvailableProvidersResponse a;
  a.success = r.flag({"success"}).value_or(false);
  a.detectedCountry = r.text({"detected_country"}).value_or(QString());
  if (const auto* list = r.objectList({"providers"})) {
    // A single malformed entry throws and the whole response is refused, not just that network.
    for (const auto& element : *list) a.providers.push_back(AvailableAdProvider::fromJson(element));
  }
  a.recommendedProvider = r.text({"recommended_provider"});
  a.totalRemainingToday = r.integer({"total_remaining_today"}).value_or(0);
  a.totalDailyLimit = r.integer({"total_daily_limit"}).value_or(0);
  a.canWatchAny = r.flag({"can_watch_any"}).value_or(false);
  a.globalCooldownSeconds = r.integer({"global_cooldown_seconds"}).value_or(0);
  a.currentProvider = r.text({"current_provider"});
  a.shouldSwitch = r.flag({"should_switch"}).value_or(false);
  a.switchToProvider = r.text({"switch_to_provider"});
  a.switchReason = r.text({"switch_reason"});
  // Read for its type alone; the address is not kept.
  r.text({"ip_address"});
  r.integer({"ip_daily_total"});
  return a;
}

// A response read back from this form has shouldSwitch false and no current or switch name, so
// those two lookups give null.
nlohmann::ordered_json AvailableProvidersResponse::toJson() const {
  nlohmann::ordered_json json;
  json["success"] = success;
  json["detected_country"] = detectedCountry.toStdString();
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  // List order is kept, because the recommended lookup may fall back to the first entry.
  for (const AvailableAdProvider& p : providers) list.push_back(p.toJson());
  json["providers"] = std::move(list);
  json["recommended_provider"] = toJsonOrNull(recommendedProvider);
  json["total_remaining_today"] = totalRemainingToday;
  json["total_daily_limit"] = totalDailyLimit;
  json["can_watch_any"] = canWatchAny;
  json["global_cooldown_seconds"] = globalCooldownSeconds;
  return json;
}

}  // namespace brelmx
