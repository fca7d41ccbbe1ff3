/*
 * Reads a link verdict from JSON and derives from it a bounded score and a sentence of advice.
 */
#include "features/security/records/url_analysis_result.h"

#include <algorithm>

#include "features/security/records/security_json.h"

namespace brelmx {

// Clamps in 64 bits before narrowing, so a huge score cannot wrap: 250 gives 100 and -5 gives 0.
int URLAnalysisResult::boundedRiskScore() const { return static_cast<int>(std::clamp<qint64>(riskScore, 0, 100)); }

QString URLAnalysisResult::recommendation() const {
  // The malicious flag outranks the score, so it decides even at a score of 0.
  if (isMalicious) return QStringLiteral("This URL appears to be malicious. Do not visit this website.");
  // A score of exactly 50 gets the last sentence, 51 this one.
  if (boundedRiskScore() > 50) return QStringLiteral("This URL has some risk indicators. Proceed with caution.");
  return QStringLiteral("This URL appears to be safe.");
}

URLAnalysisResult URLAnalysisResult::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  URLAnalysisResult u;
  u.url = r.text({"url"}).value_or(QString());
  u.isMalicious = r.flag({"is_malicious"}).value_or(false);
  u.threatType = r.text({"threat_type"});
  u.riskLevel = r.text({"risk_level"});
  u.riskScore = r.integer({"risk_score"}).value_or(0);
  u.warnings = r.textList({"warnings"}).value_or(QStringList());
  u.details = objectOrEmpty(r, "details");
  // No fallback here, so no answer stays distinct from false.
  u.shouldBlock = r.flag({"should_block"});
  u.receivedAt = QDateTime::currentDateTime();
  return u;
}

}  // namespace brelmx
