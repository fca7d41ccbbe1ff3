/*
 * Reads the answer to one indicator lookup from JSON, with defaults for fields that yield no
 * value.
 */
#include "features/security/records/threat_lookup_result.h"

#include "features/security/records/security_json.h"

namespace brelmx {

ThreatLookupResult ThreatLookupResult::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  ThreatLookupResult t;
  t.indicator = r.text({"indicator"}).value_or(QString());
  t.isMalicious = r.flag({"is_malicious"}).value_or(false);
  // Kept optional: a missing severity stays distinguishable from one the service sent.
  t.severity = r.text({"severity"});
  t.riskScore = r.integer({"risk_score"}).value_or(0);
  t.sources = r.textList({"sources"}).value_or(QStringList());
  t.tags = r.textList({"tags"}).value_or(QStringList());
  t.details = objectOrEmpty(r, "details");
  return t;
}

}  // namespace brelmx
