/*
 * Reads the gift limits, recipient lookups and gift answers from JSON, and builds refusals in the
 * same form as a server answer, so that callers handle one type. Plain fields fall back to
 * defaults; optional ones stay empty when missing.
 */
#include "features/ledger/records/gift_records.h"

#include "core/utils/json_reader.h"

namespace brelmx::ledger {

// An empty object gives the struct's own defaults; the fallbacks are repeated here, so change both
// together. The remaining amount is read as sent, not computed from the limit and the amount used.
GiftConfig GiftConfig::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  GiftConfig c;
  c.enabled = r.flag({"enabled"}).value_or(true);
  c.dailyLimit = r.number({"daily_limit"}).value_or(1000.0);
  c.minAmount = r.number({"min_amount"}).value_or(10.0);
  c.maxAmount = r.number({"max_amount"}).value_or(500.0);
  c.dailyUsed = r.number({"daily_used"}).value_or(0.0);
  c.dailyRemaining = r.number({"daily_remaining"}).value_or(1000.0);
  c.description = r.text({"description"});
  return c;
}

UserLookupResult UserLookupResult::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  UserLookupResult u;
  u.id = r.integer({"id"}).value_or(0);
  u.username = r.text({"username"}).value_or(QString());
  u.emailMasked = r.text({"email_masked"}).value_or(QString());
  u.found = r.flag({"found"}).value_or(false);
  return u;
}

GiftRecipient GiftRecipient::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  GiftRecipient g;
  g.id = r.integer({"id"}).value_or(0);
  g.username = r.text({"username"}).value_or(QString());
  g.emailMasked = r.text({"email_masked"}).value_or(QString());
  return g;
}

// An answer without "success" counts as failed. The optional numbers keep a missing value apart
// from a real 0.
GiftResponse GiftResponse::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  GiftResponse g;
  g.success = r.flag({"success"}).value_or(false);
  g.giftId = r.integer({"gift_id"});
  g.amount = r.number({"amount"});
  if (const auto* recipient = r.object({"recipient"})) g.recipient = GiftRecipient::fromJson(*recipient);
  g.newBalance = r.number({"new_balance"});
  g.message = r.text({"message"}).value_or(QString());
  g.error = r.text({"error"});
  return g;
}

// `success` keeps its default false, and the gift id, amount, recipient and new balance stay
// empty.
GiftResponse GiftResponse::refusal(const QString& message, std::optional<QString> code) {
  GiftResponse g;
  g.message = message;
  g.error = std::move(code);
  return g;
}

}  // namespace brelmx::ledger
