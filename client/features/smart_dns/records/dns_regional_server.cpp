#include "features/smart_dns/records/dns_regional_server.h"

#include "core/utils/json_reader.h"

namespace brelmx {

DnsRegionalServer DnsRegionalServer::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  DnsRegionalServer s;
  s.code = r.text({"code"}).value_or(QString());
  s.name = r.text({"name"}).value_or(QString());
  s.location = r.text({"location"}).value_or(QString());
  s.ipv4 = r.text({"ipv4"});
  s.ipv6 = r.text({"ipv6"});
  s.healthy = r.flag({"healthy"}).value_or(true);
  s.latency = r.integer({"latency"});
  s.priority = r.integer({"priority"}).value_or(1);
  return s;
}

DnsRegionalServer DnsRegionalServer::withLatency(std::optional<qint64> measured) const {
  DnsRegionalServer copy = *this;
  copy.latency = measured;
  return copy;
}

}  // namespace brelmx
