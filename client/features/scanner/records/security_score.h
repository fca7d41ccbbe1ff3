#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <vector>

#include "features/scanner/records/security_recommendation.h"

namespace brelmx {

// The network's score, grade and findings after a scan.
struct SecurityScore {
  qint64 score = 0;
  QString grade = QStringLiteral("N/A");
  qint64 vulnerableDevices = 0;
  std::vector<SecurityRecommendation> recommendations;
  QDateTime lastUpdated;

  int criticalCount() const;
  // "Excellent" from 90, "Good" from 70, "Fair" from 50, else "Poor"; not localised.
  QString scoreLabel() const;

  // A missing lastUpdated is now.
  static SecurityScore fromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json toJson() const;
};

}  // namespace brelmx
