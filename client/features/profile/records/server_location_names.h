#pragma once

#include <QString>

namespace brelmx {

// Turns the location names the backend gives an active connection (cloud region keys such
// as "westus2", "Germany - Frankfurt 2", "de-fra-12", plain words) into a city and a country.
class ServerLocationNames {
 public:
  ServerLocationNames() = delete;

  // The city of a server location; `country` is tried for a location of one piece.
  static QString cityOf(const QString& location, const QString& country);
  // "eastUs2" → "East US 2": words split at a lower-case letter followed by an upper-case one
  // or a digit, each word capitalised, US/UK/UAE kept upper-case.
  static QString formatRegionName(const QString& text);
  // The two-letter code of a city of the tables; "" for any other.
  static QString countryCodeOfCity(const QString& city);
};

}  // namespace brelmx
