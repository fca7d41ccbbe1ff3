#include "data/models/login_activity.h"

#include "core/utils/clock.h"
#include "core/utils/json_reader.h"
#include "data/models/account_json.h"
#include "data/models/security_json.h"

namespace brelmx {

std::optional<QString> LoginActivity::location() const {
  if (auto place = security_json::joinedPlace(city, country)) return place;
  return region;
}

QString LoginActivity::authMethodDisplay() const {
  const QString method = authMethod.value_or(QString());
  if (method == QLatin1String("OAUTH_GOOGLE")) return QStringLiteral("Google");
  if (method == QLatin1String("OAUTH_APPLE")) return QStringLiteral("Apple");
  return method;
}

LoginActivity LoginActivity::fromJson(const nlohmann::ordered_json& json, const Clock& clock) {
  const JsonReader read(json);
  LoginActivity event;
  event.eventType = read.text({"event_type"}).value_or(QStringLiteral("UNKNOWN"));
  event.authMethod = read.text({"auth_method"});
  event.success = read.flag({"success"}).value_or(false);
  event.failureReason = read.text({"failure_reason"});
  event.ipAddress = read.text({"ip_address"});
  event.deviceName = read.text({"device_name"});
  event.platform = read.text({"platform"});
  event.country = read.text({"country"});
  event.city = read.text({"city"});
  event.region = read.text({"region"});
  event.createdAt = account_json::strictDate(read.find({"created_at"}), "created_at").value_or(clock.now());
  read.integer({"id"});
  for (const char* key : {"user_agent", "device_id", "device_model", "device_type", "os_version", "app_version",
                          "country_code"}) {
    read.text({key});
  }
  return event;
}

}  // namespace brelmx
