#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

class Clock;

// One sign-in event of the account's history.
struct LoginActivity {
  QString eventType;
  std::optional<QString> authMethod;
  bool success = false;
  std::optional<QString> failureReason;
  std::optional<QString> ipAddress;
  std::optional<QString> deviceName;
  std::optional<QString> platform;
  std::optional<QString> country;
  std::optional<QString> city;
  std::optional<QString> region;
  QDateTime createdAt;

  bool operator==(const LoginActivity&) const = default;

  // City and country, else city, else country, else region.
  std::optional<QString> location() const;
  // The fixed label of a method the sheet does not translate ("Google", "Apple", or as sent).
  QString authMethodDisplay() const;
  QString eventTypeDisplay() const { return eventType; }

  // A missing "created_at" is `clock`'s now; one that is not ISO-8601 text throws, as do
  // members of the wrong type.
  static LoginActivity fromJson(const nlohmann::ordered_json& json, const Clock& clock);
};

}  // namespace brelmx
