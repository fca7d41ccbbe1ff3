#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

#include "features/smart_dns/records/dns_service_type.h"

namespace brelmx {

// The user's rule for one service, an element of "/dns/rules".
struct DnsUserRule {
  std::optional<qint64> id;
  qint64 userId = 0;
  QString serviceId;
  std::optional<QString> serviceName;
  DnsServiceType serviceType = DnsServiceType::streaming;
  bool enabled = true;
  // The region chosen for a streaming service.
  std::optional<QString> preferredRegion;
  std::optional<QString> createdAt;
  std::optional<QString> updatedAt;

  // Throws JsonTypeError, naming the field, for a present value of the wrong type; an id with
  // a fraction part is one.
  static DnsUserRule fromJson(const nlohmann::ordered_json& json);
  // The rule a service without one of the user's has: on.
  static DnsUserRule defaultFor(QString serviceId, DnsServiceType type);
};

}  // namespace brelmx
