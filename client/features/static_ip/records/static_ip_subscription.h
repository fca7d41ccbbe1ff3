#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

#include "features/static_ip/records/static_ip_enums.h"

namespace brelmx {

// The user's static-IP plan and how much of it is in use.
struct StaticIpSubscription {
  StaticIpPlanType planType = StaticIpPlanType::personal;
  // Shown as the backend sent it.
  QString status = QStringLiteral("INACTIVE");
  double priceMonthly = 0;
  qint64 regionsIncluded = 1;
  qint64 regionsUsed = 0;
  qint64 portForwardsPerRegion = 1;
  std::optional<QDateTime> expiresAt;

  static StaticIpSubscription fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
