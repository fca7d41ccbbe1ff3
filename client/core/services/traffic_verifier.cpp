#include "core/services/traffic_verifier.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include "core/network/host_resolver.h"
#include "core/network/http_client.h"
#include "core/utils/completion_wait.h"

namespace brelmx {

namespace {

constexpr std::chrono::seconds kLookupLimit{8};
// Connect bound of the check's requests; the send and receive bounds are per check.
constexpr std::chrono::seconds kConnectLimit{30};

HttpTimeouts timeouts(std::chrono::milliseconds sendAndReceive) { return HttpTimeouts{kConnectLimit, sendAndReceive, sendAndReceive}; }

}  // namespace

TrafficVerifier::TrafficVerifier(TrafficCheckEndpoints endpoints, HostResolver* resolver, Clock& clock)
    : m_endpoints(std::move(endpoints)), m_resolver(resolver ? *resolver : HostResolver::system()), m_clock(clock) {}

bool TrafficVerifier::isValidIP(const QString& text) {
  QHostAddress address;
  return !text.isEmpty() && address.setAddress(text);
}

std::optional<QString> TrafficVerifier::parseIP(const QByteArray& answer) {
  const QString text = QString::fromUtf8(answer).trimmed();
  if (isValidIP(text)) return text;
  const QJsonDocument json = QJsonDocument::fromJson(answer);
  if (!json.isObject()) return std::nullopt;
  for (const char* member : {"ip", "origin", "query", "ipAddress"}) {
    const QJsonValue value = json.object().value(QLatin1String(member));
    if (value.isString() && isValidIP(value.toString())) return value.toString();
  }
  return std::nullopt;
}

QString TrafficVerifier::failureReason(bool dns, bool http, const std::optional<QString>& publicAddress,
                                       const std::optional<QString>& country, const QString& expectedCountry) const {
  if (!dns && !http)
    return QStringLiteral("no DNS lookup (%1) and no connectivity check (%2 origins and the trace) answered through the tunnel")
        .arg(m_endpoints.dnsNames.join(QStringLiteral(", ")))
        .arg(m_endpoints.connectivityCheckOrigins.size());
  return QStringLiteral("the public address %1 lies in %2, not in the server's country %3")
      .arg(publicAddress.value_or(QStringLiteral("(none)")), country.value_or(QStringLiteral("(unknown)")).toUpper(),
           expectedCountry.toUpper());
}

std::optional<bool> TrafficVerifier::determineRoutesThroughVpn(const QString& serverAddress,
                                                               std::optional<bool> countryMatch,
                                                               const std::optional<QString>& publicAddress) {
  if (!publicAddress) return std::nullopt;
  if (!serverAddress.isEmpty() && serverAddress == *publicAddress) return true;
  return countryMatch;
}

QCoro::Task<TrafficVerificationResult> TrafficVerifier::verifyTraffic(QString expectedCountry, QString serverAddress) {
  const qint64 startedMs = m_clock.monotonicMs();
  const auto elapsed = [&] { return std::chrono::milliseconds(m_clock.monotonicMs() - startedMs); };
  std::optional<QString> failure;
  try {
    // The three checks run together and are taken in this order.
    QCoro::Task<bool> dnsCheck = testDNS();
    QCoro::Task<bool> httpCheck = testHTTP();
    QCoro::Task<std::optional<std::optional<QString>>> addressCheck =
        withTimeLimit(getPublicIP(), m_clock, kPublicAddressLimit);
    const bool dns = co_await std::move(dnsCheck);
    const bool http = co_await std::move(httpCheck);
    const std::optional<std::optional<QString>> limitedAddress = co_await std::move(addressCheck);
    const std::optional<QString> publicAddress = limitedAddress.value_or(std::nullopt);

    std::optional<QString> country;
    std::optional<bool> countryMatch;
    if (publicAddress) {
      const std::optional<std::optional<QString>> limitedCountry =
          co_await withTimeLimit(getCountryFromIP(*publicAddress), m_clock, kCountryLimit);
      country = limitedCountry.value_or(std::nullopt);
      if (country) countryMatch = country->toUpper() == expectedCountry.toUpper();
    }
    TrafficVerificationResult result;
    result.routesThroughVpn = determineRoutesThroughVpn(serverAddress, countryMatch, publicAddress);
    result.success = (dns || http) && result.routesThroughVpn != false;
    result.vpnIp = publicAddress;
    result.dns = dns;
    result.http = http;
    result.duration = elapsed();
    result.country = country;
    if (!result.success) result.error = failureReason(dns, http, publicAddress, country, expectedCountry);
    m_log.info(result.toString());
    co_return result;
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  }
  co_return TrafficVerificationResult::failed(elapsed(), *failure);
}

QCoro::Task<bool> TrafficVerifier::testDNS() {
  for (const QString& name : m_endpoints.dnsNames) {
    const std::optional<QList<QHostAddress>> addresses = co_await m_resolver.lookup(name, kLookupLimit);
    if (addresses && !addresses->isEmpty()) {
      m_log.debug(QStringLiteral("DNS resolution working (%1)").arg(name));
      co_return true;
    }
    m_log.debug(QStringLiteral("DNS lookup of %1 gave nothing").arg(name));
  }
  m_log.warning(QStringLiteral("DNS resolution failed for every test name"));
  co_return false;
}

QCoro::Task<bool> TrafficVerifier::testHTTP() {
  QStringList urls;
  for (const QString& origin : m_endpoints.connectivityCheckOrigins) urls.append(origin + QStringLiteral("/generate_204"));
  urls.append(m_endpoints.traceOrigin + QStringLiteral("/cdn-cgi/trace"));
  HttpClient client(timeouts(std::chrono::seconds(8)), m_clock);
  for (const QString& url : urls) {
    const HttpClient::Result answer = co_await client.get(QUrl(url));
    if (!answer.answered() || answer.status >= 500) {
      m_log.debug(QStringLiteral("HTTP check %1 failed: %2").arg(url, answer.errorString));
      continue;
    }
    if (answer.status == 204 || answer.status == 200) co_return true;
  }
  m_log.warning(QStringLiteral("HTTP check: no URL answered 204 or 200"));
  co_return false;
}

QCoro::Task<std::optional<QString>> TrafficVerifier::getPublicIP() {
  const QStringList urls{m_endpoints.ipEchoOrigin + QStringLiteral("?format=json"),
                         m_endpoints.plainEchoOrigin + QStringLiteral("/v1/ip"),
                         m_endpoints.geoIpOrigin + QStringLiteral("/json"),
                         m_endpoints.dualStackEchoOrigin + QStringLiteral("?format=json")};
  HttpClient client(timeouts(std::chrono::seconds(4)), m_clock);
  for (const QString& url : urls) {
    const HttpClient::Result answer = co_await client.get(QUrl(url));
    if (!answer.answered()) continue;
    const std::optional<QString> address = parseIP(answer.body);
    if (address) {
      m_log.debug(QStringLiteral("Public IP detected: %1").arg(*address));
      co_return address;
    }
  }
  m_log.warning(QStringLiteral("No address echo service answered"));
  co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> TrafficVerifier::getCountryFromIP(QString address) {
  HttpClient client(timeouts(std::chrono::seconds(8)), m_clock);
  const HttpClient::Result answer =
      co_await client.get(QUrl(m_endpoints.geoIpOrigin + QStringLiteral("/") + address + QStringLiteral("/json")));
  const QJsonDocument json = QJsonDocument::fromJson(answer.body);
  const QJsonValue country = json.isObject() ? json.object().value(QStringLiteral("country")) : QJsonValue();
  if (!answer.answered() || !country.isString()) {
    m_log.debug(QStringLiteral("Country lookup of %1 gave no country").arg(address));
    co_return std::nullopt;
  }
  co_return country.toString();
}

}  // namespace brelmx
