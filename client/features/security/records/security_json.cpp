/*
 * Reads an optional object field for the security records.
 */
#include "features/security/records/security_json.h"

namespace brelmx {

nlohmann::ordered_json objectOrEmpty(const JsonReader& reader, const char* key) {
  const JsonReader::Json* value = reader.find({key});
  if (!value || value->is_null()) return nlohmann::ordered_json::object();
  if (!value->is_object()) throw JsonTypeError(std::string(key) + " is not an object");
  // Returned as a copy, so callers may keep it after the reader.
  return *value;
}

}  // namespace brelmx
