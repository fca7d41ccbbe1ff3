/*
 * Reads the answer of the Pegasus check into a record, with neutral defaults for fields that yield
 * no value.
 */
#include "features/security/records/pegasus_check_result.h"

#include "core/utils/json_reader.h"

namespace brelmx {

PegasusCheckResult PegasusCheckResult::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  PegasusCheckResult p;
  p.isPegasusDetected = r.flag({"is_pegasus_detected"}).value_or(false);
  p.riskScore = r.integer({"risk_score"}).value_or(0);
  p.indicators = r.textList({"indicators"}).value_or(QStringList());
  p.suspiciousProcesses = r.textList({"suspicious_processes"}).value_or(QStringList());
  p.suspiciousPackages = r.textList({"suspicious_packages"}).value_or(QStringList());
  p.recommendation = r.text({"recommendation"}).value_or(QString());
  // Without a date in the answer the check counts as made at the moment of parsing, in local time.
  p.checkedAt = r.strictDate({"checked_at"}).value_or(QDateTime::currentDateTime());
  return p;
}

}  // namespace brelmx
