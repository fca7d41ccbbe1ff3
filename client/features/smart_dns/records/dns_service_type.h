#pragma once

#include <QString>
#include <nlohmann/json.hpp>

namespace brelmx {

// The two kinds of Smart DNS service.
enum class DnsServiceType { regional, streaming };

// "REGIONAL" for regional, "STREAMING" for anything else.
QString dnsServiceTypeWire(DnsServiceType type);
// Regional exactly for the text "REGIONAL" (letter case counts); any other value, of any
// type, is streaming.
DnsServiceType dnsServiceTypeFromJson(const nlohmann::ordered_json* value);

}  // namespace brelmx
