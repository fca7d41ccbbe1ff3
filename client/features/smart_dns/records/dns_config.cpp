#include "features/smart_dns/records/dns_config.h"

#include "core/utils/json_reader.h"

namespace brelmx {

DnsConfig DnsConfig::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  DnsConfig c;
  c.enabled = r.flag({"enabled"}).value_or(false);
  c.primaryDns = r.text({"primary_dns", "primaryDns"}).value_or(QString());
  c.secondaryDns = r.text({"secondary_dns", "secondaryDns"});
  c.dohEnabled = r.flag({"doh_enabled", "dohEnabled"}).value_or(false);
  c.dohEndpoint = r.text({"doh_endpoint", "dohEndpoint"});
  c.sniProxyEnabled = r.flag({"sni_proxy_enabled", "sniProxyEnabled"}).value_or(false);
  c.maxWhitelistedIps = r.integer({"max_whitelisted_ips", "maxWhitelistedIps"}).value_or(10);
  c.whitelistExpiryDays = r.integer({"whitelist_expiry_days", "whitelistExpiryDays"}).value_or(30);
  return c;
}

}  // namespace brelmx
