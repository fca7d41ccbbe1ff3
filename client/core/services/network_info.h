#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// What the ISP detector learnt of the network the user's traffic leaves through.
struct NetworkInfo {
  std::optional<QString> ispName;
  std::optional<qint64> asn;
  QString connectionType;
  std::optional<QString> countryCode;
  std::optional<QString> country;
  std::optional<QString> city;
  std::optional<QString> region;
  std::optional<QString> ipAddress;
  std::optional<QString> organization;
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::optional<QString> timezone;
  QDateTime detectedAt;

  // All thirteen keys, nulls included.
  nlohmann::ordered_json toJson() const;
  // "NetworkInfo(isp: …, asn: …, country: …, city: …, type: …)"
  QString toString() const;

  // An integer as it is; a text by its first "AS<digits>", else as a whole number; nothing otherwise.
  static std::optional<qint64> parseAsn(const nlohmann::ordered_json& value);
};

}  // namespace brelmx
