/*
 * Derives a country code from a locale name and maps it to one of four regions. initialize runs
 * the chain and stores each result in the public fields; the two static helpers hold no state and
 * can be called alone.
 */
#include "features/ads/region_service.h"

#include <QStringList>

#include "core/utils/logger.h"

namespace brelmx {

namespace {

const Logger& regionLog() {
  static const Logger logger(QStringLiteral("RegionService"));
  return logger;
}

}  // namespace

std::optional<QString> RegionService::countryFromLocale(const QString& localeName) {
  // The last part counts as the country, so "fa_IR" and "zh_Hans_CN" give "IR" and "CN".
  for (const QChar separator : {QChar(u'_'), QChar(u'-')}) {
    if (localeName.contains(separator)) return localeName.split(separator).last().toUpper();
  }
  // A bare language implies a country for these three only; "en" gives none.
  const QString language = localeName.toLower();
  if (language == u"fa") return QStringLiteral("IR");
  if (language == u"ru") return QStringLiteral("RU");
  if (language == u"zh") return QStringLiteral("CN");
  return std::nullopt;
}

RegionService::UserRegion RegionService::regionOfCountry(const std::optional<QString>& code) {
  // An absent code ends up as international, just like a code that is not listed.
  const QString upper = code.value_or(QString()).toUpper();
  if (upper == u"IR") return UserRegion::iran;
  if (upper == u"RU") return UserRegion::russia;
  if (upper == u"CN") return UserRegion::china;
  return UserRegion::international;
}

void RegionService::initialize(const QString& localeName) {
  const std::optional<QString> localeCountry = countryFromLocale(localeName);
  // The desktop has no SIM card.
  simCountryCode = std::nullopt;
  // A SIM code would take precedence over the locale. The region is computed from this field, so
  // it has to be set first.
  countryCode = simCountryCode ? simCountryCode : localeCountry;
  region = regionOfCountry(countryCode);
  regionLog().debug(QStringLiteral("RegionService: Detected region=%1, country=%2")
                        .arg(static_cast<int>(*region))
                        .arg(countryCode.value_or(QStringLiteral("none"))));
}

}  // namespace brelmx
