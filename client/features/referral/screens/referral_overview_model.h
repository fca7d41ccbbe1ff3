#pragma once

#include <QVariantMap>

#include "features/referral/screens/referral_page_context.h"

#include "features/referral/screens/earnings_potential.h"

namespace brelmx {


// What the overview (invite) page shows, from the provider's state: the page's body, the
// hero, the region banner, the quick figures, the payout card, the milestones, the steps and
// the calculator. Texts in the screen's language, figures in its digits.
class ReferralOverviewModel {
 public:
  explicit ReferralOverviewModel(ReferralPageContext context) : m_context(context) {}

  QVariantMap page(const EarningsPotential& calculator) const;
  // The text Share hands on; empty without a code.
  QString shareText() const;
  QString availablePayout() const;
  QVariantMap milestone() const;
  QVariantList howItWorksSteps() const;
  QVariantMap calculator(const EarningsPotential& calculator) const;

 private:
  QString body() const;
  QVariantMap hero() const;
  QString geoWarning() const;
  QVariantList quickStats() const;
  QVariantMap payoutCard() const;
  qint64 totalReferrals() const;
  QString tierTitle(const QString& tier) const;

  ReferralPageContext m_context;
};

}  // namespace brelmx
