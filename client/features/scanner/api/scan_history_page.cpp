#include "features/scanner/api/scan_history_page.h"

#include <QDebug>

#include "core/utils/json_reader.h"
#include "features/scanner/api/camel_case_keys.h"

namespace brelmx {

ScanHistoryPage ScanHistoryPage::fromAnswer(const nlohmann::ordered_json& answer) {
  const auto& page = JsonReader::dataObjectOrWhole(answer);
  const JsonReader r(page);
  ScanHistoryPage out;
  if (const auto* content = r.list({"content"})) {
    for (const auto& item : *content) {
      try {
        if (!item.is_object()) throw JsonTypeError("a scan is not an object");
        out.scans.push_back(NetworkScan::fromJson(CamelCaseKeys::convert(item)));
      } catch (const std::exception& e) {
        qWarning().noquote() << "Error parsing scan: " + QString::fromUtf8(e.what());
      }
    }
  }
  out.totalElements = r.integer({"total_elements"}).value_or(0);
  out.totalPages = r.integer({"total_pages"}).value_or(0);
  return out;
}

}  // namespace brelmx
