#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// The user's Smart DNS configuration, the body of "/dns/config".
struct DnsConfig {
  bool enabled = false;
  QString primaryDns;
  std::optional<QString> secondaryDns;
  bool dohEnabled = false;
  std::optional<QString> dohEndpoint;
  bool sniProxyEnabled = false;
  qint64 maxWhitelistedIps = 10;
  qint64 whitelistExpiryDays = 30;

  // Throws JsonTypeError, naming the field, for a present value of the wrong type.
  static DnsConfig fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
