#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>

namespace brelmx {

class Clock;

// A VPN connection the backend counts as active for the account.
struct ActiveConnection {
  QString serverId;
  QString serverName;
  QString serverCity;
  QString serverCountry;
  QString protocol;
  QDateTime connectedAt;

  // Strict: a present value of the wrong type (also in the fields read and dropped) throws
  // JsonTypeError; a missing or unparsable "connected_at" is the clock's now.
  static ActiveConnection fromJson(const nlohmann::ordered_json& json, const Clock& clock);

  // "Frankfurt #12", "Frankfurt", "#12" or the server name, in that order of preference.
  QString displayName() const;
  // The two-letter country code, from the country field or else from the city; "" if unknown.
  QString countryCode() const;

  // The last "-" piece of a server name ("de-fra-12" → "12"), the whole name without one.
  static QString serverIdFromName(const QString& serverName);

 private:
  QString location() const { return serverCity.isEmpty() ? serverName : serverCity; }
};

}  // namespace brelmx
