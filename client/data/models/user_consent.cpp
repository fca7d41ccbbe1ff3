#include "data/models/user_consent.h"

#include "data/models/account_json.h"

namespace brelmx {

namespace {

bool consentFlag(const UserConsent::Json& json, const char* key) {
  return account_json::optionalBoolean(account_json::value(json, key), key).value_or(false);
}

}  // namespace

UserConsent UserConsent::fromJson(const Json& json) {
  UserConsent consent;
  consent.personalizedAds = consentFlag(json, "personalized_ads");
  consent.analytics = consentFlag(json, "analytics");
  consent.crashReporting = consentFlag(json, "crash_reporting");
  consent.ageVerified = consentFlag(json, "age_verified");
  consent.consentDate = account_json::strictDate(account_json::value(json, "consent_date"), "consent_date");
  consent.consentVersion = account_json::optionalText(account_json::value(json, "consent_version"), "consent_version");
  return consent;
}

UserConsent::Json UserConsent::toJson() const {
  return Json{{"personalized_ads", personalizedAds},
              {"analytics", analytics},
              {"crash_reporting", crashReporting},
              {"age_verified", ageVerified},
              {"consent_date", account_json::dateJson(consentDate)},
              {"consent_version", account_json::textJson(consentVersion)}};
}

}  // namespace brelmx
