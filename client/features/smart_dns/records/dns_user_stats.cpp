#include "features/smart_dns/records/dns_user_stats.h"

#include "core/utils/json_reader.h"

namespace brelmx {

DnsUserStats DnsUserStats::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  DnsUserStats s;
  s.userId = r.integer({"user_id", "userId"}).value_or(0);
  s.totalQueries = r.integer({"total_queries", "totalQueries"}).value_or(0);
  s.proxiedQueries = r.integer({"proxied_queries", "proxiedQueries"}).value_or(0);
  s.enabledServices = r.integer({"enabled_services", "enabledServices"}).value_or(0);
  s.whitelistedIps = r.integer({"whitelisted_ips", "whitelistedIps"}).value_or(0);
  s.lastActivity = r.text({"last_activity", "lastActivity"});
  return s;
}

}  // namespace brelmx
