#pragma once

#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

namespace brelmx {

// One finding of the network's security score.
struct SecurityRecommendation {
  QString severity = QStringLiteral("MEDIUM");
  QString title;
  QString description;
  QStringList affectedDevices;  // display names

  // Exact, case-sensitive comparisons of the severity.
  bool isCritical() const { return severity == QLatin1String("CRITICAL"); }
  bool isHigh() const { return severity == QLatin1String("HIGH"); }
  bool isMedium() const { return severity == QLatin1String("MEDIUM"); }

  static SecurityRecommendation fromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json toJson() const;
};

}  // namespace brelmx
