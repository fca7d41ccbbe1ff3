/*
 * Parses small JSON literals into ledger records and compares their fields, derived VPN time and
 * display texts with exact values. Records with dates get one fixed instant as the present, so
 * defaults and day counts come out the same on each run. The cases cover defaults for absent keys,
 * exceptions for wrong types, and the envelope that is opened before a record is read.
 */
#include <gtest/gtest.h>

#include "core/utils/json_reader.h"
#include "features/ledger/records/balance_records.h"
#include "features/ledger/records/gift_records.h"
#include "features/ledger/records/ledger_reading.h"
#include "features/ledger/records/staking_records.h"
#include "features/ledger/records/token_transaction.h"
#include "features/ledger/wallet_api.h"

namespace brelmx::ledger {
namespace BRELM_TEST_FILE {

using Json = nlohmann::ordered_json;

const QDateTime kNow = QDateTime::fromString(QStringLiteral("2026-03-01T12:00:00Z"), Qt::ISODate);

// The two formatters take different units: formatVPNTime takes minutes, vpnTimeFormatted works
// from seconds. Spare seconds are dropped, not rounded: 3659 s is 60 minutes and 59 s, so it reads
// 1h.
TEST(LedgerRecordsTest, VpnTimeAndClaimTexts) {
  const std::pair<qint64, const char*> minutes[] = {{-3, "0 min"}, {0, "0 min"}, {59, "59 min"},
                                                    {60, "1 hr"},  {61, "1 hr 1 min"}, {125, "2 hr 5 min"}};
  for (const auto& [value, text] : minutes) EXPECT_EQ(formatVPNTime(value), QString::fromLatin1(text)) << value;
  const std::pair<qint64, const char*> seconds[] = {{59, "59s"}, {60, "1m"}, {3599, "59m"},
                                                    {3600, "1h"}, {3659, "1h"}, {3660, "1h 1m"}, {5400, "1h 30m"}};
  for (const auto& [value, text] : seconds) {
    StakingBenefitClaim claim;
    claim.vpnSecondsAwarded = value;
    EXPECT_EQ(claim.vpnTimeFormatted(), QString::fromLatin1(text)) << value;
  }
}

TEST(LedgerRecordsTest, CopyWithServiceBalanceRebuildsTheVpnTime) {
  WalletBalance base = WalletBalance::fromJson(Json{{"id", 42}, {"withdrawable_balance", "3.25"}}, kNow);
  EXPECT_EQ(base.id, QStringLiteral("42"));
  const QDateTime later = kNow.addSecs(60);
  // The new service credits are added to the unchanged withdrawable part: 12.5 + 3.25 = 15.75,
  // written with eight decimals.
  const WalletBalance copy = base.copyWithServiceBalance(12.5, later);
  EXPECT_EQ(copy.balance, QStringLiteral("15.75000000"));
  EXPECT_EQ(copy.serviceOnlyBalance, QStringLiteral("12.50000000"));
  EXPECT_EQ(copy.withdrawableBalance, QStringLiteral("3.25"));
  ASSERT_TRUE(copy.vpnTime);
  // One credit buys one minute. Minutes are rounded while seconds stay exact: 12.5 credits give 13
  // min, 750 s and 12.5 / 60 = 0.2083 h.
  EXPECT_EQ(copy.vpnTime->minutes, 13);
  EXPECT_EQ(copy.vpnTime->seconds, 750);
  EXPECT_NEAR(copy.vpnTime->hours, 0.2083, 1e-4);
  EXPECT_EQ(copy.vpnTime->formatted, QStringLiteral("13 min"));
  EXPECT_EQ(copy.createdAt, base.createdAt);
  EXPECT_EQ(copy.updatedAt, later);
  // Each bound belongs to the lower level: 5 is already low, 1 already critical and 0 already
  // depleted, while 1.01 is still low.
  const std::pair<double, const char*> levels[] = {{12.5, "ok"},      {5, "low"},      {1.01, "low"},
                                                   {1, "critical"},   {0.5, "critical"}, {0, "depleted"},
                                                   {-2, "depleted"}};
  for (const auto& [credits, level] : levels) {
    EXPECT_EQ(base.copyWithServiceBalance(credits, kNow).vpnTime->warningLevel, QString::fromLatin1(level)) << credits;
  }
}

TEST(LedgerRecordsTest, BalanceWithoutVpnTimeDerivesItFromTheCredits) {
  // With no vpn_time the getters work from the service credits: 2.5 credits are 150 s, and the
  // half minute rounds up to 3 min.
  const WalletBalance b = WalletBalance::fromJson(Json{{"service_only_balance", "2.5"}}, kNow);
  EXPECT_EQ(b.vpnMinutes(), 3);
  EXPECT_EQ(b.vpnSeconds(), 150);
  EXPECT_EQ(b.vpnTimeFormatted(), QStringLiteral("3 min"));
  EXPECT_EQ(b.balance, QStringLiteral("0.00000000"));
  EXPECT_EQ(b.createdAt, kNow);
  // Round trip: the written keys read back to the same record.
  const WalletBalance copy = b.copyWithServiceBalance(7, kNow);
  // Reading back with a later instant makes this strict: a date that toJson left out would be
  // filled with the next day and the records would differ.
  EXPECT_EQ(WalletBalance::fromJson(copy.toJson(), kNow.addDays(1)), copy);
}

TEST(LedgerRecordsTest, WrongTypesFailTheWholeRecord) {
  // A wrong type throws instead of taking the default, even inside vpn_time. Whole-number fields
  // reject fractions, and a tier's id rejects text, although the wallet's id accepts a number and
  // keeps it as text.
  EXPECT_THROW(WalletBalance::fromJson(Json{{"vpn_time", {{"minutes", 12.5}}}}, kNow), JsonTypeError);
  EXPECT_THROW(WalletBalance::fromJson(Json{{"vpn_time", "13 min"}}, kNow), JsonTypeError);
  EXPECT_THROW(WalletBalance::fromJson(Json{{"created_at", "yesterday"}}, kNow), JsonTypeError);
  EXPECT_THROW(StakingTier::fromJson(Json{{"id", "3"}}), JsonTypeError);
  EXPECT_THROW(GiftConfig::fromJson(Json{{"enabled", "yes"}}), JsonTypeError);
  EXPECT_THROW(VPNSecondsBalance::fromJson(Json{{"balance_seconds", 150.5}}), JsonTypeError);
  // Null is absent, never a failure.
  EXPECT_EQ(GiftConfig::fromJson(Json{{"enabled", nullptr}, {"max_amount", nullptr}}), GiftConfig{});
}

TEST(LedgerRecordsTest, TierPercentFallsBackOnlyWhenAbsent) {
  // A rate of zero is a real value, so the fallback must test for absence. The order is
  // apy_percent, then reward_percent, then 5.0.
  EXPECT_EQ(StakingTier::fromJson(Json{{"apy_percent", 0}, {"reward_percent", 7}}).apyPercent, 0.0);
  EXPECT_EQ(StakingTier::fromJson(Json{{"reward_percent", 7}}).apyPercent, 7.0);
  EXPECT_EQ(StakingTier::fromJson(Json::object()).apyPercent, 5.0);
  EXPECT_EQ(StakingTier::fromJson(Json{{"min_stake_amount", 100}}).minStakeDouble(), 100.0);
  EXPECT_EQ(StakingTier::fromJson(Json{{"min_stake_amount", "lots"}}).minStakeDouble(), 0.0);
}

TEST(LedgerRecordsTest, StakeDayCounts) {
  const auto stake = [](qint64 claimHoursAgo, qint64 unlockHours, bool unlocked) {
    return ActiveStake::fromJson(Json{{"staked_at", isoDateText(kNow.addDays(-30)).toStdString()},
                                      {"last_benefit_claim_at", isoDateText(kNow.addSecs(-claimHoursAgo * 3600)).toStdString()},
                                      {"unlock_at", isoDateText(kNow.addSecs(unlockHours * 3600)).toStdString()},
                                      {"is_unlocked", unlocked}},
                                 kNow);
  };
  // Full 24-hour spans count, not calendar dates: 23 hours before noon is already the previous
  // day, yet the result is 0 and no claim is allowed.
  EXPECT_EQ(stake(23, 0, false).daysSinceLastClaim(kNow), 0);
  EXPECT_FALSE(stake(23, 0, false).canClaimBenefits(kNow));
  EXPECT_EQ(stake(24, 0, false).daysSinceLastClaim(kNow), 1);
  EXPECT_TRUE(stake(24, 0, false).canClaimBenefits(kNow));
  // 77 hours are 3 days and 5 hours, and the part day is dropped. A past unlock date gives 0, and
  // is_unlocked gives 0 even with 100 hours to go.
  EXPECT_EQ(stake(1, 3 * 24 + 5, false).daysRemaining(kNow), 3);
  EXPECT_EQ(stake(1, -5, false).daysRemaining(kNow), 0);
  EXPECT_EQ(stake(1, 100, true).daysRemaining(kNow), 0);
  // Never claimed: counted from the stake itself; a missing tier reads as all defaults.
  const ActiveStake fresh = ActiveStake::fromJson(Json{{"id", 7}, {"staked_at", isoDateText(kNow.addDays(-2)).toStdString()}}, kNow);
  EXPECT_EQ(fresh.id, QStringLiteral("7"));
  EXPECT_EQ(fresh.daysSinceLastClaim(kNow), 2);
  EXPECT_EQ(fresh.tier, StakingTier{});
}

TEST(LedgerRecordsTest, TransactionWords) {
  // Letter case does not matter, as the three spellings of referral show. A word with no match,
  // here gift, becomes earn and does not fail the record.
  const std::pair<const char*, TokenTransactionType> types[] = {{"Referral", TokenTransactionType::referral},
                                                                {"REFERRAL", TokenTransactionType::referral},
                                                                {"referral", TokenTransactionType::referral},
                                                                {"stake", TokenTransactionType::stake},
                                                                {"ad", TokenTransactionType::ad},
                                                                {"gift", TokenTransactionType::earn}};
  for (const auto& [word, type] : types) {
    EXPECT_EQ(TokenTransaction::fromJson(Json{{"type", word}}, kNow).type, type) << word;
  }
  const TokenTransaction plain = TokenTransaction::fromJson(Json{{"amount", 12.5}}, kNow);
  EXPECT_EQ(plain.type, TokenTransactionType::earn);
  EXPECT_EQ(plain.sourceType, TokenSourceType::withdrawable);
  EXPECT_EQ(plain.amount, QStringLiteral("12.5"));
  EXPECT_EQ(TokenTransaction::fromJson(Json{{"source_type", "service_only"}}, kNow).sourceType, TokenSourceType::serviceOnly);
}

TEST(LedgerRecordsTest, EnvelopeForms) {
  const Json bare{{"id", 5}, {"balance", "9.5"}};
  EXPECT_EQ(WalletApi::unwrapData(Json{{"data", bare}}), bare);
  EXPECT_EQ(WalletApi::unwrapData(bare), bare);
  // A "data" list is not opened: every key is then absent.
  const Json listed{{"data", Json::array({bare})}};
  // The outer object comes back as it is, so the id 5 inside the list is not seen and the default
  // 0 is read.
  EXPECT_EQ(WalletBalance::fromJson(WalletApi::unwrapData(listed), kNow).id, QStringLiteral("0"));
  EXPECT_THROW(WalletApi::unwrapData(Json::array()), JsonTypeError);
  EXPECT_THROW(WalletApi::unwrapData(Json(nullptr)), JsonTypeError);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx::ledger
