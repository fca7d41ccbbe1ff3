#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// The user's Smart DNS usage, the body of "/dns/stats".
struct DnsUserStats {
  qint64 userId = 0;
  qint64 totalQueries = 0;
  qint64 proxiedQueries = 0;
  qint64 enabledServices = 0;
  qint64 whitelistedIps = 0;
  std::optional<QString> lastActivity;

  // Throws JsonTypeError, naming the field, for a present value of the wrong type.
  static DnsUserStats fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
