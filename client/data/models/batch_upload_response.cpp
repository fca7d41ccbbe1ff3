#include "data/models/batch_upload_response.h"

#include <stdexcept>
#include <string>

#include "core/utils/json_reader.h"

namespace brelmx {

BatchUploadResponse BatchUploadResponse::fromJson(const nlohmann::ordered_json& json) {
  if (!json.is_object()) throw std::invalid_argument("batch answer is not an object");
  const auto wrong = [](const char* key) { return std::invalid_argument(std::string("\"") + key + "\" has the wrong type"); };
  BatchUploadResponse response;
  if (auto it = json.find("success"); it != json.end() && !it->is_null()) {
    if (!it->is_boolean()) throw wrong("success");
    response.success = it->get<bool>();
  }
  for (auto [key, field] : {std::pair{"processed", &response.processed}, std::pair{"failed", &response.failed}}) {
    if (auto it = json.find(key); it != json.end() && !it->is_null()) {
      const std::optional<qint64> number = JsonReader::signedInteger(*it);
      if (!number) throw wrong(key);
      *field = *number;
    }
  }
  if (auto it = json.find("message"); it != json.end() && !it->is_null()) {
    if (!it->is_string()) throw wrong("message");
    response.message = QString::fromStdString(it->get<std::string>());
  }
  return response;
}

}  // namespace brelmx
