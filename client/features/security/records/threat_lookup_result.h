/*
 * Plain record of one lookup's verdict, filled by fromJson.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// The verdict of one indicator lookup.
struct ThreatLookupResult {
  QString indicator;
  bool isMalicious = false;
  std::optional<QString> severity;
  qint64 riskScore = 0;
  QStringList sources;
  QStringList tags;
  // Starts as an empty object rather than JSON null, so code can treat it as an object without a
  // check.
  nlohmann::ordered_json details = nlohmann::ordered_json::object();

  static ThreatLookupResult fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
