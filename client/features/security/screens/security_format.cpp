/*
 * Shortens counts and texts for display, leaving digits and separators to RtlHelper for the given
 * language.
 */
#include "features/security/screens/security_format.h"

#include "app_localizations.h"
#include "rtl_helper.h"

namespace brelmx {

QString SecurityFormat::compactCount(const QString& languageCode, qint64 count) {
  if (count > 999'999) return ui::RtlHelper::formatDouble(languageCode, double(count) / 1'000'000, 1) + QLatin1Char('M');
  if (count > 999) return ui::RtlHelper::formatDouble(languageCode, double(count) / 1'000, 1) + QLatin1Char('K');
  return ui::RtlHelper::formatNumber(languageCode, QVariant::fromValue(count));
}

// The dots come on top of `length`: with the default, 41 characters become 43, while exactly 40
// stay unchanged.
QString SecurityFormat::shortened(const QString& text, int length) {
  return text.size() > length ? text.left(length) + QStringLiteral("...") : text;
}

}  // namespace brelmx
