/*
 * Estimates monthly earnings per level by multiplying head count, subscription price and
 * commission rate.
 */
#include "features/referral/screens/earnings_potential.h"

#include <algorithm>
#include <cmath>

namespace brelmx {

EarningsPotential::Result EarningsPotential::calculate(const std::vector<CommissionLevel>& levels) const {
  Result r;
  // Without loaded levels the first rate falls back to 10 percent; levels two and three stay 0.
  const double r1 = levels.empty() ? 10 : levels[0].commissionPercent;
  r.level1 = static_cast<double>(directReferrals) * kSubscriptionPrice * (r1 / 100);
  // With 10 direct referrals averaging 5 and a 10 percent rate: 50 * 9.99 * 0.1 = 49.95.
  if (levels.size() >= 2) {
    r.level2 = static_cast<double>(directReferrals * avgLevel2Referrals) * kSubscriptionPrice *
               (levels[1].commissionPercent / 100);
  }
  if (levels.size() >= 3) {
    r.level3 = static_cast<double>(directReferrals * avgLevel2Referrals * avgLevel3Referrals) * kSubscriptionPrice *
               (levels[2].commissionPercent / 100);
  }
  r.total = r.level1 + r.level2 + r.level3;
  return r;
}

qint64 EarningsPotential::sliderValue(double position, qint64 min, qint64 max) {
  return std::clamp(static_cast<qint64>(std::round(position)), min, max);
}

}  // namespace brelmx
