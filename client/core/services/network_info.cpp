/*
 * Turns a NetworkInfo into JSON and log text, and reads AS numbers that arrive as a number or as
 * text.
 */
#include "core/services/network_info.h"

#include <QRegularExpression>

#include "core/utils/json_reader.h"

namespace brelmx {

namespace {

QString orNull(const std::optional<QString>& text) { return text.value_or(QStringLiteral("null")); }

}  // namespace

nlohmann::ordered_json NetworkInfo::toJson() const {
  nlohmann::ordered_json json;
  // ordered_json keeps insertion order, so the order of these lines is the order of the keys in
  // the output.
  json["isp_name"] = toJsonOrNull(ispName);
  json["asn"] = toJsonOrNull(asn);
  json["connection_type"] = connectionType.toStdString();
  json["country_code"] = toJsonOrNull(countryCode);
  json["country"] = toJsonOrNull(country);
  json["city"] = toJsonOrNull(city);
  json["region"] = toJsonOrNull(region);
  json["ip_address"] = toJsonOrNull(ipAddress);
  json["organization"] = toJsonOrNull(organization);
  json["latitude"] = toJsonOrNull(latitude);
  json["longitude"] = toJsonOrNull(longitude);
  json["timezone"] = toJsonOrNull(timezone);
  // An invalid time is written as an empty string, not as null.
  json["detected_at"] = detectedAt.toString(Qt::ISODateWithMs).toStdString();
  return json;
}

QString NetworkInfo::toString() const {
  // The values are filled in together in one pass, so a "%2" inside a provider's name stays as it
  // is.
  return QStringLiteral("NetworkInfo(isp: %1, asn: %2, country: %3, city: %4, type: %5)")
      .arg(orNull(ispName), asn ? QString::number(*asn) : QStringLiteral("null"), orNull(countryCode), orNull(city),
           connectionType);
}

// "AS64500 Example" and "64500" both give 64500. The pattern is case-sensitive, so "as64500" gives
// nothing, as do a fraction and digits too large for qint64.
std::optional<qint64> NetworkInfo::parseAsn(const nlohmann::ordered_json& value) {
  if (value.is_number_integer()) return JsonReader::signedInteger(value);
  if (!value.is_string()) return std::nullopt;
  const QString text = QString::fromStdString(value.get<std::string>());
  static const QRegularExpression pattern(QStringLiteral("AS(\\d+)"));
  const QRegularExpressionMatch match = pattern.match(text);
  bool ok = false;
  const qint64 number = (match.hasMatch() ? match.captured(1) : text).toLongLong(&ok);
  return ok ? std::optional<qint64>(number) : std::nullopt;
}

}  // namespace brelmx
