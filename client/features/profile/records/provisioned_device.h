#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

class Clock;

// A device provisioned for the account (first page of "/devices/").
struct ProvisionedDevice {
  std::optional<QString> id;
  std::optional<QString> uuid;
  std::optional<QString> deviceName;
  std::optional<QString> deviceType;
  std::optional<QString> status;
  std::optional<QString> activationCode;
  std::optional<QString> lastIp;
  std::optional<QString> platform;
  std::optional<QString> appVersion;
  std::optional<QDateTime> activationExpires;
  std::optional<QDateTime> lastSeenAt;
  std::optional<QDateTime> activatedAt;
  QDateTime createdAt;

  // Strict; a missing or unparsable "created_at" is the clock's now.
  static ProvisionedDevice fromJson(const nlohmann::ordered_json& json, const Clock& clock);
};

}  // namespace brelmx
