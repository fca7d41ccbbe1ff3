#include "rtl_helper_qml.h"

#include "app_localizations.h"
#include "rtl_helper.h"

namespace brelmx::ui {

RtlHelperQml::RtlHelperQml(QObject* parent) : QObject(parent) {}

QString RtlHelperQml::getBackArrowSvg(bool rtl) const {
  return RtlHelper::getBackArrowSvg(rtl ? Qt::RightToLeft : Qt::LeftToRight);
}

QString RtlHelperQml::getArrowBackIos(bool rtl) const {
  return RtlHelper::getArrowBackIos(rtl ? Qt::RightToLeft : Qt::LeftToRight);
}

QString RtlHelperQml::formatNumber(const QString& languageCode, const QVariant& value) const {
  return RtlHelper::formatNumber(languageCode, value);
}

QString RtlHelperQml::formatDouble(const QString& languageCode, double value, int fractionDigits) const {
  return RtlHelper::formatDouble(languageCode, value, fractionDigits);
}

QString RtlHelperQml::formatIntPadded(const QString& languageCode, qint64 n) const {
  return RtlHelper::formatIntPadded(languageCode, n);
}

QString RtlHelperQml::formatDate(const QString& languageCode, const QDateTime& date, const QString& pattern) const {
  return RtlHelper::formatDate(languageCode, date, pattern);
}

QString RtlHelperQml::formatDuration(const QString& localeName, qint64 seconds) const {
  const QStringList parts = localeName.split(QLatin1Char('_'));
  if (!l10n::isSupported(parts.value(0))) return RtlHelper::formatDuration(l10n::AppLocalizationsEn(), seconds);
  return RtlHelper::formatDuration(*l10n::lookupAppLocalizations(parts.value(0), {}, parts.value(1)), seconds);
}

bool RtlHelperQml::mirrorsIcon(const QString& assetPath) const {
  static const QStringList mirrored = {
      QStringLiteral("assets/icons/chevron_right.svg"), QStringLiteral("assets/icons/arrow_right.svg"),
      QStringLiteral("assets/icons/arrow_left.svg"), QStringLiteral("assets/icons/alt_arrow_right.svg")};
  return mirrored.contains(assetPath);
}

}  // namespace brelmx::ui
