#include "features/smart_dns/records/dns_service.h"

#include "core/utils/json_reader.h"

namespace brelmx {

DnsService DnsService::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  DnsService s;
  s.readFrom(r);
  s.regions = r.textList({"regions"}).value_or(QStringList());
  s.enabled = r.flag({"enabled"}).value_or(true);
  s.popular = r.flag({"popular"}).value_or(false);
  return s;
}

}  // namespace brelmx
