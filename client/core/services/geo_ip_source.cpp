#include "core/services/geo_ip_source.h"

#include <QUrlQuery>
#include <stdexcept>

#include "core/config/environment_config.h"
#include "core/utils/json_reader.h"

namespace brelmx {

namespace {

using Json = nlohmann::ordered_json;

std::optional<qint64> asnOf(const JsonReader& reader, const char* key) {
  const Json* value = reader.find({key});
  return value ? NetworkInfo::parseAsn(*value) : std::nullopt;
}

// A member that must be an object when present; none when absent or null.
const Json* objectMember(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  if (!it->is_object()) throw JsonTypeError(std::string("\"") + key + "\" is not an object");
  return &*it;
}

void readIpapiCo(const JsonReader& r, NetworkInfo& info) {
  info.ispName = r.text({"org"});
  info.asn = asnOf(r, "asn");
  info.countryCode = r.text({"country_code"});
  info.country = r.text({"country_name"});
  info.city = r.text({"city"});
  info.region = r.text({"region"});
  info.ipAddress = r.text({"ip"});
  info.organization = r.text({"org"});
  info.latitude = r.number({"latitude"});
  info.longitude = r.number({"longitude"});
  info.timezone = r.text({"timezone"});
}

void readIpApi(const JsonReader& r, NetworkInfo& info) {
  if (r.text({"status"}) == QStringLiteral("fail")) {
    const QString message = r.text({"message"}).value_or(QStringLiteral("the geo-IP service reported a failed request"));
    throw std::runtime_error(message.toStdString());
  }
  info.ispName = r.text({"isp"});
  info.asn = asnOf(r, "as");
  info.countryCode = r.text({"countryCode"});
  info.country = r.text({"country"});
  info.city = r.text({"city"});
  info.region = r.text({"regionName"});
  info.ipAddress = r.text({"query"});
  info.organization = r.text({"org"});
  info.latitude = r.number({"lat"});
  info.longitude = r.number({"lon"});
  info.timezone = r.text({"timezone"});
}

void readIpwhois(const Json& body, const JsonReader& r, NetworkInfo& info) {
  info.countryCode = r.text({"country_code"});
  info.country = r.text({"country"});
  info.city = r.text({"city"});
  info.region = r.text({"region"});
  info.ipAddress = r.text({"ip"});
  info.latitude = r.number({"latitude"});
  info.longitude = r.number({"longitude"});
  if (const Json* connection = objectMember(body, "connection")) {
    const JsonReader c(*connection);
    info.ispName = c.text({"isp"});
    info.asn = c.integer({"asn"});
    info.organization = c.text({"org"});
  }
  if (const Json* timezone = objectMember(body, "timezone")) info.timezone = JsonReader(*timezone).text({"id"});
}

}  // namespace

QUrl GeoIpSource::url() const {
  switch (form) {
    case Form::ipapiCo:
      return QUrl(origin + QStringLiteral("/json/"));
    case Form::ipApi: {
      QUrl url(origin + QStringLiteral("/json/"));
      url.setQuery(QStringLiteral(
          "fields=status,message,country,countryCode,region,regionName,city,lat,lon,timezone,isp,org,as,query"));
      return url;
    }
    case Form::ipwhois:
      return QUrl(origin + QStringLiteral("/"));
  }
  return {};
}

NetworkInfo GeoIpSource::read(const QByteArray& body, const QString& connectionType, const QDateTime& at) const {
  const Json json = Json::parse(body.toStdString(), nullptr, false);
  if (!json.is_object()) throw std::runtime_error("the answer is no JSON object");
  const JsonReader reader(json);
  NetworkInfo info;
  info.connectionType = connectionType;
  info.detectedAt = at;
  switch (form) {
    case Form::ipapiCo:
      readIpapiCo(reader, info);
      break;
    case Form::ipApi:
      readIpApi(reader, info);
      break;
    case Form::ipwhois:
      readIpwhois(json, reader, info);
      break;
  }
  return info;
}

QList<GeoIpSource> GeoIpSource::defaults() {
  // One origin for all three forms, so test runs never reach the public services.
  const QString override = EnvironmentConfig::developmentOverride("BRELMX_GEOIP_ORIGIN");
  if (!override.isEmpty()) {
    return {{override, Form::ipapiCo}, {override, Form::ipApi}, {override, Form::ipwhois}};
  }
  return {{QStringLiteral("https://ipapi.co"), Form::ipapiCo},
          {QStringLiteral("https://ip-api.com"), Form::ipApi},
          {QStringLiteral("https://ipwho.is"), Form::ipwhois}};
}

}  // namespace brelmx
