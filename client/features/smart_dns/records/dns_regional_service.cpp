#include "features/smart_dns/records/dns_regional_service.h"

#include "core/utils/json_reader.h"

namespace brelmx {

DnsRegionalService DnsRegionalService::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  DnsRegionalService s;
  s.readFrom(r);
  s.requiresIranIp = r.flag({"requiresIranIp"}).value_or(true);
  s.enabled = r.flag({"enabled"}).value_or(true);
  return s;
}

}  // namespace brelmx
