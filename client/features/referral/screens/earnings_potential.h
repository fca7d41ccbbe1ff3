#pragma once

#include <vector>

#include "features/referral/records/referral_records.h"

namespace brelmx {

// The earnings calculator: what a network of the chosen size would earn a month at the
// programme's first three commission rates and a 9.99 subscription.
struct EarningsPotential {
  static constexpr double kSubscriptionPrice = 9.99;

  qint64 directReferrals = 10;     // 1 to 50
  qint64 avgLevel2Referrals = 5;   // 0 to 20
  qint64 avgLevel3Referrals = 3;   // 0 to 10

  struct Result {
    double level1 = 0;
    double level2 = 0;
    double level3 = 0;
    double total = 0;  // of the unrounded amounts
  };
  Result calculate(const std::vector<CommissionLevel>& levels) const;

  // A slider's value as stored: the nearest whole number, halves away from zero, in range.
  static qint64 sliderValue(double position, qint64 min, qint64 max);
};

}  // namespace brelmx
