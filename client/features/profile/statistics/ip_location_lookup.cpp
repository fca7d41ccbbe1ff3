/*
 * Finds the caller's public address and location by asking a geo-IP service first and plain
 * address echoes after it. Each request goes through fetch, which turns a refused URL, a failed
 * request, a bad status or an oversized body into the same empty result, so callers handle just
 * one kind of failure. The read functions then take only checked values out of the replies.
 */
#include "features/profile/statistics/ip_location_lookup.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include "core/network/http_client.h"
#include "data/api/rest/path_segment.h"

namespace brelmx {

namespace {

// 65536 bytes; a body of exactly this size still passes.
constexpr qsizetype kMaxReplyBytes = 64 * 1024;

HttpTimeouts lookupTimeouts() {
  using std::chrono::seconds;
  return {seconds(5), seconds(5), seconds(5)};
}

// The body of a 2xx answer within the size cap; none for anything else.
QCoro::Task<std::optional<QByteArray>> fetch(QString url, Clock& clock) {
  if (!IpLocationLookup::isSecureOrigin(url)) co_return std::nullopt;
  HttpClient client(lookupTimeouts(), clock);
  const HttpClient::Result answer = co_await client.get(QUrl(url));
  if (!answer.answered() || answer.status < 200 || answer.status > 299) co_return std::nullopt;
  if (answer.body.size() > kMaxReplyBytes) co_return std::nullopt;
  co_return answer.body;
}

// A key that is absent, null or a number counts as missing, while an empty string is kept as a
// value.
std::optional<QString> text(const QJsonObject& object, const char* key) {
  const QJsonValue value = object.value(QLatin1String(key));
  if (!value.isString()) return std::nullopt;
  return value.toString();
}

std::optional<double> coordinate(const QString& part, double limit) {
  bool ok = false;
  const double value = part.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value) || value < -limit || value > limit) return std::nullopt;
  return value;
}

QString geoUrl(const StatisticsEndpoints& endpoints, const QString& address) {
  return endpoints.geoIpOrigin + QLatin1Char('/') + pathSegment(address) + QStringLiteral("/json");
}

}  // namespace

bool IpLocationLookup::isIpLiteral(const QString& text) {
  // A scope ("fe80::1%eth0") is no public address.
  if (text.isEmpty() || text.contains(QLatin1Char('%'))) return false;
  QHostAddress address;
  return address.setAddress(text);
}

bool IpLocationLookup::isSecureOrigin(const QString& origin) {
  const QUrl url(origin);
  if (!url.isValid() || url.host().isEmpty()) return false;
  if (url.scheme() == QLatin1String("https")) return true;
  // QHostAddress parses literals and resolves no names, so plain http passes for a loopback
  // address but not for the name localhost.
  return url.scheme() == QLatin1String("http") && QHostAddress(url.host()).isLoopback();
}

std::optional<GeoIpAnswer> IpLocationLookup::readGeoAnswer(const QByteArray& body) {
  const QJsonDocument json = QJsonDocument::fromJson(body);
  if (!json.isObject()) return std::nullopt;
  const QJsonObject object = json.object();
  GeoIpAnswer answer;
  answer.ip = text(object, "ip");
  // A malformed address is dropped alone; the country, city and coordinates of the same answer are
  // kept.
  if (answer.ip && !isIpLiteral(*answer.ip)) answer.ip.reset();
  answer.country = text(object, "country");
  answer.city = text(object, "city");
  const QString loc = text(object, "loc").value_or(QString());
  // The comma guarantees at least two parts. Each is judged by itself: "91,10" gives no latitude
  // but a longitude of 10, and "5," a latitude only.
  if (loc.contains(QLatin1Char(','))) {
    const QStringList parts = loc.split(QLatin1Char(','));
    answer.latitude = coordinate(parts.at(0), 90.0);
    answer.longitude = coordinate(parts.at(1), 180.0);
  }
  return answer;
}

std::optional<QString> IpLocationLookup::readEchoAnswer(const QByteArray& body) {
  QString address = QString::fromUtf8(body).trimmed();
  const QJsonDocument json = QJsonDocument::fromJson(body);
  // A JSON object replaces the plain text even when its "ip" is missing; the address is then empty
  // and refused below.
  if (json.isObject()) address = text(json.object(), "ip").value_or(QString());
  if (!isIpLiteral(address)) return std::nullopt;
  return address;
}

QCoro::Task<std::optional<CallerLocation>> IpLocationLookup::lookUpCaller(StatisticsEndpoints endpoints, Clock& clock,
                                                                          Lifetime::Watch clockOwner) {
  const std::optional<QByteArray> own = co_await fetch(endpoints.geoIpOrigin + QStringLiteral("/json"), clock);
  std::optional<GeoIpAnswer> ownGeo = own ? readGeoAnswer(*own) : std::nullopt;
  // Any JSON object ends the search here, even one without an address, so the result's ip may be
  // empty on this path.
  if (ownGeo) co_return CallerLocation{ownGeo->ip, ownGeo};
  const QStringList echoes{endpoints.ipv4EchoOrigin, endpoints.dualStackEchoOrigin};
  for (const QString& echo : echoes) {
    // The clock is held by reference and its owner may go during a wait, so this is asked again
    // before each further request.
    if (!clockOwner.alive()) co_return std::nullopt;
    const std::optional<QByteArray> reply = co_await fetch(echo + QStringLiteral("?format=json"), clock);
    const std::optional<QString> address = reply ? readEchoAnswer(*reply) : std::nullopt;
    if (!address) continue;
    if (!clockOwner.alive()) co_return std::nullopt;
    std::optional<GeoIpAnswer> geo = co_await lookUp(endpoints, *address, clock);
    // An echoed address is returned even if the geo-IP service then fails; only geo stays empty.
    co_return CallerLocation{*address, std::move(geo)};
  }
  co_return std::nullopt;
}

QCoro::Task<std::optional<GeoIpAnswer>> IpLocationLookup::lookUp(StatisticsEndpoints endpoints, QString address,
                                                                 Clock& clock) {
  // Checked before the URL is built, so no other text ends up in the request path.
  if (!isIpLiteral(address)) co_return std::nullopt;
  const std::optional<QByteArray> reply = co_await fetch(geoUrl(endpoints, address), clock);
  if (!reply) co_return std::nullopt;
  co_return readGeoAnswer(*reply);
}

}  // namespace brelmx
