#include "core/utils/country_localizer.h"

#include <gtest/gtest.h>

#include "app_localizations.h"

namespace brelmx {
namespace BRELM_TEST_FILE {

const l10n::AppLocalizations& en() {
  static const l10n::AppLocalizationsEn value;
  return value;
}

TEST(CountryLocalizerTest, CountryNames) {
  EXPECT_EQ(CountryLocalizer::getCountryName(QStringLiteral("de"), en()), en().countryDE());
  EXPECT_EQ(CountryLocalizer::getCountryName(QStringLiteral("uk"), en()), en().countryGB());
  EXPECT_EQ(CountryLocalizer::getCountryName(QStringLiteral("xY"), en()), "xY");
  const l10n::AppLocalizationsFa fa;
  EXPECT_EQ(CountryLocalizer::getCountryName(QStringLiteral("IR"), fa), fa.countryIR());
}

TEST(CountryLocalizerTest, Flags) {
  EXPECT_EQ(CountryLocalizer::countryCodeToFlag(QStringLiteral("uk")), QString::fromUtf8("\U0001F1EC\U0001F1E7"));
  EXPECT_EQ(CountryLocalizer::countryCodeToFlag(QStringLiteral("de")), QString::fromUtf8("\U0001F1E9\U0001F1EA"));
  EXPECT_EQ(CountryLocalizer::countryCodeToFlag(QStringLiteral("usa")), "");
  EXPECT_EQ(CountryLocalizer::countryCodeToFlag(QString()), "");
  EXPECT_EQ(CountryLocalizer::countryCodeToFlag(QStringLiteral("1x")), "");
  EXPECT_EQ(CountryLocalizer::flagOrNeutral(QStringLiteral("de")), QString::fromUtf8("\U0001F1E9\U0001F1EA"));
  for (const char* code : {"", "usa", "1x"})
    EXPECT_EQ(CountryLocalizer::flagOrNeutral(QString::fromLatin1(code)), QString::fromUtf8("\U0001F3F3")) << code;
}

TEST(CountryLocalizerTest, Cities) {
  EXPECT_EQ(CountryLocalizer::getCityName(QStringLiteral("  SAO PAULO "), en()), en().citySaoPaulo());
  EXPECT_EQ(CountryLocalizer::getCityName(QString::fromUtf8("São Paulo"), en()), en().citySaoPaulo());
  EXPECT_EQ(CountryLocalizer::getCityName(QStringLiteral("quebec city"), en()), en().cityQuebec());
  EXPECT_EQ(CountryLocalizer::getCityName(QStringLiteral("Tel Aviv"), en()), en().cityTelAviv());
  EXPECT_EQ(CountryLocalizer::getCityName(QStringLiteral("hong kong"), en()), en().countryHK());
  EXPECT_EQ(CountryLocalizer::getCityName(QStringLiteral(" Atlantis "), en()), " Atlantis ");
}

TEST(CountryLocalizerTest, CloudRegions) {
  EXPECT_EQ(CountryLocalizer::getRegionCity(QStringLiteral("WestEurope"), en()), en().cityAmsterdam());
  EXPECT_EQ(CountryLocalizer::getRegionCity(QStringLiteral("east us 2"), en()), en().cityVirginia());
  EXPECT_EQ(CountryLocalizer::getRegionCity(QStringLiteral("canadaeast"), en()), en().cityQuebec());
  EXPECT_EQ(CountryLocalizer::getRegionCity(QStringLiteral("poland central"), en()), "poland central");
  EXPECT_EQ(CountryLocalizer::getRegionCity(QStringLiteral(" westeurope"), en()), " westeurope");
  EXPECT_EQ(CountryLocalizer::getRegionCity(std::nullopt, en()), "");
}

TEST(CountryLocalizerTest, DefaultCities) {
  EXPECT_EQ(CountryLocalizer::getDefaultCityForCountry(QStringLiteral("US"), en()), "US");
  EXPECT_EQ(CountryLocalizer::getDefaultCityForCountry(QStringLiteral("gb"), en()), en().cityLondon());
  EXPECT_EQ(CountryLocalizer::getDefaultCityForCountry(QStringLiteral("VN"), en()), en().cityHoChiMinhCity());
  EXPECT_EQ(CountryLocalizer::getDefaultCityForCountry(QStringLiteral("SG"), en()), en().countrySG());
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx
