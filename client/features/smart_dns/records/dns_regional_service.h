#pragma once

#include <nlohmann/json.hpp>

#include "features/smart_dns/records/dns_service_fields.h"

namespace brelmx {

// One regional service (a bank, a government site, local content) that may be restricted by
// where the client is.
struct DnsRegionalService : DnsServiceFields {
  bool requiresIranIp = true;
  bool enabled = true;

  // Throws JsonTypeError, naming the field, for a present value of the wrong type.
  static DnsRegionalService fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
