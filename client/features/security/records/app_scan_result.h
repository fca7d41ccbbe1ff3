#pragma once

#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// The service's verdict on one app (also an entry of the stalkerware check's answer).
struct AppScanResult {
  QString packageName;
  std::optional<QString> appName;
  bool isMalicious = false;
  bool isSpyware = false;
  bool isStalkerware = false;
  qint64 riskScore = 0;
  QString riskLevel = QStringLiteral("low");
  QStringList threats;
  QStringList permissions;
  QStringList dangerousPermissions;
  nlohmann::ordered_json details = nlohmann::ordered_json::object();

  bool hasThreats() const { return !threats.isEmpty() || isMalicious || isSpyware || isStalkerware; }

  static AppScanResult fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
