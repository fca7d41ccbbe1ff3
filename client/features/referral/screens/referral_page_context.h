#pragma once

#include <QString>

namespace brelmx {

class ReferralProvider;
class ScreenLanguage;

// What every referral page model reads: the provider's state, the screen's language and the
// programme's level count, with the language's digits for counts and amounts.
struct ReferralPageContext {
  const ReferralProvider& provider;
  const ScreenLanguage& language;
  qint64 levelCount;

  QString number(qint64 value) const;
  QString decimal(double value, int decimals) const;
};

}  // namespace brelmx
