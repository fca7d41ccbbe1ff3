#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// A device registered to the account.
struct UserDevice {
  QString id;
  std::optional<QString> deviceId;
  QString name;
  std::optional<QString> model;
  std::optional<QString> os;
  std::optional<QString> osVersion;
  std::optional<QString> appVersion;
  std::optional<QDateTime> lastActive;
  std::optional<QDateTime> loginDate;
  bool isCurrent = false;
  bool isActive = false;
  std::optional<QString> lastIp;

  // Strict: a present value of the wrong type ("is_current": "true") throws JsonTypeError.
  static UserDevice fromJson(const nlohmann::ordered_json& json);
  UserDevice withCurrent(bool current) const;
};

}  // namespace brelmx
