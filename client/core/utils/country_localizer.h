#pragma once

#include <QString>
#include <optional>

namespace brelmx {

namespace l10n {
class AppLocalizations;
}

// Country codes, city names and cloud-region identifiers as texts in the user's language,
// and codes as flag emoji. A miss gives back the very text that was passed, so callers can
// tell it by comparing.
class CountryLocalizer {
 public:
  CountryLocalizer() = delete;

  static QString getCountryName(const QString& code, const l10n::AppLocalizations& l);
  static QString countryCodeToFlag(const QString& code);
  // The code's flag, or a plain white flag for a code that names no country.
  static QString flagOrNeutral(const QString& code);
  static QString getCityName(const QString& city, const l10n::AppLocalizations& l);
  static QString getRegionCity(const std::optional<QString>& region, const l10n::AppLocalizations& l);
  static QString getDefaultCityForCountry(const QString& code, const l10n::AppLocalizations& l);
};

}  // namespace brelmx
