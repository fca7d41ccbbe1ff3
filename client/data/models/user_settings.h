#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

enum class AutoClaimType { disabled, toWallet, asCredits };

// "disabled", "to_wallet", "as_credits"; any other word (also in capitals) reads as disabled.
QString autoClaimTypeWord(AutoClaimType type);
AutoClaimType autoClaimTypeFromWord(const QString& word);

// The account's settings kept by the backend.
struct UserSettings {
  using Json = nlohmann::ordered_json;

  qint64 id = 0;
  qint64 userId = 0;
  qint64 lowBalanceWarningMinutes = 10;
  AutoClaimType autoClaimType = AutoClaimType::disabled;
  double autoClaimThreshold = 10;
  QDateTime createdAt;
  QDateTime updatedAt;

  // Missing keys take their defaults (times: now); a value of the wrong type or a date that
  // does not parse throws std::invalid_argument naming the key.
  static UserSettings fromJson(const Json& json);
  static UserSettings defaultSettings();
  Json toJson() const;

  bool operator==(const UserSettings&) const = default;
};

// A partial change: only the fields present are sent.
struct UserSettingsUpdate {
  std::optional<AutoClaimType> autoClaimType;

  nlohmann::ordered_json toJson() const;
};

}  // namespace brelmx
