/*
 * Holds the fixed country table and answers lookups by code, by stored text and by phone prefix.
 * The lookups scan the table from the top and return pointers into it, so callers can keep an
 * entry and compare entries by address. Phone texts are split into a country and a local number
 * for editing and joined again for saving. State lists are kept in separate arrays, which states()
 * picks by country code.
 */
#include "features/profile/screens/profile_countries.h"

namespace brelmx {

namespace {

// In the pickers' order; the phone split takes the first match, so the United States comes
// before Canada, which shares "+1".
constexpr ProfileCountry kProfileCountries[] = {
    {"US", "United States", "+1", true},
    {"CA", "Canada", "+1", true},
    {"GB", "United Kingdom", "+44", false},
    {"DE", "Germany", "+49", true},
    {"FR", "France", "+33", false},
    {"IT", "Italy", "+39", false},
    {"ES", "Spain", "+34", false},
    {"NL", "Netherlands", "+31", false},
    {"BE", "Belgium", "+32", false},
    {"CH", "Switzerland", "+41", false},
    {"AT", "Austria", "+43", false},
    {"AU", "Australia", "+61", true},
    {"NZ", "New Zealand", "+64", false},
    {"JP", "Japan", "+81", false},
    {"KR", "South Korea", "+82", false},
    {"CN", "China", "+86", false},
    {"HK", "Hong Kong", "+852", false},
    {"SG", "Singapore", "+65", false},
    {"IN", "India", "+91", true},
    {"PK", "Pakistan", "+92", false},
    {"BD", "Bangladesh", "+880", false},
    {"AE", "UAE", "+971", false},
    {"SA", "Saudi Arabia", "+966", false},
    {"TR", "Turkey", "+90", false},
    {"IR", "Iran", "+98", false},
    {"RU", "Russia", "+7", false},
    {"UA", "Ukraine", "+380", false},
    {"PL", "Poland", "+48", false},
    {"CZ", "Czech Republic", "+420", false},
    {"SE", "Sweden", "+46", false},
    {"NO", "Norway", "+47", false},
    {"DK", "Denmark", "+45", false},
    {"FI", "Finland", "+358", false},
    {"PT", "Portugal", "+351", false},
    {"GR", "Greece", "+30", false},
    {"IL", "Israel", "+972", false},
    {"EG", "Egypt", "+20", false},
    {"ZA", "South Africa", "+27", false},
    {"NG", "Nigeria", "+234", false},
    {"KE", "Kenya", "+254", false},
    {"BR", "Brazil", "+55", true},
    {"MX", "Mexico", "+52", true},
    {"AR", "Argentina", "+54", false},
    {"CO", "Colombia", "+57", false},
    {"CL", "Chile", "+56", false},
    {"PE", "Peru", "+51", false},
    {"VE", "Venezuela", "+58", false},
    {"MY", "Malaysia", "+60", false},
    {"TH", "Thailand", "+66", false},
    {"VN", "Vietnam", "+84", false},
    {"PH", "Philippines", "+63", false},
    {"ID", "Indonesia", "+62", false},
    {"IE", "Ireland", "+353", false},
};

// The state lists are shown in the order written here, so the District of Columbia comes last,
// after Wyoming and Wyoming's neighbours in the alphabet. A new list needs three things together:
// the array, a branch in states() and the hasStates mark in the country table.
constexpr const char* kUSStates[] = {
    "Alabama", "Alaska", "Arizona", "Arkansas", "California", "Colorado", "Connecticut", "Delaware", "Florida",
    "Georgia", "Hawaii", "Idaho", "Illinois", "Indiana", "Iowa", "Kansas", "Kentucky", "Louisiana", "Maine",
    "Maryland", "Massachusetts", "Michigan", "Minnesota", "Mississippi", "Missouri", "Montana", "Nebraska",
    "Nevada", "New Hampshire", "New Jersey", "New Mexico", "New York", "North Carolina", "North Dakota", "Ohio",
    "Oklahoma", "Oregon", "Pennsylvania", "Rhode Island", "South Carolina", "South Dakota", "Tennessee", "Texas",
    "Utah", "Vermont", "Virginia", "Washington", "West Virginia", "Wisconsin", "Wyoming", "District of Columbia",
};
constexpr const char* kCAStates[] = {
    "Alberta", "British Columbia", "Manitoba", "New Brunswick", "Newfoundland and Labrador",
    "Northwest Territories", "Nova Scotia", "Nunavut", "Ontario", "Prince Edward Island", "Quebec", "Saskatchewan",
    "Yukon",
};
constexpr const char* kAUStates[] = {
    "Australian Capital Territory", "New South Wales", "Northern Territory", "Queensland", "South Australia",
    "Tasmania", "Victoria", "Western Australia",
};
constexpr const char* kDEStates[] = {
    "Baden-Württemberg", "Bavaria", "Berlin", "Brandenburg", "Bremen", "Hamburg", "Hesse", "Lower Saxony",
    "Mecklenburg-Vorpommern", "North Rhine-Westphalia", "Rhineland-Palatinate", "Saarland", "Saxony",
    "Saxony-Anhalt", "Schleswig-Holstein", "Thuringia",
};
constexpr const char* kINStates[] = {
    "Andhra Pradesh", "Arunachal Pradesh", "Assam", "Bihar", "Chhattisgarh", "Goa", "Gujarat", "Haryana",
    "Himachal Pradesh", "Jharkhand", "Karnataka", "Kerala", "Madhya Pradesh", "Maharashtra", "Manipur", "Meghalaya",
    "Mizoram", "Nagaland", "Odisha", "Punjab", "Rajasthan", "Sikkim", "Tamil Nadu", "Telangana", "Tripura",
    "Uttar Pradesh", "Uttarakhand", "West Bengal", "Delhi", "Jammu and Kashmir", "Ladakh",
};
constexpr const char* kBRStates[] = {
    "Acre", "Alagoas", "Amapá", "Amazonas", "Bahia", "Ceará", "Distrito Federal", "Espírito Santo", "Goiás",
    "Maranhão", "Mato Grosso", "Mato Grosso do Sul", "Minas Gerais", "Pará", "Paraíba", "Paraná", "Pernambuco",
    "Piauí", "Rio de Janeiro", "Rio Grande do Norte", "Rio Grande do Sul", "Rondônia", "Roraima", "Santa Catarina",
    "São Paulo", "Sergipe", "Tocantins",
};
constexpr const char* kMXStates[] = {
    "Aguascalientes", "Baja California", "Baja California Sur", "Campeche", "Chiapas", "Chihuahua", "Coahuila",
    "Colima", "Durango", "Guanajuato", "Guerrero", "Hidalgo", "Jalisco", "México", "Mexico City", "Michoacán",
    "Morelos", "Nayarit", "Nuevo León", "Oaxaca", "Puebla", "Querétaro", "Quintana Roo", "San Luis Potosí",
    "Sinaloa", "Sonora", "Tabasco", "Tamaulipas", "Tlaxcala", "Veracruz", "Yucatán", "Zacatecas",
};

}  // namespace

// The span views static storage, so it and pointers to its entries stay valid for the whole run of
// the program.
std::span<const ProfileCountry> ProfileCountry::all() { return kProfileCountries; }

// The comparison is exact, so "DE" finds Germany and "de" gives null. It suits codes that came
// from the table itself; text from elsewhere goes through matching().
const ProfileCountry* ProfileCountry::byCode(const QString& code) {
  for (const ProfileCountry& country : kProfileCountries) {
    if (code == QLatin1String(country.code)) return &country;
  }
  return nullptr;
}

// Accepts what an account may hold in its country field: "DE", "de" and "germany" lead to the same
// entry. Localised names are not tried, and an empty or unknown text gives null, which the caller
// must handle.
const ProfileCountry* ProfileCountry::matching(const QString& stored) {
  for (const ProfileCountry& country : kProfileCountries) {
    if (stored.compare(QLatin1String(country.code), Qt::CaseInsensitive) == 0 ||
        stored.compare(QLatin1String(country.name), Qt::CaseInsensitive) == 0) {
      return &country;
    }
  }
  return nullptr;
}

// A flag emoji is a pair of regional indicator symbols, one for each letter of the code. This
// needs two upper-case letters from A to Z.
QString ProfileCountry::flag() const {
  QString text;
  for (const char letter : {code[0], code[1]}) {
    // 0x1F1E6 is the symbol for A, and the others follow in alphabetical order. For "DE", D is 3
    // places after A and gives 0x1F1E9, and E gives 0x1F1EA.
    const char32_t symbol = 0x1F1E6 + (letter - 'A');
    text += QString::fromUcs4(&symbol, 1);
  }
  return text;
}

QStringList ProfileCountry::states() const {
  const auto list = [](std::span<const char* const> names) {
    QStringList out;
    // Some names have accents, such as "São Paulo", so the bytes must be read as UTF-8; Latin-1
    // would garble them.
    for (const char* name : names) out.append(QString::fromUtf8(name));
    return out;
  };
  const QLatin1String c(code);
  if (c == QLatin1String("US")) return list(kUSStates);
  if (c == QLatin1String("CA")) return list(kCAStates);
  if (c == QLatin1String("AU")) return list(kAUStates);
  if (c == QLatin1String("DE")) return list(kDEStates);
  if (c == QLatin1String("IN")) return list(kINStates);
  if (c == QLatin1String("BR")) return list(kBRStates);
  if (c == QLatin1String("MX")) return list(kMXStates);
  return {};
}

// With "+49 30 123" the scan stops at Germany and leaves "30 123". A Canadian number comes back as
// the United States, because the two share "+1". Apart from that pair, no dial code in the table
// begins another, so the first match is the sole one; a longer code added later that starts with
// an existing one must stand before it.
std::pair<const ProfileCountry*, QString> ProfileCountry::splitPhone(const std::optional<QString>& stored) {
  const QString text = stored.value_or(QString()).trimmed();
  // The fallback is taken by position, so the United States must remain the first entry of the
  // table.
  const ProfileCountry* us = &kProfileCountries[0];
  if (text.isEmpty()) return {us, QString()};
  for (const ProfileCountry& country : kProfileCountries) {
    const QLatin1String dial(country.dialCode);
    if (text.startsWith(dial)) return {&country, text.mid(dial.size()).trimmed()};
  }
  // A number without a known prefix is kept whole, so nothing the user stored is lost.
  return {us, text};
}

// The counterpart of splitPhone(): "+49" and " 30 123 " give "+49 30 123", which splits into the
// same parts again. A blank number gives an empty text, since a dial code alone would otherwise be
// saved as a phone.
QString ProfileCountry::composePhone(const QString& dialCode, const QString& localNumber) {
  const QString local = localNumber.trimmed();
  return local.isEmpty() ? QString() : dialCode + QLatin1Char(' ') + local;
}

}  // namespace brelmx
