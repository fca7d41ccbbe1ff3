#include "features/smart_dns/records/dns_service_fields.h"

#include "core/utils/json_reader.h"

namespace brelmx {

void DnsServiceFields::readFrom(const JsonReader& r) {
  id = r.text({"id"}).value_or(QString());
  name = r.text({"name"}).value_or(QString());
  icon = r.text({"icon"});
  description = r.text({"description"});
  category = r.text({"category"}).value_or(QString());
  categoryName = r.text({"categoryName"});
  domains.clear();
  if (const auto* list = r.list({"domains"})) {
    for (const auto& element : *list) domains.append(JsonReader::textForm(element));
  }
}

}  // namespace brelmx
