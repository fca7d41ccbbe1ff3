#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx::ledger {

// The signed-in user's gift limits, in service credits.
struct GiftConfig {
  bool enabled = true;
  double dailyLimit = 1000.0;
  double minAmount = 10.0;
  double maxAmount = 500.0;
  double dailyUsed = 0.0;
  double dailyRemaining = 1000.0;
  std::optional<QString> description;

  static GiftConfig fromJson(const nlohmann::ordered_json& json);
  bool operator==(const GiftConfig&) const = default;
};

// The answer of a recipient lookup; the default value is the not-found result.
struct UserLookupResult {
  qint64 id = 0;
  QString username;
  QString emailMasked;
  bool found = false;

  static UserLookupResult fromJson(const nlohmann::ordered_json& json);
  bool operator==(const UserLookupResult&) const = default;
};

struct GiftRecipient {
  qint64 id = 0;
  QString username;
  QString emailMasked;

  static GiftRecipient fromJson(const nlohmann::ordered_json& json);
  bool operator==(const GiftRecipient&) const = default;
};

// The answer of a gift, or a refusal made before sending.
struct GiftResponse {
  bool success = false;
  std::optional<qint64> giftId;
  std::optional<double> amount;
  std::optional<GiftRecipient> recipient;
  // The sender's service-only credits after the gift.
  std::optional<double> newBalance;
  QString message;
  // A short code such as "above_maximum".
  std::optional<QString> error;

  static GiftResponse fromJson(const nlohmann::ordered_json& json);
  static GiftResponse refusal(const QString& message, std::optional<QString> code = std::nullopt);
  bool operator==(const GiftResponse&) const = default;
};

}  // namespace brelmx::ledger
