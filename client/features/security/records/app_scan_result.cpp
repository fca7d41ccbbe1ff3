/*
 * Builds an app verdict from the service's JSON, filling in a default where the reader yields no
 * value.
 */
#include "features/security/records/app_scan_result.h"

#include "features/security/records/security_json.h"

namespace brelmx {

AppScanResult AppScanResult::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  AppScanResult a;
  a.packageName = r.text({"package_name"}).value_or(QString());
  // Stays empty when absent, so the display can fall back to the package name.
  a.appName = r.text({"app_name"});
  a.isMalicious = r.flag({"is_malicious"}).value_or(false);
  a.isSpyware = r.flag({"is_spyware"}).value_or(false);
  a.isStalkerware = r.flag({"is_stalkerware"}).value_or(false);
  a.riskScore = r.integer({"risk_score"}).value_or(0);
  // Falls back to the level the struct starts with, "low".
  a.riskLevel = r.text({"risk_level"}).value_or(a.riskLevel);
  a.threats = r.textList({"threats"}).value_or(QStringList());
  a.permissions = r.textList({"permissions"}).value_or(QStringList());
  a.dangerousPermissions = r.textList({"dangerous_permissions"}).value_or(QStringList());
  // Throws JsonTypeError when the field holds something other than an object or null.
  a.details = objectOrEmpty(r, "details");
  return a;
}

}  // namespace brelmx
