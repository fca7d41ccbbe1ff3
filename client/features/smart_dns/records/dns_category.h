#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "core/utils/json_reader.h"
#include "features/smart_dns/records/dns_regional_service.h"
#include "features/smart_dns/records/dns_service.h"

namespace brelmx {

// A group of services as the backend sends it: streaming categories of "/dns/streaming-services"
// and regional ones of "/dns/regional-services".
template <typename Service>
struct DnsCategory {
  QString id;
  // In English; the screen translates a regional one.
  QString name;
  std::optional<QString> icon;
  std::optional<QString> description;
  std::vector<Service> services;

  // Throws JsonTypeError for a present value of the wrong type, also an element of
  // "services" that is not an object.
  static DnsCategory fromJson(const nlohmann::ordered_json& json) {
    const JsonReader r(json);
    DnsCategory c;
    c.id = r.text({"id"}).value_or(QString());
    c.name = r.text({"name"}).value_or(QString());
    c.icon = r.text({"icon"});
    c.description = r.text({"description"});
    if (const nlohmann::ordered_json* list = r.list({"services"})) {
      for (const nlohmann::ordered_json& element : *list) c.services.push_back(Service::fromJson(element));
    }
    return c;
  }
};

using DnsServiceCategory = DnsCategory<DnsService>;
using DnsRegionalCategory = DnsCategory<DnsRegionalService>;

}  // namespace brelmx
