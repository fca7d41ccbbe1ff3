#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <chrono>
#include <optional>

#include "core/services/traffic_check_endpoints.h"
#include "core/services/traffic_verification_result.h"
#include "core/utils/clock.h"
#include "core/utils/logger.h"

namespace brelmx {

class HostResolver;

// Checks from inside the client whether a tunnel carries traffic: name resolution, ordinary
// HTTPS requests, the public address and its country. Holds nothing between checks, so
// overlapping checks are independent.
class TrafficVerifier {
 public:
  static constexpr std::chrono::seconds kPublicAddressLimit{10};
  static constexpr std::chrono::seconds kCountryLimit{10};

  explicit TrafficVerifier(TrafficCheckEndpoints endpoints = TrafficCheckEndpoints::defaults(),
                           HostResolver* resolver = nullptr, Clock& clock = Clock::current());

  // Never throws.
  QCoro::Task<TrafficVerificationResult> verifyTraffic(QString expectedCountry, QString serverAddress);

  // none without a public address; true when it is the server's own; otherwise the country match.
  static std::optional<bool> determineRoutesThroughVpn(const QString& serverAddress, std::optional<bool> countryMatch,
                                                       const std::optional<QString>& publicAddress);
  // A trimmed text answer that is an address, or the first of "ip", "origin", "query",
  // "ipAddress" of a JSON object that holds an address.
  static std::optional<QString> parseIP(const QByteArray& answer);
  static bool isValidIP(const QString& text);

 private:
  QCoro::Task<bool> testDNS();
  QCoro::Task<bool> testHTTP();
  QCoro::Task<std::optional<QString>> getPublicIP();
  QCoro::Task<std::optional<QString>> getCountryFromIP(QString address);
  // Why a check that did not succeed failed: nothing answered, or the address is elsewhere.
  QString failureReason(bool dns, bool http, const std::optional<QString>& publicAddress,
                        const std::optional<QString>& country, const QString& expectedCountry) const;

  TrafficCheckEndpoints m_endpoints;
  HostResolver& m_resolver;
  Clock& m_clock;
  Logger m_log{QStringLiteral("TrafficVerifier")};
};

}  // namespace brelmx
