/*
 * Reads staking plans, stakes and benefit claims from JSON and works out the day counts that
 * decide when benefits can be claimed. A stake holds its own copy of its tier, read by the same
 * reader as a plan. The time of asking is passed in, so the counts depend only on the record and
 * `now`.
 */
#include "features/ledger/records/staking_records.h"

#include "core/utils/json_reader.h"
#include "features/ledger/records/ledger_reading.h"

namespace brelmx::ledger {

namespace {

constexpr qint64 kSecondsPerDay = 24 * 3600;

// The division drops the unfinished day: 47 hours count as 1. The result is negative when `to`
// lies a day or more before `from`.
qint64 wholeDays(const QDateTime& from, const QDateTime& to) { return from.secsTo(to) / kSecondsPerDay; }

}  // namespace

StakingTier StakingTier::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  StakingTier t;
  t.id = r.integer({"id"}).value_or(0);
  t.tierName = r.text({"tier_name"}).value_or(QString());
  t.minStakeAmount = r.anyAsText({"min_stake_amount"}).value_or(t.minStakeAmount);
  t.lockDurationDays = r.integer({"lock_duration_days"}).value_or(0);
  // A present "apy_percent" wins, even 0; only a missing one falls back.
  t.apyPercent = r.number({"apy_percent", "reward_percent"}).value_or(5.0);
  t.vpnSecondsPerDay = r.integer({"vpn_seconds_per_day"}).value_or(0);
  t.bandwidthBonusGb = r.number({"bandwidth_bonus_gb"}).value_or(0.0);
  t.discountPercent = r.number({"discount_percent"}).value_or(0.0);
  t.priorityAccess = r.flag({"priority_access"}).value_or(false);
  t.adFree = r.flag({"ad_free"}).value_or(false);
  t.aiCreditsPerDay = r.integer({"ai_credits_per_day"}).value_or(0);
  t.isActive = r.flag({"is_active"}).value_or(true);
  return t;
}

double StakingTier::minStakeDouble() const { return decimalValue(minStakeAmount); }

ActiveStake ActiveStake::fromJson(const nlohmann::ordered_json& json, const QDateTime& now) {
  const JsonReader r(json);
  ActiveStake s;
  s.id = r.anyAsText({"id"}).value_or(s.id);
  s.amount = r.anyAsText({"amount"}).value_or(s.amount);
  const auto* tier = r.object({"tier"});
  // A stake without a tier object is read from an empty one, so it gets the tier defaults, such as
  // 5.0 percent, instead of being rejected.
  s.tier = StakingTier::fromJson(tier ? *tier : nlohmann::ordered_json::object());
  s.stakedAt = ledgerDate(r, "staked_at", now);
  // A missing unlock time becomes `now`, which leaves no days remaining.
  s.unlockAt = ledgerDate(r, "unlock_at", now);
  s.lastBenefitClaimAt = ledgerDateOrNone(r, "last_benefit_claim_at");
  s.isUnlocked = r.flag({"is_unlocked"}).value_or(false);
  return s;
}

double ActiveStake::amountDouble() const { return decimalValue(amount); }

// A stake never claimed counts from its staking time. canClaimBenefits needs a result of 1: 23
// hours after a claim this is still 0, after 24 hours it is 1.
qint64 ActiveStake::daysSinceLastClaim(const QDateTime& now) const {
  return wholeDays(lastBenefitClaimAt.value_or(stakedAt), now);
}

// The unlocked flag overrides the date. With 36 hours left the result is 1 and with 12 hours left
// it is 0, so 0 alone does not mean that the stake is unlocked. A past unlock time is held at 0
// too.
qint64 ActiveStake::daysRemaining(const QDateTime& now) const {
  if (isUnlocked) return 0;
  const qint64 days = wholeDays(now, unlockAt);
  return days > 0 ? days : 0;
}

StakingBenefitClaim StakingBenefitClaim::fromJson(const nlohmann::ordered_json& json, const QDateTime& now) {
  const JsonReader r(json);
  StakingBenefitClaim c;
  c.stakeId = r.anyAsText({"stake_id"}).value_or(c.stakeId);
  c.vpnSecondsAwarded = r.integer({"vpn_seconds_awarded"}).value_or(0);
  c.bandwidthBonusAwarded = r.number({"bandwidth_bonus_awarded"}).value_or(0.0);
  c.aiCreditsAwarded = r.integer({"ai_credits_awarded"}).value_or(0);
  c.claimedAt = ledgerDate(r, "claimed_at", now);
  return c;
}

// Smaller units are dropped, not rounded: 3599 seconds give "59m", 7230 give "2h" and 7530 give
// "2h 5m".
QString StakingBenefitClaim::vpnTimeFormatted() const {
  const qint64 s = vpnSecondsAwarded;
  if (s < 60) return QStringLiteral("%1s").arg(s);
  if (s < 3600) return QStringLiteral("%1m").arg(s / 60);
  const qint64 hours = s / 3600;
  const qint64 minutes = (s % 3600) / 60;
  if (minutes < 1) return QStringLiteral("%1h").arg(hours);
  return QStringLiteral("%1h %2m").arg(hours).arg(minutes);
}

}  // namespace brelmx::ledger
