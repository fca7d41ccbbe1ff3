#include "data/models/login_session.h"

#include "core/utils/clock.h"
#include "core/utils/json_reader.h"
#include "data/models/account_json.h"
#include "data/models/security_json.h"

namespace brelmx {

namespace {

// The first of `keys` that holds a readable date; values of other types count as absent.
std::optional<QDateTime> firstDate(const nlohmann::ordered_json& json, JsonReader::Keys keys) {
  for (const char* key : keys) {
    if (auto date = account_json::lenientDate(account_json::value(json, key))) return date;
  }
  return std::nullopt;
}

}  // namespace

LoginSession LoginSession::fromJson(const nlohmann::ordered_json& json, const Clock& clock) {
  const JsonReader read(json);
  LoginSession session;
  session.id = read.anyAsText({"id", "device_id"}).value_or(QString());
  session.deviceName = read.text({"device_name", "device_model", "name"});
  session.os = read.text({"os", "platform"});
  session.ipAddress = read.text({"ip_address", "ip", "last_ip"});
  const std::optional<QString> city = read.text({"city"});
  const std::optional<QString> country = read.text({"country"});
  session.location = read.text({"location"});
  if (!session.location) session.location = security_json::joinedPlace(city, country);
  session.loginDate = firstDate(json, {"login_date", "created_at"}).value_or(clock.now());
  session.lastActiveAt = firstDate(json, {"last_active_at", "last_active", "logout_date"});
  session.isCurrent = read.flag({"is_current"}).value_or(false);
  const std::optional<bool> active = read.flag({"is_active"});
  session.isActive = active ? *active : !read.flag({"is_blocked"}).value_or(false);
  for (const char* key : {"device_type", "type", "browser", "user_agent", "app_version"}) read.text({key});
  return session;
}

}  // namespace brelmx
