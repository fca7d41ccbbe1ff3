#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// The diagnostics snapshot: one JSON object wherever it travels (a new ticket, an AI chat
// message, the live chat's first frame).
struct VPNDiagnostics {
  QString connectionStatus = QStringLiteral("unknown");
  std::optional<QString> currentServer;
  std::optional<QString> protocol;
  std::optional<QString> mimicry;
  std::optional<qint64> latencyMs;
  std::optional<double> downloadSpeed;
  std::optional<double> uploadSpeed;
  std::optional<QString> lastError;
  std::optional<QDateTime> lastErrorTime;
  QStringList recentErrors;
  QString platform = QStringLiteral("unknown");
  QString osVersion;
  QString appVersion;
  QString deviceModel;
  QString networkType = QStringLiteral("unknown");
  std::optional<QString> carrierName;
  bool isVpnBlocked = false;
  QString subscriptionPlan = QStringLiteral("free");
  std::optional<QDateTime> expiryDate;
  qint64 devicesUsed = 0;
  qint64 devicesAllowed = 1;

  static VPNDiagnostics fromJson(const nlohmann::ordered_json& json);
  // All twenty-one keys; a missing optional value as null.
  nlohmann::ordered_json toJson() const;
};

}  // namespace brelmx
