#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// The backend's answer to a device claim: the short-lived code the user types on the device.
struct ClaimDeviceResponse {
  std::optional<bool> success;
  QString message;
  QString setupCode;
  // Local time when the answer gave no zone.
  QDateTime expiresAt;
  QString deviceId;
  std::optional<QString> model;

  // A missing setup_code, expires_at or device_id, a value of another type or an unreadable
  // date is a JsonTypeError.
  static ClaimDeviceResponse fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
