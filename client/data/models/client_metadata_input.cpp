#include "data/models/client_metadata_input.h"

namespace brelmx {

nlohmann::ordered_json ClientMetadataInput::toJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  const std::pair<const char*, const std::optional<QString>*> fields[] = {
      {"platform", &platform},
      {"osName", &osName},
      {"osVersion", &osVersion},
      {"deviceType", &deviceType},
      {"deviceManufacturer", &deviceManufacturer},
      {"deviceModel", &deviceModel},
      {"deviceId", &deviceId},
      {"screenResolution", &screenResolution},
      {"appVersion", &appVersion},
      {"appBuild", &appBuild},
      {"appIdentifier", &appIdentifier},
      {"language", &language},
      {"timezone", &timezone},
      {"fcmToken", &fcmToken},
  };
  for (const auto& [key, value] : fields) {
    if (*value) json[key] = (*value)->toStdString();
  }
  return json;
}

ClientMetadataInput ClientMetadataInput::copyWithFcmToken(std::optional<QString> token) const {
  ClientMetadataInput copy = *this;
  copy.fcmToken = std::move(token);
  return copy;
}

QString ClientMetadataInput::toString() const {
  const auto show = [](const std::optional<QString>& v) { return v.value_or(QStringLiteral("null")); };
  return QStringLiteral("ClientMetadataInput(platform: %1, osName: %2, osVersion: %3, deviceType: %4, deviceModel: %5, "
                        "appVersion: %6)")
      .arg(show(platform), show(osName), show(osVersion), show(deviceType), show(deviceModel), show(appVersion));
}

}  // namespace brelmx
