/*
 * Checks the referral records and the two calculations behind the referral screens on values built
 * in memory, with no server or event loop. JSON goes through the fromJson readers, which either
 * refuse a wrong type or fall back to a default, and the label methods turn the resulting fields
 * into text. The network and calculator tests feed hand-made trees and commission levels straight
 * to the functions.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/utils/json_reader.h"
#include "json_type_check.h"
#include "features/referral/records/referral_records.h"
#include "features/referral/screens/earnings_potential.h"
#include "features/referral/screens/network_head_count.h"

namespace BRELM_TEST_FILE {

using namespace brelmx;
using Json = nlohmann::ordered_json;

namespace {

// A fixed time handed to the readers as the current one, so a fallback date can be compared
// exactly.
const QDateTime kNow = QDateTime::fromString(QStringLiteral("2026-12-16T09:00:00Z"), Qt::ISODate);

// Called without arguments it makes a leaf, so nested calls spell out a tree.
DownlineNode node(std::vector<DownlineNode> children = {}) {
  DownlineNode n;
  n.children = std::move(children);
  return n;
}

}  // namespace

// Integers, texts and flags are strict; decimals never fail.
TEST(ReferralRecords, ReadingRules) {
  EXPECT_FALSE(brelmx::testing::readsWithoutTypeError([] { ReferralStats::fromJson(Json{{"total_referrals", "5"}}); }));
  // A whole number written as 5.0 is still refused where an integer is expected.
  EXPECT_FALSE(brelmx::testing::readsWithoutTypeError([] { ReferralStats::fromJson(Json{{"total_referrals", 5.0}}); }));
  const ReferralStats s = ReferralStats::fromJson(Json{{"total_referrals", 5}, {"total_earnings", "12.5"}});
  EXPECT_EQ(s.totalReferrals, 5);
  EXPECT_DOUBLE_EQ(s.totalEarnings, 12.5);
  EXPECT_DOUBLE_EQ(ReferralStats::fromJson(Json{{"pending_earnings", true}}).pendingEarnings, 0);
  EXPECT_FALSE(brelmx::testing::readsWithoutTypeError([] { ReferralStats::fromJson(Json{{"total_clicks", "9"}}); }));
  // One bad element makes the whole node fail; the valid child before it isn't kept.
  EXPECT_FALSE(brelmx::testing::readsWithoutTypeError([] {
    DownlineNode::fromJson(Json{{"children", Json::array({Json::object(), "x"})}}, kNow);
  }));
  // A created_at of the wrong type is refused, but a text that is no date falls back to the time
  // passed in.
  EXPECT_FALSE(brelmx::testing::readsWithoutTypeError([] { Commission::fromJson(Json{{"created_at", 5}}, kNow); }));
  EXPECT_EQ(Commission::fromJson(Json{{"created_at", "soon"}}, kNow).createdAt, kNow);
}

TEST(ReferralRecords, MinimumPayoutTable) {
  // Zero, negative, unreadable and absent amounts all give the default of 10; a positive number,
  // also as text, is kept.
  const std::pair<Json, double> rows[] = {{0, 10}, {-3, 10}, {"abc", 10}, {nullptr, 10}, {"25", 25}, {12.5, 12.5}};
  for (const auto& [value, minimum] : rows) {
    Json body = Json::object();
    // The null row stands for an absent key, so null itself is never passed to the reader.
    if (!value.is_null()) body["minimum_payout"] = value;
    EXPECT_DOUBLE_EQ(PayoutSummary::fromJson(body).minimumPayout, minimum) << value.dump();
  }
}

TEST(ReferralRecords, LabelsAndPercentile) {
  // The share is rank over participants: 3 / 40 gives 7.5%. With 0 participants there is nothing
  // to divide by, hence N/A.
  const std::tuple<qint64, qint64, const char*> positions[] = {{3, 40, "Top 7.5%"}, {1, 3, "Top 33.3%"}, {5, 0, "N/A"}};
  for (const auto& [rank, participants, text] : positions) {
    LeaderboardPosition p;
    p.rank = rank;
    p.totalParticipants = participants;
    EXPECT_EQ(p.percentile(), text);
  }
  // A record without a level is labelled Direct, yet a level set to 0 keeps its number.
  EXPECT_EQ(EarningsByLevel::fromJson(Json::object()).levelLabel(), "Direct");
  for (const auto& [level, label] : {std::pair{2, "Level 2"}, {4, "Level 4"}, {0, "Level 0"}}) {
    EarningsByLevel e;
    e.level = level;
    EXPECT_EQ(e.levelLabel(), label);
  }
  // Matching is case-sensitive: PAID becomes Paid, but paid and unknown statuses are shown
  // unchanged.
  for (const auto& [status, label] :
       {std::pair{"PAYOUT_PENDING", "Payout Pending"}, {"PAID", "Paid"}, {"paid", "paid"}, {"REFUNDED", "REFUNDED"}}) {
    Commission c;
    c.status = QString::fromLatin1(status);
    EXPECT_EQ(c.statusLabel(), label);
  }
  ReferralCode code;
  code.code = QStringLiteral("AB12");
  EXPECT_EQ(code.referralUrl(QStringLiteral("https://brelm.example")),
            "https://brelm.example/ref/AB12");
}

TEST(ReferralNetwork, HeadCountsPerLevel) {
  // The root has three children with 2, 0 and 1 children of their own, so level 2 holds 3; the
  // last branch goes one deeper, giving 1 at level 3. The root itself isn't counted, so level 0
  // gives 0.
  const std::optional<DownlineNode> root = node({node({node(), node()}), node(), node({node({node()})})});
  EXPECT_EQ(countLevelReferrals(root, 1), 3);
  EXPECT_EQ(countLevelReferrals(root, 2), 3);
  EXPECT_EQ(countLevelReferrals(root, 3), 1);
  EXPECT_EQ(countLevelReferrals(root, 4), 0);
  EXPECT_EQ(countLevelReferrals(root, 0), 0);
  EXPECT_EQ(countLevelReferrals(std::nullopt, 1), 0);
}

// The initial sliders at 20, 10 and 5 percent; the total is a cent above the rounded rows.
TEST(ReferralCalculator, InitialSlidersAtTwentyTenFive) {
  const std::vector<CommissionLevel> levels{CommissionLevel{20}, CommissionLevel{10}, CommissionLevel{5}};
  const EarningsPotential::Result r = EarningsPotential{}.calculate(levels);
  EXPECT_EQ(QString::number(r.level1, 'f', 2), "19.98");
  EXPECT_EQ(QString::number(r.level2, 'f', 2), "49.95");
  EXPECT_EQ(QString::number(r.level3, 'f', 2), "74.92");
  // The rows as shown add up to 144.85, so the total has to be summed from the unrounded amounts.
  EXPECT_EQ(QString::number(r.total, 'f', 2), "144.86");
  // A shorter list is allowed: levels without an entry add nothing to the total.
  const EarningsPotential::Result one = EarningsPotential{}.calculate({CommissionLevel{20}});
  EXPECT_DOUBLE_EQ(one.total, one.level1);
  // Halves round up, then the bounds apply: 0.2 rounds to 0 and is raised to the minimum of 1.
  EXPECT_EQ(EarningsPotential::sliderValue(7.5, 0, 20), 8);
  EXPECT_EQ(EarningsPotential::sliderValue(7.49, 0, 20), 7);
  EXPECT_EQ(EarningsPotential::sliderValue(0.2, 1, 50), 1);
}

}  // namespace BRELM_TEST_FILE
