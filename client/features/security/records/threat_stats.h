/*
 * Plain record of indicator counters, filled by fromJson.
 */
#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace brelmx {

// Statistics of the indicator database.
struct ThreatStats {
  qint64 totalIndicators = 0;
  qint64 last24h = 0;
  qint64 last7d = 0;
  // Pairs of type and count in insertion order; looking up one type means walking the list.
  std::vector<std::pair<QString, qint64>> byType;
  std::vector<std::pair<QString, qint64>> bySeverity;
  QDateTime lastUpdated;

  static ThreatStats fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
