#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// The service's verdict on a text message (or an e-mail text, judged the same way).
struct SMSAnalysisResult {
  QString message;
  std::optional<QString> sender;
  bool isScam = false;
  double confidenceScore = 0;
  std::optional<QString> riskLevel;
  QStringList scamIndicators;
  std::optional<QString> scamCategory;
  QString recommendation;
  QDateTime analyzedAt;

  // The confidence as a score out of 100, truncated and kept within 0 to 100.
  int riskScore() const;

  static SMSAnalysisResult fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
