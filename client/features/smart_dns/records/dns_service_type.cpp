#include "features/smart_dns/records/dns_service_type.h"

namespace brelmx {

QString dnsServiceTypeWire(DnsServiceType type) {
  return type == DnsServiceType::regional ? QStringLiteral("REGIONAL") : QStringLiteral("STREAMING");
}

DnsServiceType dnsServiceTypeFromJson(const nlohmann::ordered_json* value) {
  if (value && value->is_string() && value->get<std::string>() == "REGIONAL") return DnsServiceType::regional;
  return DnsServiceType::streaming;
}

}  // namespace brelmx
