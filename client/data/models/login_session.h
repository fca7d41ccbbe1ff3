#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

class Clock;

// One device signed into the account, an entry of the device list.
struct LoginSession {
  QString id;
  std::optional<QString> deviceName;
  std::optional<QString> os;
  std::optional<QString> ipAddress;
  std::optional<QString> location;
  QDateTime loginDate;
  std::optional<QDateTime> lastActiveAt;
  bool isCurrent = false;
  bool isActive = true;

  bool operator==(const LoginSession&) const = default;

  // The time the sessions are ordered by: the last activity, else the sign-in.
  QDateTime latestActivity() const { return lastActiveAt.value_or(loginDate); }

  // Dates that are missing or unreadable count as absent (the sign-in then is `clock`'s now);
  // texts and flags of the wrong type throw JsonTypeError.
  static LoginSession fromJson(const nlohmann::ordered_json& json, const Clock& clock);
};

}  // namespace brelmx
