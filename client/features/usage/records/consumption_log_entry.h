#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// One entry of the credit history: a VPN session, an earning, bandwidth, an extra login, or
// any other kind the backend names.
struct ConsumptionLogEntry {
  QString type = QStringLiteral("vpn_time");
  // Zero or negative when credits were added.
  double creditsConsumed = 0;
  std::optional<QString> serverName;
  QDateTime createdAt;

  // Strict types; a `created_at` that is not a date reads as `now`.
  static ConsumptionLogEntry fromJson(const nlohmann::ordered_json& json, const QDateTime& now);
  bool operator==(const ConsumptionLogEntry&) const = default;
};

}  // namespace brelmx
