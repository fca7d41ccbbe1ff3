#pragma once

#include <QString>
#include <optional>

namespace brelmx {

// The colour rules and tier rules of the referral views, as role names the view's palette
// turns into the theme's colours ("lime", "pink", "red", "grey").
namespace referral_views {

// Levels 0 (the user) and 1 lime, 2 and 3 pink, 4 lime, 5 red, any other grey.
QString levelRole(qint64 level);
// A commission's wire word, compared exactly: the three waiting words pink, "PAID" lime,
// "FAILED" red, any other grey.
QString statusRole(const QString& status);
// A percentage without its sign: whole numbers without decimals, others with one; ASCII digits.
QString formatPercent(double percent);

// The referral tiers: "new", "starter", "bronze", "silver", "gold", "diamond".
struct Milestone {
  QString tier;
  // The tier after it and its threshold; none for diamond.
  std::optional<QString> nextTier;
  qint64 target = 0;
  // From the current tier's threshold to the next one's, 0 to 1.
  double progress = 0;
  static Milestone of(qint64 totalReferrals);
  // The threshold a tier's badge is reached at (0 for "new").
  static qint64 threshold(const QString& tier);
  static QString icon(const QString& tier);
};

}  // namespace referral_views

}  // namespace brelmx
