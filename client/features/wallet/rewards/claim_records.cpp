/*
 * Reads the server's reward answers into records and turns a signed voucher into typed claim
 * arguments. A gasless answer may carry a voucher, which is parsed by the voucher's own reader.
 * Amount and signature stay text until the conversion, so malformed digits surface there and not
 * while reading.
 */
#include "features/wallet/rewards/claim_records.h"

#include <stdexcept>

#include "core/utils/json_reader.h"
#include "features/wallet/crypto/hex_codec.h"

namespace brelmx {

ClaimOptions ClaimOptions::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader reader(json);
  ClaimOptions out;
  out.bonusPercentage = reader.lenientNumber({"bonus_percentage"});
  reader.lenientNumber({"minimum_claim_for_bonus"});
  // Claiming as credits stays enabled unless the server says otherwise.
  out.claimAsCreditsEnabled = reader.flag({"claim_as_credits_enabled"}).value_or(true);
  return out;
}

ClaimVoucher ClaimVoucher::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader reader(json);
  ClaimVoucher out;
  out.wallet = reader.requiredText({"wallet"});
  out.amount = reader.requiredText({"amount"});
  out.nonce = reader.requiredInteger({"nonce"});
  out.expiresAt = reader.requiredInteger({"expires_at"});
  out.rewardType = reader.requiredText({"reward_type"});
  out.signature = reader.requiredText({"signature"});
  return out;
}

// Checks form only: the expiry is not compared with the clock, nor the signature verified. In the
// body, wallet before :: names the namespace, while wallet alone is the address member.
ClaimRequest ClaimVoucher::toClaimRequest() const {
  const auto amountUnits = wallet::Uint256::fromDecimal(amount.toStdString());
  if (!amountUnits) throw std::invalid_argument("the voucher amount is not a decimal integer");
  const auto bytes = wallet::fromHex(signature.toStdString());
  if (!bytes) throw std::invalid_argument("the voucher signature is not hexadecimal bytes");
  // Must precede the unsigned casts, which would turn -1 into 18446744073709551615.
  if (nonce < 0 || expiresAt < 0) throw std::invalid_argument("the voucher nonce or expiry is negative");
  // Filled by position in ClaimRequest's order, where the reward type comes before the expiry,
  // unlike in the voucher.
  return {wallet, *amountUnits, wallet::Uint256(static_cast<std::uint64_t>(nonce)), rewardType,
          wallet::Uint256(static_cast<std::uint64_t>(expiresAt)), *bytes};
}

GaslessClaimResponse GaslessClaimResponse::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader reader(json);
  GaslessClaimResponse out;
  out.gasless = reader.flag({"gasless"}).value_or(false);
  // Without a status, the member's initial "unknown" is kept.
  out.status = reader.text({"status"}).value_or(out.status);
  out.txHash = reader.text({"tx_hash"});
  // With no voucher object the optional stays empty, so callers must test it before converting.
  if (const auto* voucher = reader.object({"voucher"})) out.voucher = ClaimVoucher::fromJson(*voucher);
  if (const auto* estimate = reader.object({"gas_estimate"})) {
    const JsonReader gas(*estimate);
    gas.integer({"gas_limit"});
    gas.text({"gas_price_gwei"});
    gas.text({"estimated_fee_usd"});
  }
  reader.text({"user_eth_balance"});
  reader.text({"gasless_threshold"});
  return out;
}

}  // namespace brelmx
