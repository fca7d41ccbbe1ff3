#include "features/referral/screens/referral_views.h"

#include <array>
#include <cmath>
#include <utility>

namespace brelmx::referral_views {

namespace {

struct Tier {
  const char* name;
  qint64 threshold;
  const char* icon;
};

// In rising order; "new" stands below the first referral.
constexpr std::array<Tier, 6> kTiers{{{"new", 0, "assets/icons/user.svg"},
                                      {"starter", 1, "assets/icons/star.svg"},
                                      {"bronze", 5, "assets/icons/medal_ribbon.svg"},
                                      {"silver", 10, "assets/icons/medal_star.svg"},
                                      {"gold", 25, "assets/icons/crown.svg"},
                                      {"diamond", 50, "assets/icons/star_shine.svg"}}};

}  // namespace

QString levelRole(qint64 level) {
  switch (level) {
    case 0:
    case 1:
    case 4:
      return QStringLiteral("lime");
    case 2:
    case 3:
      return QStringLiteral("pink");
    case 5:
      return QStringLiteral("red");
    default:
      return QStringLiteral("grey");
  }
}

QString statusRole(const QString& status) {
  if (status == QLatin1String("PENDING") || status == QLatin1String("CREDITED") ||
      status == QLatin1String("PAYOUT_PENDING"))
    return QStringLiteral("pink");
  if (status == QLatin1String("PAID")) return QStringLiteral("lime");
  if (status == QLatin1String("FAILED")) return QStringLiteral("red");
  return QStringLiteral("grey");
}

QString formatPercent(double percent) {
  if (percent == std::floor(percent)) return QString::number(percent, 'f', 0);
  return QString::number(percent, 'f', 1);
}

Milestone Milestone::of(qint64 totalReferrals) {
  std::size_t current = 0;
  for (std::size_t i = 0; i < kTiers.size(); ++i) {
    if (totalReferrals >= kTiers[i].threshold) current = i;
  }
  Milestone m;
  m.tier = QString::fromLatin1(kTiers[current].name);
  if (current + 1 < kTiers.size()) {
    const Tier& next = kTiers[current + 1];
    const qint64 base = kTiers[current].threshold;
    m.nextTier = QString::fromLatin1(next.name);
    m.target = next.threshold;
    m.progress = double(totalReferrals - base) / double(next.threshold - base);
  }
  return m;
}

qint64 Milestone::threshold(const QString& tier) {
  for (const Tier& t : kTiers) {
    if (tier == QLatin1String(t.name)) return t.threshold;
  }
  return 0;
}

QString Milestone::icon(const QString& tier) {
  for (const Tier& t : kTiers) {
    if (tier == QLatin1String(t.name)) return QString::fromLatin1(t.icon);
  }
  return QStringLiteral("assets/icons/user.svg");
}

}  // namespace brelmx::referral_views
