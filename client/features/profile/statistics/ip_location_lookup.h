#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "core/utils/lifetime.h"
#include "features/profile/statistics/statistics_endpoints.h"

namespace brelmx {

class Clock;


// What a geo-IP answer says of an address; each value may be missing.
struct GeoIpAnswer {
  std::optional<QString> ip;
  std::optional<QString> country;
  std::optional<QString> city;
  std::optional<double> latitude;
  std::optional<double> longitude;
};

// The caller's address as the services see it, and what the geo-IP service said of it (none
// when only an echo answered, and then the address is always there).
struct CallerLocation {
  std::optional<QString> ip;
  std::optional<GeoIpAnswer> geo;
};

// Look-ups with their own short-lived client each: 5 s to send and 5 s to receive per request,
// answers over 64 KB refused, an address only as a valid IPv4 or IPv6 literal, coordinates only
// within their ranges.
class IpLocationLookup {
 public:
  IpLocationLookup() = delete;

  // The geo-IP service about the caller; else each echo in turn, then the geo-IP service about
  // the address it gave. None when no service gave an address, or once `clockOwner` has gone:
  // each request runs on the clock, so none is started after that.
  static QCoro::Task<std::optional<CallerLocation>> lookUpCaller(StatisticsEndpoints endpoints, Clock& clock,
                                                                 Lifetime::Watch clockOwner);
  // The geo-IP service about `address`; none for an address that is no IP literal or a failure.
  static QCoro::Task<std::optional<GeoIpAnswer>> lookUp(StatisticsEndpoints endpoints, QString address, Clock& clock);

  // A geo-IP reply, none unless a JSON object.
  static std::optional<GeoIpAnswer> readGeoAnswer(const QByteArray& body);
  // An echo reply: the trimmed text or the object's "ip", none unless an IP literal.
  static std::optional<QString> readEchoAnswer(const QByteArray& body);
  static bool isIpLiteral(const QString& text);
  // https, or http to a loopback host.
  static bool isSecureOrigin(const QString& origin);
};

}  // namespace brelmx
