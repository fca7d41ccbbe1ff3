#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx::ledger {

// A staking plan: the minimum it takes, how long it locks and what it pays each day.
struct StakingTier {
  qint64 id = 0;
  QString tierName;
  QString minStakeAmount = QStringLiteral("0");
  qint64 lockDurationDays = 0;
  double apyPercent = 5.0;
  qint64 vpnSecondsPerDay = 0;
  double bandwidthBonusGb = 0.0;
  double discountPercent = 0.0;
  bool priorityAccess = false;
  bool adFree = false;
  qint64 aiCreditsPerDay = 0;
  bool isActive = true;

  static StakingTier fromJson(const nlohmann::ordered_json& json);
  double minStakeDouble() const;
  bool operator==(const StakingTier&) const = default;
};

// One of the user's stakes. The day counts are whole 24-hour periods at `now`.
struct ActiveStake {
  QString id = QStringLiteral("0");
  QString amount = QStringLiteral("0");
  StakingTier tier;
  QDateTime stakedAt;
  QDateTime unlockAt;
  std::optional<QDateTime> lastBenefitClaimAt;
  bool isUnlocked = false;

  static ActiveStake fromJson(const nlohmann::ordered_json& json, const QDateTime& now);
  double amountDouble() const;
  qint64 daysSinceLastClaim(const QDateTime& now) const;
  bool canClaimBenefits(const QDateTime& now) const { return daysSinceLastClaim(now) >= 1; }
  qint64 daysRemaining(const QDateTime& now) const;
  bool operator==(const ActiveStake&) const = default;
};

// What one benefit claim awarded.
struct StakingBenefitClaim {
  QString stakeId = QStringLiteral("0");
  qint64 vpnSecondsAwarded = 0;
  double bandwidthBonusAwarded = 0.0;
  qint64 aiCreditsAwarded = 0;
  QDateTime claimedAt;

  static StakingBenefitClaim fromJson(const nlohmann::ordered_json& json, const QDateTime& now);
  // "45s", "12m", "2h", "2h 5m".
  QString vpnTimeFormatted() const;
  bool operator==(const StakingBenefitClaim&) const = default;
};

}  // namespace brelmx::ledger
