#pragma once

#include <QDateTime>
#include <optional>

namespace brelmx {

// The membership tier and the tenure text of the compact membership card, from whole days
// since the account was made.
struct MembershipTenure {
  enum class Tier { bronze, silver, gold, platinum, diamond };
  enum class Unit { days, months, years };

  Tier tier = Tier::bronze;
  Unit unit = Unit::days;
  int count = 0;

  // Nothing without a creation time (the card then says only "Member").
  static std::optional<MembershipTenure> of(const std::optional<QDateTime>& createdAt, const QDateTime& now);
};

}  // namespace brelmx
