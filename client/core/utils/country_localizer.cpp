/*
 * Turns country codes, city words and region identifiers into message keys through static tables
 * and lets AppLocalizations::byName resolve the keys. The tables are chained: a region or a
 * country's default city first yields a city word, and getCityName then finds that word's key. A
 * word used in defaultCities or regionCities therefore needs an entry in cityKeys, or it is shown
 * untranslated. Each table is built on first use and only read afterwards. Flags need no table, as
 * they are computed from the letters of the code.
 */
#include "core/utils/country_localizer.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include "app_localizations.h"

namespace brelmx {

namespace {

// Codes that have a country message. getCountryName builds the key from the code itself, so a code
// added here needs a message of that name, as "DE" needs countryDE. "UK" is left out because it is
// rewritten to "GB" before the lookup.
const QSet<QString>& countryCodes() {
  static const QSet<QString> codes = [] {
    QSet<QString> set;
    for (const char* c : {"US", "GB", "DE", "FR", "NL", "CA", "AU", "JP", "SG", "IN", "IR", "BR", "RU", "CN", "AE",
                          "CH", "SE", "NO", "IE", "HK", "TR", "KR", "IT", "ES", "PL", "AT", "BE", "PT", "GR", "CZ",
                          "HU", "RO", "MX", "ZA", "FI", "DK", "IL", "EG", "NG", "KE", "AR", "CO", "CL", "PE", "VE",
                          "MY", "TH", "VN", "PH", "ID", "UA", "PK", "BD", "SA", "NZ", "QA", "TW"}) {
      set.insert(QString::fromLatin1(c));
    }
    return set;
  }();
  return codes;
}

// City words and their message keys. Singapore and Hong Kong share the country's name.
const QHash<QString, QString>& cityKeys() {
  static const QHash<QString, QString> keys = [] {
    QHash<QString, QString> map;
    // Words whose key follows from their spelling. They must be in lower case, because getCityName
    // lower-cases its input before looking it up.
    const QStringList regular = {
        "london",     "paris",        "frankfurt",   "amsterdam",  "tokyo",      "seoul",      "sydney",
        "melbourne",  "toronto",      "dubai",       "mumbai",     "virginia",   "california", "texas",
        "osaka",      "stockholm",    "oslo",        "zurich",     "dublin",     "milan",      "madrid",
        "warsaw",     "tehran",       "moscow",      "beijing",    "busan",      "pune",       "chennai",
        "cardiff",    "washington",   "arizona",     "iowa",       "illinois",   "wyoming",    "abu dhabi",
        "doha",       "tel aviv",     "johannesburg", "cape town", "istanbul",   "vienna",     "brussels",
        "helsinki",   "copenhagen",   "lisbon",      "prague",     "athens",     "mexico city", "buenos aires",
        "santiago",   "bogota",       "bangkok",     "kuala lumpur", "jakarta",  "manila",     "taipei",
        "auckland"};
    for (const QString& word : regular) {
      // Each part gets a capital and the spaces go: "abu dhabi" is split into "abu" and "dhabi"
      // and gives cityAbuDhabi.
      QString key = QStringLiteral("city");
      for (const QString& part : word.split(QLatin1Char(' '))) key += part.left(1).toUpper() + part.mid(1);
      map.insert(word, key);
    }
    // Entered by hand because several spellings lead to one key; the loop above would turn "quebec
    // city" into cityQuebecCity instead of cityQuebec.
    map.insert(QStringLiteral("são paulo"), QStringLiteral("citySaoPaulo"));
    map.insert(QStringLiteral("sao paulo"), QStringLiteral("citySaoPaulo"));
    map.insert(QStringLiteral("quebec"), QStringLiteral("cityQuebec"));
    map.insert(QStringLiteral("quebec city"), QStringLiteral("cityQuebec"));
    map.insert(QStringLiteral("ho chi minh"), QStringLiteral("cityHoChiMinhCity"));
    map.insert(QStringLiteral("ho chi minh city"), QStringLiteral("cityHoChiMinhCity"));
    map.insert(QStringLiteral("singapore"), QStringLiteral("countrySG"));
    map.insert(QStringLiteral("hong kong"), QStringLiteral("countryHK"));
    return map;
  }();
  return keys;
}

// The values are words for getCityName, not texts to show, and must be spelled as in cityKeys:
// "MX" gives "mexico city", which gives cityMexicoCity. "UK" stands beside "GB" because
// getDefaultCityForCountry does not rewrite one into the other.
const QHash<QString, QString>& defaultCities() {
  static const QHash<QString, QString> cities = {
      {"GB", "london"},     {"UK", "london"},       {"DE", "frankfurt"},   {"FR", "paris"},
      {"NL", "amsterdam"},  {"CA", "toronto"},      {"AU", "sydney"},      {"JP", "tokyo"},
      {"SG", "singapore"},  {"IN", "mumbai"},       {"IR", "tehran"},      {"BR", "sao paulo"},
      {"RU", "moscow"},     {"CN", "beijing"},      {"AE", "dubai"},       {"CH", "zurich"},
      {"SE", "stockholm"},  {"NO", "oslo"},         {"IE", "dublin"},      {"HK", "hong kong"},
      {"KR", "seoul"},      {"IT", "milan"},        {"ES", "madrid"},      {"PL", "warsaw"},
      {"AT", "vienna"},     {"BE", "brussels"},     {"FI", "helsinki"},    {"DK", "copenhagen"},
      {"PT", "lisbon"},     {"CZ", "prague"},       {"GR", "athens"},      {"TR", "istanbul"},
      {"ZA", "johannesburg"}, {"MX", "mexico city"}, {"AR", "buenos aires"}, {"CL", "santiago"},
      {"CO", "bogota"},     {"TH", "bangkok"},      {"VN", "ho chi minh city"}, {"MY", "kuala lumpur"},
      {"ID", "jakarta"},    {"PH", "manila"},       {"TW", "taipei"},      {"NZ", "auckland"},
      {"IL", "tel aviv"},   {"QA", "doha"},
  };
  return cities;
}

// Keys are in lower case and keep their spaces, because getRegionCity changes only the case of its
// input. That is why "eastus2" and "east us 2" are separate entries; a new region needs both if
// both forms can arrive. Regions may share a city, as eastus and eastus2 share "virginia".
const QHash<QString, QString>& regionCities() {
  static const QHash<QString, QString> regions = {
      {"eastus", "virginia"}, {"eastus2", "virginia"}, {"westus", "california"}, {"westus2", "washington"},
      {"westus3", "arizona"}, {"centralus", "iowa"}, {"northcentralus", "illinois"}, {"southcentralus", "texas"},
      {"westcentralus", "wyoming"}, {"northeurope", "dublin"}, {"westeurope", "amsterdam"}, {"uksouth", "london"},
      {"ukwest", "cardiff"}, {"germanywestcentral", "frankfurt"}, {"francecentral", "paris"},
      {"switzerlandnorth", "zurich"}, {"swedencentral", "stockholm"}, {"norwayeast", "oslo"},
      {"polandcentral", "warsaw"}, {"italynorth", "milan"}, {"spaincentral", "madrid"}, {"australiaeast", "sydney"},
      {"australiasoutheast", "melbourne"}, {"japaneast", "tokyo"}, {"japanwest", "osaka"},
      {"southeastasia", "singapore"}, {"eastasia", "hong kong"}, {"koreacentral", "seoul"}, {"koreasouth", "busan"},
      {"centralindia", "pune"}, {"southindia", "chennai"}, {"westindia", "mumbai"}, {"brazilsouth", "sao paulo"},
      {"canadacentral", "toronto"}, {"canadaeast", "quebec city"}, {"chilecentral", "santiago"},
      {"mexicocentral", "mexico city"}, {"uaenorth", "dubai"}, {"uaecentral", "abu dhabi"}, {"qatarcentral", "doha"},
      {"israelcentral", "tel aviv"}, {"southafricanorth", "johannesburg"}, {"southafricawest", "cape town"},
      {"netherlands", "amsterdam"},
      // The spaced display forms of the common identifiers.
      {"east us", "virginia"}, {"east us 2", "virginia"}, {"west us", "california"}, {"west us 2", "washington"},
      {"west us 3", "arizona"}, {"central us", "iowa"}, {"north central us", "illinois"},
      {"south central us", "texas"}, {"west central us", "wyoming"}, {"north europe", "dublin"},
      {"west europe", "amsterdam"}, {"uk south", "london"}, {"uk west", "cardiff"},
      {"germany west central", "frankfurt"}, {"france central", "paris"}, {"switzerland north", "zurich"},
      {"sweden central", "stockholm"}, {"norway east", "oslo"}, {"japan east", "tokyo"}, {"japan west", "osaka"},
      {"korea central", "seoul"}, {"korea south", "busan"}, {"southeast asia", "singapore"},
      {"east asia", "hong kong"}, {"australia east", "sydney"}, {"australia southeast", "melbourne"},
      {"central india", "pune"}, {"west india", "mumbai"}, {"south india", "chennai"},
      {"brazil south", "sao paulo"}, {"canada central", "toronto"}, {"canada east", "quebec city"},
      {"uae north", "dubai"}, {"uae central", "abu dhabi"},
  };
  return regions;
}

}  // namespace

// "uk" becomes "UK", then "GB", and is resolved as countryGB. The set is checked before byName, so
// no key is made up for an unlisted code, which comes back in its original case.
QString CountryLocalizer::getCountryName(const QString& code, const l10n::AppLocalizations& l) {
  QString upper = code.toUpper();
  if (upper == QLatin1String("UK")) upper = QStringLiteral("GB");
  if (!countryCodes().contains(upper)) return code;
  return l.byName(QString(QStringLiteral("country") + upper));
}

// The test is on shape alone and does not consult countryCodes. A code that does not match the
// pattern, such as "USA" or "1A", gives an empty text, which flagOrNeutral takes as its sign to
// fall back.
QString CountryLocalizer::countryCodeToFlag(const QString& code) {
  static const QRegularExpression twoLetters(QStringLiteral("^[A-Za-z]{2}$"));
  if (!twoLetters.match(code).hasMatch()) return {};
  QString upper = code.toUpper();
  if (upper == QLatin1String("UK")) upper = QStringLiteral("GB");
  // The distance from a capital letter to its regional indicator symbol: 'D' is 68 and gives
  // 127465 (U+1F1E9), 'E' is 69 and gives 127466, and the pair is drawn as the German flag. It
  // holds for capitals only, hence toUpper above.
  constexpr char32_t kRegionalIndicatorOffset = 127397;
  const char32_t symbols[2] = {upper.at(0).unicode() + kRegionalIndicatorOffset,
                               upper.at(1).unicode() + kRegionalIndicatorOffset};
  // Both symbols lie beyond the 16-bit range, so the resulting QString is four units long, not
  // two.
  return QString::fromUcs4(symbols, 2);
}

QString CountryLocalizer::flagOrNeutral(const QString& code) {
  const QString flag = countryCodeToFlag(code);
  return flag.isEmpty() ? QString::fromUtf8("\U0001F3F3") : flag;
}

// Case and outer spaces are ignored for the lookup only: " Tokyo " finds "tokyo", while a miss
// returns the city exactly as it was passed. This is also the last step of getRegionCity and
// getDefaultCityForCountry.
QString CountryLocalizer::getCityName(const QString& city, const l10n::AppLocalizations& l) {
  const auto it = cityKeys().constFind(city.toLower().trimmed());
  if (it == cityKeys().constEnd()) return city;
  return l.byName(*it);
}

// Takes two lookups: "WestUS2" is lower-cased to "westus2", which gives "washington", which gives
// cityWashington. An absent or empty region yields an empty text, whereas an unknown one comes
// back unchanged.
QString CountryLocalizer::getRegionCity(const std::optional<QString>& region, const l10n::AppLocalizations& l) {
  if (!region || region->isEmpty()) return {};
  const auto it = regionCities().constFind(region->toLower());
  if (it == regionCities().constEnd()) return *region;
  return getCityName(*it, l);
}

// "uk" is upper-cased, gives "london" and is resolved as cityLondon. On a miss the caller receives
// the country code, not a city.
QString CountryLocalizer::getDefaultCityForCountry(const QString& code, const l10n::AppLocalizations& l) {
  const auto it = defaultCities().constFind(code.toUpper());
  if (it == defaultCities().constEnd()) return code;
  return getCityName(*it, l);
}

}  // namespace brelmx
