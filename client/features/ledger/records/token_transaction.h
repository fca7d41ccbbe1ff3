#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx::ledger {

// In the ledger's order, then the gifts between accounts; an unknown word reads as `earn`.
enum class TokenTransactionType {
  earn, spend, stake, unstake, reward, referral, purchase, withdraw, deposit, mining, ad, giftSent, giftReceived
};
enum class TokenSourceType { withdrawable, serviceOnly };

TokenTransactionType tokenTransactionTypeFromString(const QString& word);
TokenSourceType tokenSourceTypeFromString(const QString& word);

// One entry of the ledger's history.
struct TokenTransaction {
  QString id = QStringLiteral("0");
  QString amount = QStringLiteral("0");
  TokenTransactionType type = TokenTransactionType::earn;
  TokenSourceType sourceType = TokenSourceType::withdrawable;
  std::optional<QString> adVendor;
  std::optional<QString> region;
  QDateTime createdAt;

  static TokenTransaction fromJson(const nlohmann::ordered_json& json, const QDateTime& now);
  bool operator==(const TokenTransaction&) const = default;
};

}  // namespace brelmx::ledger
