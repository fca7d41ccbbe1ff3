#pragma once

#include <nlohmann/json.hpp>

#include "features/smart_dns/records/dns_service_fields.h"

namespace brelmx {

// One streaming service whose content library can be reached for a chosen region.
struct DnsService : DnsServiceFields {
  // Region codes in which the service can be unblocked.
  QStringList regions;
  bool enabled = true;
  bool popular = false;

  // Throws JsonTypeError, naming the field, for a present value of the wrong type.
  static DnsService fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
