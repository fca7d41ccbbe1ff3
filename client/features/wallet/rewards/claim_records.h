#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

#include "features/wallet/records/claim_request.h"

namespace brelmx {

// Rewards earned but not yet received, in whole BRELM.
struct ClaimableRewards {
  double mining = 0;
  double referral = 0;
  double bonus = 0;
  double total() const { return mining + referral + bonus; }
  bool hasRewards() const { return total() > 0; }
};

struct ClaimOptions {
  double bonusPercentage = 10.0;
  bool claimAsCreditsEnabled = true;
  static ClaimOptions fromJson(const nlohmann::ordered_json& json);
};

// A claim the server signed for the user to submit.
struct ClaimVoucher {
  QString wallet;
  QString amount;  // smallest units, decimal
  qint64 nonce = 0;
  qint64 expiresAt = 0;  // seconds since the epoch
  QString rewardType;
  QString signature;  // hexadecimal, "0x" optional

  static ClaimVoucher fromJson(const nlohmann::ordered_json& json);
  // Throws std::invalid_argument for an amount or a signature that does not read.
  ClaimRequest toClaimRequest() const;
};

struct GaslessClaimResponse {
  bool gasless = false;
  QString status = QStringLiteral("unknown");
  std::optional<QString> txHash;
  std::optional<ClaimVoucher> voucher;
  static GaslessClaimResponse fromJson(const nlohmann::ordered_json& json);
};

enum class ClaimType { toWallet, asCredits };

struct ClaimResult {
  bool success = false;
  QString txHash;
  std::optional<QString> error;
};

struct ClaimAsCreditsResult {
  bool success = false;
  double totalCredits = 0;
  std::optional<QString> error;
};

}  // namespace brelmx
