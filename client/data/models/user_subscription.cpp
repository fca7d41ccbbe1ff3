#include "data/models/user_subscription.h"

#include <algorithm>

#include "core/utils/clock.h"
#include "data/models/account_json.h"
#include "data/models/plan_name.h"

namespace brelmx {

UserSubscription UserSubscription::fromJson(const account_json::Json& json, const Clock& clock) {
  using namespace account_json;
  UserSubscription result;
  const Json* group = value(json, "group");
  if (group && !group->is_object()) throw std::invalid_argument("account: \"group\" is not an object");

  const Json* id = value(json, "group_id");
  if (!id && group) id = value(*group, "id");
  if (!id) id = value(json, "id");
  if (id) result.groupId = textForm(*id);

  const Json* name = value(json, "group_name");
  if (!name) name = value(json, "plan_name");
  if (!name && group) name = value(*group, "name");
  if (auto text = optionalText(name, "group_name")) result.planName = *text;

  const Json* devices = value(json, "max_devices");
  if (!devices) devices = value(json, "maxDevices");
  if (auto count = optionalInteger(devices, "max_devices")) result.maxDevices = *count;

  const Json* expires = value(json, "expires_at");
  result.expiresAt = expires ? strictDate(expires, "expires_at") : strictDate(value(json, "expiresAt"), "expiresAt");
  result.duration = optionalInteger(value(json, "duration"), "duration");
  const Json* created = value(json, "created_at");
  result.createdAt = created ? strictDate(created, "created_at") : strictDate(value(json, "createdAt"), "createdAt");

  const Json* status = value(json, "status");
  if (status && status->is_string() && status->get<std::string>() == "ACTIVE") {
    result.isActive = true;
  } else {
    result.isActive = !result.expiresAt || *result.expiresAt > clock.now();
  }
  return result;
}

account_json::Json UserSubscription::toJson() const {
  using namespace account_json;
  bool numeric = false;
  const qint64 groupNumber = groupId.toLongLong(&numeric);
  Json json = Json::object();
  json["group"] = Json{{"id", numeric ? groupNumber : 0}, {"name", planName.toStdString()}};
  json["max_devices"] = maxDevices;
  json["expiresAt"] = dateJson(expiresAt);
  json["duration"] = duration ? Json(*duration) : Json(nullptr);
  json["created_at"] = dateJson(createdAt);
  return json;
}

std::optional<qint64> UserSubscription::daysRemaining(const Clock& clock) const {
  if (!expiresAt) return std::nullopt;
  constexpr qint64 kMsPerDay = 24LL * 60 * 60 * 1000;
  // Integer division truncates toward zero, as whole days do.
  return clock.now().msecsTo(*expiresAt) / kMsPerDay;
}

std::optional<double> UserSubscription::progressPercentage(const Clock& clock) const {
  if (!expiresAt || !duration || *duration <= 0) return std::nullopt;
  const qint64 days = *daysRemaining(clock);
  if (days <= 0) return 0.0;
  return std::clamp(static_cast<double>(days) / static_cast<double>(*duration), 0.0, 1.0);
}

QString UserSubscription::displayPlanName() const { return toDisplayName(planName); }

}  // namespace brelmx
