#include "data/models/security_json.h"

#include "core/utils/json_reader.h"

namespace brelmx::security_json {

const Json& envelope(const Json& body) {
  if (!body.is_object()) return body;
  auto data = body.find("data");
  return data != body.end() && !data->is_null() ? *data : body;
}

Json objectList(const Json* value, const char* key) {
  if (!value) return Json::array();
  bool objects = value->is_array();
  for (const Json& entry : objects ? *value : Json::array()) objects = objects && entry.is_object();
  if (!objects) throw JsonTypeError(std::string("type error: \"") + key + "\" is not a list of objects");
  return *value;
}

std::optional<QString> joinedPlace(const std::optional<QString>& city, const std::optional<QString>& country) {
  if (city && country) return *city + QStringLiteral(", ") + *country;
  return city ? city : country;
}

}  // namespace brelmx::security_json
