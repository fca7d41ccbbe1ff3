#include "features/smart_dns/records/dns_user_rule.h"

#include "core/utils/json_reader.h"

namespace brelmx {

DnsUserRule DnsUserRule::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  DnsUserRule rule;
  rule.id = r.integerOrDecimalText({"id"});
  rule.userId = r.integer({"user_id", "userId"}).value_or(0);
  rule.serviceId = r.text({"service_id", "serviceId"}).value_or(QString());
  rule.serviceName = r.text({"service_name", "serviceName"});
  rule.serviceType = dnsServiceTypeFromJson(r.find({"service_type", "serviceType"}));
  rule.enabled = r.flag({"enabled"}).value_or(true);
  rule.preferredRegion = r.text({"preferred_region", "preferredRegion"});
  rule.createdAt = r.text({"created_at", "createdAt"});
  rule.updatedAt = r.text({"updated_at", "updatedAt"});
  return rule;
}

DnsUserRule DnsUserRule::defaultFor(QString serviceId, DnsServiceType type) {
  DnsUserRule rule;
  rule.serviceId = std::move(serviceId);
  rule.serviceType = type;
  return rule;
}

}  // namespace brelmx
