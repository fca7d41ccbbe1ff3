/*
 * Turns the age of an account into a tier and into a count with one unit, the largest that reaches
 * 1.
 */
#include "features/profile/screens/membership_tenure.h"

namespace brelmx {

std::optional<MembershipTenure> MembershipTenure::of(const std::optional<QDateTime>& createdAt, const QDateTime& now) {
  if (!createdAt) return std::nullopt;
  // Whole days of elapsed time, truncated; a creation time ahead of the clock counts as 0.
  const qint64 days = std::max<qint64>(0, createdAt->secsTo(now) / 86400);
  const int years = int(days / 365);
  // Months are 30-day blocks of what the years leave: 200 days give 0 years and 6 months, hence
  // silver.
  const int months = int((days % 365) / 30);
  MembershipTenure t;
  if (years >= 5) {
    t.tier = Tier::diamond;
  } else if (years >= 3) {
    t.tier = Tier::platinum;
  } else if (years >= 1) {
    t.tier = Tier::gold;
  } else {
    t.tier = months < 6 ? Tier::bronze : Tier::silver;
  }
  if (years >= 1) {
    t.unit = Unit::years;
    t.count = years;
  } else if (months >= 1) {
    t.unit = Unit::months;
    t.count = months;
  } else {
    t.unit = Unit::days;
    // Here days is already below 30, so the remainder leaves it unchanged.
    t.count = int(days % 30);
  }
  return t;
}

}  // namespace brelmx
