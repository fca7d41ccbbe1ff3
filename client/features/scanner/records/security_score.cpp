/*
 * Derives the label and the critical count from a score record, and converts the record to and
 * from JSON. Grade and score are read separately, so neither is worked out from the other here.
 */
#include "features/scanner/records/security_score.h"

#include <algorithm>

#include "core/utils/json_reader.h"

namespace brelmx {

int SecurityScore::criticalCount() const {
  return static_cast<int>(std::count_if(recommendations.begin(), recommendations.end(),
                                        [](const SecurityRecommendation& r) { return r.isCritical(); }));
}

// The thresholds are tested from the top and the first match wins: 89 fails the first test and is
// "Good", 49 fails all three and is "Poor".
QString SecurityScore::scoreLabel() const {
  if (score >= 90) return QStringLiteral("Excellent");
  if (score >= 70) return QStringLiteral("Good");
  if (score >= 50) return QStringLiteral("Fair");
  return QStringLiteral("Poor");
}

SecurityScore SecurityScore::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  SecurityScore s;
  s.score = r.integer({"score"}).value_or(0);
  s.grade = r.text({"grade"}).value_or(QStringLiteral("N/A"));
  s.vulnerableDevices = r.integer({"vulnerableDevices"}).value_or(0);
  if (const auto* list = r.objectList({"recommendations"})) {
    for (const auto& item : *list) s.recommendations.push_back(SecurityRecommendation::fromJson(item));
  }
  // Two reads of the same record without this date therefore give different times; toJson then
  // writes the time taken here.
  s.lastUpdated = r.strictDate({"lastUpdated"}).value_or(QDateTime::currentDateTime());
  return s;
}

nlohmann::ordered_json SecurityScore::toJson() const {
  nlohmann::ordered_json j;
  j["score"] = score;
  j["grade"] = grade.toStdString();
  j["vulnerableDevices"] = vulnerableDevices;
  j["recommendations"] = nlohmann::ordered_json::array();
  for (const SecurityRecommendation& r : recommendations) j["recommendations"].push_back(r.toJson());
  j["lastUpdated"] = isoDateText(lastUpdated).toStdString();
  return j;
}

}  // namespace brelmx
