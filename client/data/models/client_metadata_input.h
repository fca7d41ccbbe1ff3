#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// The device and app description that sign-ins send as "client_metadata".
struct ClientMetadataInput {
  std::optional<QString> platform;
  std::optional<QString> osName;
  std::optional<QString> osVersion;
  std::optional<QString> deviceType;
  std::optional<QString> deviceManufacturer;
  std::optional<QString> deviceModel;
  std::optional<QString> deviceId;
  std::optional<QString> screenResolution;
  std::optional<QString> appVersion;
  std::optional<QString> appBuild;
  std::optional<QString> appIdentifier;
  std::optional<QString> language;
  std::optional<QString> timezone;
  std::optional<QString> fcmToken;

  // The keys in field order; a field without a value is left out.
  nlohmann::ordered_json toJson() const;
  ClientMetadataInput copyWithFcmToken(std::optional<QString> token) const;
  QString toString() const;
};

}  // namespace brelmx
