/*
 * Converts one finding between JSON and its struct, with defaults for what the record leaves out.
 */
#include "features/scanner/records/security_recommendation.h"

#include "core/utils/json_reader.h"

namespace brelmx {

SecurityRecommendation SecurityRecommendation::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  SecurityRecommendation s;
  // Kept exactly as sent: "critical" in lower case would not satisfy isCritical(), and an absent
  // severity counts as medium.
  s.severity = r.text({"severity"}).value_or(QStringLiteral("MEDIUM"));
  s.title = r.text({"title"}).value_or(QString());
  s.description = r.text({"description"}).value_or(QString());
  if (const auto* affected = r.list({"affectedDevices"})) {
    for (const auto& name : *affected) s.affectedDevices << JsonReader::textForm(name);
  }
  return s;
}

nlohmann::ordered_json SecurityRecommendation::toJson() const {
  nlohmann::ordered_json j;
  j["severity"] = severity.toStdString();
  j["title"] = title.toStdString();
  j["description"] = description.toStdString();
  // Created before the loop so that a finding without devices still writes an empty list.
  j["affectedDevices"] = nlohmann::ordered_json::array();
  for (const QString& name : affectedDevices) j["affectedDevices"].push_back(name.toStdString());
  return j;
}

}  // namespace brelmx
