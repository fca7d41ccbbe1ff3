#include "features/profile/records/server_location_names.h"

#include <QRegularExpression>
#include <QStringList>
#include <utility>

namespace brelmx {

namespace {

using CityEntry = std::pair<const char*, const char*>;

// Order matters: the first key contained in (or containing) the search text wins.
constexpr CityEntry kRegions[] = {{"eastus", "Virginia"},          {"eastus2", "Virginia"},
                                  {"westus", "California"},        {"westus2", "Washington"},
                                  {"westus3", "Arizona"},          {"centralus", "Iowa"},
                                  {"northcentralus", "Illinois"},  {"southcentralus", "Texas"},
                                  {"westcentralus", "Wyoming"},    {"northeurope", "Dublin"},
                                  {"westeurope", "Amsterdam"},     {"uksouth", "London"},
                                  {"ukwest", "Cardiff"},           {"germanywestcentral", "Frankfurt"},
                                  {"francecentral", "Paris"},      {"switzerlandnorth", "Zurich"},
                                  {"swedencentral", "Stockholm"},  {"norwayeast", "Oslo"},
                                  {"australiaeast", "Sydney"},     {"australiasoutheast", "Melbourne"},
                                  {"japaneast", "Tokyo"},          {"japanwest", "Osaka"},
                                  {"southeastasia", "Singapore"},  {"eastasia", "Hong Kong"},
                                  {"koreacentral", "Seoul"},       {"koreasouth", "Busan"},
                                  {"centralindia", "Pune"},        {"southindia", "Chennai"},
                                  {"westindia", "Mumbai"},         {"brazilsouth", "São Paulo"},
                                  {"canadacentral", "Toronto"},    {"canadaeast", "Quebec City"},
                                  {"uaenorth", "Dubai"},           {"uaecentral", "Abu Dhabi"},
                                  {"polandcentral", "Warsaw"},     {"italynorth", "Milan"},
                                  {"spaincentral", "Madrid"},      {"qatarcentral", "Doha"},
                                  {"israelcentral", "Tel Aviv"},   {"southafricanorth", "Johannesburg"},
                                  {"southafricawest", "Cape Town"}};

constexpr CityEntry kCityOfCountry[] = {
    {"GB", "London"},    {"DE", "Frankfurt"},  {"FR", "Paris"},     {"NL", "Amsterdam"}, {"CA", "Toronto"},
    {"AU", "Sydney"},    {"JP", "Tokyo"},      {"SG", "Singapore"}, {"IN", "Mumbai"},    {"IR", "Tehran"},
    {"BR", "São Paulo"}, {"RU", "Moscow"},     {"CN", "Beijing"},   {"AE", "Dubai"},     {"CH", "Zurich"},
    {"SE", "Stockholm"}, {"NO", "Oslo"},       {"IE", "Dublin"},    {"HK", "Hong Kong"}, {"KR", "Seoul"},
    {"IT", "Milan"},     {"ES", "Madrid"},     {"PL", "Warsaw"},    {"AT", "Vienna"},    {"BE", "Brussels"},
    {"FI", "Helsinki"},  {"DK", "Copenhagen"}, {"PT", "Lisbon"}};

constexpr CityEntry kCityCodes[] = {
    {"Virginia", "US"},    {"California", "US"}, {"Washington", "US"}, {"Arizona", "US"},      {"Iowa", "US"},
    {"Illinois", "US"},    {"Texas", "US"},      {"Wyoming", "US"},    {"Dublin", "IE"},       {"Amsterdam", "NL"},
    {"London", "GB"},      {"Cardiff", "GB"},    {"Frankfurt", "DE"},  {"Paris", "FR"},        {"Zurich", "CH"},
    {"Stockholm", "SE"},   {"Oslo", "NO"},       {"Sydney", "AU"},     {"Melbourne", "AU"},    {"Tokyo", "JP"},
    {"Osaka", "JP"},       {"Singapore", "SG"},  {"Hong Kong", "HK"},  {"Seoul", "KR"},        {"Busan", "KR"},
    {"Pune", "IN"},        {"Chennai", "IN"},    {"Mumbai", "IN"},     {"São Paulo", "BR"},    {"Toronto", "CA"},
    {"Quebec City", "CA"}, {"Dubai", "AE"},      {"Abu Dhabi", "AE"},  {"Warsaw", "PL"},       {"Milan", "IT"},
    {"Madrid", "ES"},      {"Doha", "QA"},       {"Tel Aviv", "IL"},   {"Johannesburg", "ZA"}, {"Cape Town", "ZA"},
    {"Tehran", "IR"},      {"Moscow", "RU"},     {"Beijing", "CN"},    {"Vienna", "AT"},       {"Brussels", "BE"},
    {"Helsinki", "FI"},    {"Copenhagen", "DK"}, {"Lisbon", "PT"}};

template <std::size_t N>
const char* lookUp(const CityEntry (&table)[N], const QString& key) {
  for (const auto& [k, v] : table) {
    if (key == QString::fromUtf8(k)) return v;
  }
  return nullptr;
}

}  // namespace

QString ServerLocationNames::cityOf(const QString& location, const QString& country) {
  if (location.isEmpty()) return {};
  const QString lower = location.toLower();
  if (const char* city = lookUp(kRegions, lower)) return QString::fromUtf8(city);
  QString search = lower;
  search.remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
  for (const auto& [key, city] : kRegions) {
    const QString k = QString::fromUtf8(key);
    if (search.contains(k) || k.contains(search)) return QString::fromUtf8(city);
  }
  if (location.contains(QStringLiteral(" - "))) {
    const QStringList pieces = location.split(QStringLiteral(" - "));
    if (pieces.size() >= 2) return pieces[1].section(QLatin1Char(' '), 0, 0);
  }
  const QStringList pieces = location.split(QLatin1Char('-'));
  if (pieces.size() >= 2) {
    const char* city = lookUp(kRegions, pieces[1].toLower());
    return city ? QString::fromUtf8(city) : pieces[1];
  }
  if (!country.isEmpty()) {
    if (const char* city = lookUp(kCityOfCountry, country.toUpper())) return QString::fromUtf8(city);
  }
  return formatRegionName(location);
}

QString ServerLocationNames::formatRegionName(const QString& text) {
  if (text.isEmpty()) return text;
  static const QRegularExpression kBoundary(QStringLiteral("([a-z])([A-Z0-9])"));
  const QString spaced = QString(text).replace(kBoundary, QStringLiteral("\\1 \\2"));
  QStringList words = spaced.split(QLatin1Char(' '));
  for (QString& word : words) {
    if (word.isEmpty()) continue;
    const QString upper = word.toUpper();
    if (upper == QLatin1String("US") || upper == QLatin1String("UK") || upper == QLatin1String("UAE")) {
      word = upper;
    } else {
      word = word.left(1).toUpper() + word.mid(1).toLower();
    }
  }
  return words.join(QLatin1Char(' '));
}

QString ServerLocationNames::countryCodeOfCity(const QString& city) {
  const char* code = lookUp(kCityCodes, city);
  return code ? QString::fromLatin1(code) : QString();
}

}  // namespace brelmx
