#include "host/scanner/internet_endpoints.h"

#include "core/config/environment_config.h"

namespace brelmx {

namespace {

QUrl withPath(QUrl origin, const QString& path) {
  origin.setPath(path);
  return origin;
}

}  // namespace

InternetEndpoints InternetEndpoints::defaults() {
  const QString override = EnvironmentConfig::developmentOverride("BRELMX_SCANNER_PROBE_ORIGIN");
  if (!override.isEmpty()) return onOrigin(QUrl(override));
  InternetEndpoints e;
  e.geoIp = GeoIpSource::defaults();
  e.http = QUrl(QStringLiteral("http://connectivitycheck.gstatic.com/generate_204"));
  e.https = QUrl(QStringLiteral("https://www.google.com/generate_204"));
  e.dnsName = QStringLiteral("www.google.com");
  e.download = QUrl(QStringLiteral("https://speed.cloudflare.com/__down"));
  e.upload = QUrl(QStringLiteral("https://speed.cloudflare.com/__up"));
  e.latencyTargets = {{QStringLiteral("1.1.1.1"), 443}, {QStringLiteral("8.8.8.8"), 443}, {QStringLiteral("9.9.9.9"), 443}};
  return e;
}

InternetEndpoints InternetEndpoints::onOrigin(const QUrl& origin) {
  InternetEndpoints e;
  e.geoIp = {GeoIpSource{origin.toString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::StripTrailingSlash),
                         GeoIpSource::Form::ipApi}};
  e.http = withPath(origin, QStringLiteral("/generate_204"));
  QUrl secure = e.http;
  secure.setScheme(QStringLiteral("https"));
  e.https = secure;
  e.dnsName = origin.host();
  e.download = withPath(origin, QStringLiteral("/__down"));
  e.upload = withPath(origin, QStringLiteral("/__up"));
  e.latencyTargets = {{origin.host(), static_cast<quint16>(origin.port(origin.scheme() == QLatin1String("https") ? 443 : 80))}};
  e.downloadBytes = 2'000'000;
  e.uploadBytes = 1'000'000;
  return e;
}

}  // namespace brelmx
