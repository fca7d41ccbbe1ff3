/*
 * Turns an empty optional from JsonReader into a JsonTypeError that names the key, so callers can
 * assign the result without checking it.
 */
#include "features/support/records/required_fields.h"

namespace brelmx {

namespace {

// Does not return, so the dereference after the check is reached only with a value.
[[noreturn]] void missing(const char* key) {
  throw JsonTypeError(std::string("type error: the required \"") + key + "\" is missing");
}

}  // namespace

QString requiredText(const JsonReader& reader, const char* key) {
  std::optional<QString> value = reader.text({key});
  if (!value) missing(key);
  return *value;
}

QDateTime requiredDate(const JsonReader& reader, const char* key) {
  std::optional<QDateTime> value = reader.strictDate({key});
  if (!value) missing(key);
  return *value;
}

}  // namespace brelmx
