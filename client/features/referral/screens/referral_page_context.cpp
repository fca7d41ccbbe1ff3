#include "features/referral/screens/referral_page_context.h"

#include <QVariant>

#include "presentation/localization/screen_language.h"
#include "rtl_helper.h"

namespace brelmx {

QString ReferralPageContext::number(qint64 value) const {
  return ui::RtlHelper::formatNumber(language.code(), QVariant::fromValue(value));
}

QString ReferralPageContext::decimal(double value, int decimals) const {
  return ui::RtlHelper::formatDouble(language.code(), value, decimals);
}

}  // namespace brelmx
