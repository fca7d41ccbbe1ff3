#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// The service's verdict on a link.
struct URLAnalysisResult {
  QString url;
  bool isMalicious = false;
  std::optional<QString> threatType;
  std::optional<QString> riskLevel;
  qint64 riskScore = 0;
  QStringList warnings;
  nlohmann::ordered_json details = nlohmann::ordered_json::object();
  std::optional<bool> shouldBlock;
  // When the verdict arrived: the answer carries no time of its own, and a row's age counts from it.
  QDateTime receivedAt;

  // The risk score kept within 0 to 100.
  int boundedRiskScore() const;
  // The fixed advice sentence for this verdict.
  QString recommendation() const;

  static URLAnalysisResult fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
