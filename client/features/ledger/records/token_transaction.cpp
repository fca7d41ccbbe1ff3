/*
 * Reads one ledger transaction from JSON, turning the words for its type and source into enum
 * values. Both words are matched without regard to case, and an unknown one falls back to a
 * default instead of making the record unreadable. The type words come from a single table, which
 * the lookup searches in order.
 */
#include "features/ledger/records/token_transaction.h"

#include <array>

#include "core/utils/json_reader.h"
#include "features/ledger/records/ledger_reading.h"

namespace brelmx::ledger {

namespace {

struct TypeName {
  TokenTransactionType type;
  const char* name;
};

// Names must be in upper case, since the lookup upper-cases the incoming word before comparing. A
// new type needs a row and a larger array size: too many rows do not compile, while too few leave
// entries with a null name.
constexpr std::array<TypeName, 13> kTypeNames{{{TokenTransactionType::earn, "EARN"},
                                               {TokenTransactionType::spend, "SPEND"},
                                               {TokenTransactionType::stake, "STAKE"},
                                               {TokenTransactionType::unstake, "UNSTAKE"},
                                               {TokenTransactionType::reward, "REWARD"},
                                               {TokenTransactionType::referral, "REFERRAL"},
                                               {TokenTransactionType::purchase, "PURCHASE"},
                                               {TokenTransactionType::withdraw, "WITHDRAW"},
                                               {TokenTransactionType::deposit, "DEPOSIT"},
                                               {TokenTransactionType::mining, "MINING"},
                                               {TokenTransactionType::ad, "AD"},
                                               {TokenTransactionType::giftSent, "GIFT_SENT"},
                                               {TokenTransactionType::giftReceived, "GIFT_RECEIVED"}}};

}  // namespace

// "gift_sent" becomes "GIFT_SENT" and gives giftSent. An unknown or empty word gives earn, so a
// type missing from the table is shown as earned.
TokenTransactionType tokenTransactionTypeFromString(const QString& word) {
  const QString upper = word.toUpper();
  for (const TypeName& entry : kTypeNames) {
    if (upper == QLatin1String(entry.name)) return entry.type;
  }
  return TokenTransactionType::earn;
}

// Only "SERVICE_ONLY" is tested for; every other word counts as withdrawable.
TokenSourceType tokenSourceTypeFromString(const QString& word) {
  return word.toUpper() == QLatin1String("SERVICE_ONLY") ? TokenSourceType::serviceOnly
                                                         : TokenSourceType::withdrawable;
}

// The words used for a missing type and source lead to the same values as unknown words do. The
// vendor and region stay empty when missing, and a missing creation time becomes `now`.
TokenTransaction TokenTransaction::fromJson(const nlohmann::ordered_json& json, const QDateTime& now) {
  const JsonReader r(json);
  TokenTransaction t;
  t.id = r.anyAsText({"id"}).value_or(t.id);
  t.amount = r.anyAsText({"amount"}).value_or(t.amount);
  t.type = tokenTransactionTypeFromString(r.text({"type"}).value_or(QStringLiteral("EARN")));
  t.sourceType = tokenSourceTypeFromString(r.text({"source_type"}).value_or(QStringLiteral("WITHDRAWABLE")));
  t.adVendor = r.text({"ad_vendor"});
  t.region = r.text({"region"});
  t.createdAt = ledgerDate(r, "created_at", now);
  return t;
}

}  // namespace brelmx::ledger
