#include "data/models/user_settings.h"

#include <stdexcept>

#include "data/models/account_json.h"

namespace brelmx {

namespace {

using account_json::value;

double optionalReal(const UserSettings::Json* found, const char* key, double fallback) {
  if (!found) return fallback;
  if (!found->is_number()) throw std::invalid_argument(std::string(key) + " is not a number");
  return found->get<double>();
}

QDateTime dateOrNow(const UserSettings::Json& json, const char* key) {
  return account_json::strictDate(value(json, key), key).value_or(QDateTime::currentDateTimeUtc());
}

}  // namespace

QString autoClaimTypeWord(AutoClaimType type) {
  switch (type) {
    case AutoClaimType::toWallet:
      return QStringLiteral("to_wallet");
    case AutoClaimType::asCredits:
      return QStringLiteral("as_credits");
    case AutoClaimType::disabled:
      break;
  }
  return QStringLiteral("disabled");
}

AutoClaimType autoClaimTypeFromWord(const QString& word) {
  for (AutoClaimType type : {AutoClaimType::toWallet, AutoClaimType::asCredits}) {
    if (word == autoClaimTypeWord(type)) return type;
  }
  return AutoClaimType::disabled;
}

UserSettings UserSettings::fromJson(const Json& json) {
  if (!json.is_object()) throw std::invalid_argument("user settings are not a JSON object");
  UserSettings settings;
  settings.id = account_json::optionalInteger(value(json, "id"), "id").value_or(0);
  settings.userId = account_json::optionalInteger(value(json, "user_id"), "user_id").value_or(0);
  settings.lowBalanceWarningMinutes =
      account_json::optionalInteger(value(json, "low_balance_warning_minutes"), "low_balance_warning_minutes")
          .value_or(10);
  settings.autoClaimType = autoClaimTypeFromWord(
      account_json::optionalText(value(json, "auto_claim_type"), "auto_claim_type").value_or(QString()));
  settings.autoClaimThreshold = optionalReal(value(json, "auto_claim_threshold"), "auto_claim_threshold", 10);
  settings.createdAt = dateOrNow(json, "created_at");
  settings.updatedAt = dateOrNow(json, "updated_at");
  return settings;
}

UserSettings UserSettings::defaultSettings() {
  UserSettings settings;
  settings.createdAt = settings.updatedAt = QDateTime::currentDateTimeUtc();
  return settings;
}

UserSettings::Json UserSettings::toJson() const {
  return Json{{"id", id},
              {"user_id", userId},
              {"low_balance_warning_minutes", lowBalanceWarningMinutes},
              {"auto_claim_type", autoClaimTypeWord(autoClaimType).toStdString()},
              {"auto_claim_threshold", autoClaimThreshold},
              {"created_at", account_json::dateJson(createdAt)},
              {"updated_at", account_json::dateJson(updatedAt)}};
}

nlohmann::ordered_json UserSettingsUpdate::toJson() const {
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  if (autoClaimType) body["auto_claim_type"] = autoClaimTypeWord(*autoClaimType).toStdString();
  return body;
}

}  // namespace brelmx
