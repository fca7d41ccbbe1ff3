/*
 * Reads a message verdict from JSON and derives a whole-number score from its confidence.
 */
#include "features/security/records/sms_analysis_result.h"

#include <algorithm>
#include <cmath>

#include "core/utils/json_reader.h"

namespace brelmx {

int SMSAnalysisResult::riskScore() const {
  // NaN would pass through the clamp, and casting it to int is undefined. Infinity gives 0 here
  // too, not 100.
  if (!std::isfinite(confidenceScore)) return 0;
  // 0.876 becomes 87.6 and then 87, while 1.5 is capped at 100. Clamping precedes the cast, so the
  // value fits an int.
  return static_cast<int>(std::clamp(std::trunc(confidenceScore * 100), 0.0, 100.0));
}

SMSAnalysisResult SMSAnalysisResult::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  SMSAnalysisResult s;
  s.message = r.text({"message"}).value_or(QString());
  s.sender = r.text({"sender"});
  s.isScam = r.flag({"is_scam"}).value_or(false);
  s.confidenceScore = r.number({"confidence_score"}).value_or(0);
  s.riskLevel = r.text({"risk_level"});
  s.scamIndicators = r.textList({"scam_indicators"}).value_or(QStringList());
  s.scamCategory = r.text({"scam_category"});
  s.recommendation = r.text({"recommendation"}).value_or(QString());
  s.analyzedAt = r.strictDate({"analyzed_at"}).value_or(QDateTime::currentDateTime());
  return s;
}

}  // namespace brelmx
