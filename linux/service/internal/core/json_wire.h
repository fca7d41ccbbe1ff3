#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "internal/core/result.h"

namespace brelmvpn::core {

// The wire rules for JSON from and to other processes: compact HTML-safe output, and
// records read with strict types and case-insensitive keys (an exact match first).
class JsonWire {
 public:
  using Json = nlohmann::ordered_json;

  // One record field: its key and how a JSON value is stored into it.
  struct Field {
    std::string_view key;
    std::function<std::optional<Error>(const Json&)> assign;
  };

  // Compact text; "<", ">", "&" (and U+2028, U+2029) inside strings become \u escapes,
  // invalid UTF-8 becomes U+FFFD.
  static std::string encode(const Json& value);

  // Reads an object into the fields, keys in the object's order; a key matches the field
  // of the same name, else one whose name differs only in ASCII letter case. Unknown keys
  // are ignored; a later key for the same field replaces an earlier one. A null leaves the
  // field unchanged. The error names the field and the JSON type it got.
  static Result<void> decodeObject(const Json& object, const std::vector<Field>& fields);

  static Field string(std::string_view key, std::string& out);
  static Field integer(std::string_view key, std::int64_t& out);
  static Field boolean(std::string_view key, bool& out);
  static Field stringList(std::string_view key, std::vector<std::string>& out);
  static Field any(std::string_view key, Json& out);

  // "cannot unmarshal <kind> into field "<key>" of type <type>".
  static Error typeError(const Json& got, std::string_view key, std::string_view type);
  // Go-style names of a value's kind: "string", "number 1.5", "bool", "array", "object".
  static std::string kindOf(const Json& value);
  static bool equalFold(std::string_view a, std::string_view b);
};

}  // namespace brelmvpn::core
