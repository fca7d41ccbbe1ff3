#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// One of the service's regional DNS servers, an element of "/dns/regional-servers".
struct DnsRegionalServer {
  QString code;
  QString name;
  QString location;
  std::optional<QString> ipv4;
  std::optional<QString> ipv6;
  bool healthy = true;
  // Round trip in milliseconds; the provider replaces it with its own measurement.
  std::optional<qint64> latency;
  qint64 priority = 1;

  // Throws JsonTypeError, naming the field, for a present value of the wrong type.
  static DnsRegionalServer fromJson(const nlohmann::ordered_json& json);
  DnsRegionalServer withLatency(std::optional<qint64> measured) const;
};

}  // namespace brelmx
