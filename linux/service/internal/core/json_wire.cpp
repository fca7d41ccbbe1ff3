/*
 * Writes JSON text that can be embedded in HTML and reads JSON objects into variables of the
 * caller. The factory functions pair a key with a closure that stores the value, after a type
 * check where the field has a fixed type; decodeObject() picks the closure for a key and stops at
 * the first error. typeError() and kindOf() give these failures one wording. Keys and targets are
 * held by view and reference, so both must outlive the field list.
 */
#include "internal/core/json_wire.h"

#include <limits>

namespace brelmvpn::core {

std::string JsonWire::encode(const Json& value) {
  // Non-ASCII text stays UTF-8. The replace handler is needed because the default one throws on
  // invalid UTF-8.
  const std::string raw = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string out;
  out.reserve(raw.size() + 16);
  // These bytes occur only inside strings in compact output, so a plain rewrite is safe.
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    if (c == '<') {
      out += "\\u003c";
    } else if (c == '>') {
      out += "\\u003e";
    } else if (c == '&') {
      out += "\\u0026";
    } else if (c == '\xe2' && i + 2 < raw.size() && raw[i + 1] == '\x80' && (raw[i + 2] == '\xa8' || raw[i + 2] == '\xa9')) {
      out += raw[i + 2] == '\xa8' ? "\\u2028" : "\\u2029";
      // Together with the loop's own increment this passes all three bytes of the sequence.
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

bool JsonWire::equalFold(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string JsonWire::kindOf(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string:
      return "string";
    case Json::value_t::boolean:
      return "bool";
    case Json::value_t::array:
      return "array";
    case Json::value_t::object:
      return "object";
    case Json::value_t::null:
      return "null";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "number " + value.dump();
    // Binary and discarded values end here.
    default:
      return "value";
  }
}

Error JsonWire::typeError(const Json& got, std::string_view key, std::string_view type) {
  return Error("cannot unmarshal " + kindOf(got) + " into field \"" + std::string(key) + "\" of type " +
               std::string(type));
}

// Fields assigned before an error keep their new values, so a caller that needs all or nothing
// must decode into temporaries.
Result<void> JsonWire::decodeObject(const Json& object, const std::vector<Field>& fields) {
  if (!object.is_object()) return Error("cannot unmarshal " + kindOf(object) + " into an object");
  for (const auto& [key, value] : object.items()) {
    const Field* match = nullptr;
    for (const auto& f : fields) {
      if (f.key == key) {
        match = &f;
        break;
      }
    }
    // This pass runs only without an exact match: with fields "id" and "ID", the key "ID" goes to
    // the second whatever their order.
    if (!match) {
      for (const auto& f : fields) {
        if (equalFold(f.key, key)) {
          match = &f;
          break;
        }
      }
    }
    // Nulls are dropped before assign is called, so even an any() field never receives one from
    // here.
    if (!match || value.is_null()) continue;
    if (auto err = match->assign(value)) return *err;
  }
  return {};
}

JsonWire::Field JsonWire::string(std::string_view key, std::string& out) {
  return {key, [key, &out](const Json& v) -> std::optional<Error> {
            if (!v.is_string()) return typeError(v, key, "string");
            out = v.get<std::string>();
            return std::nullopt;
          }};
}

JsonWire::Field JsonWire::integer(std::string_view key, std::int64_t& out) {
  return {key, [key, &out](const Json& v) -> std::optional<Error> {
            // The library parses non-negative numbers as unsigned, and is_number_integer() is true
            // for both kinds, so the signed case has to exclude them.
            if (v.is_number_integer() && !v.is_number_unsigned()) {
              out = v.get<std::int64_t>();
              return std::nullopt;
            }
            // The largest value accepted is 9223372036854775807; one more becomes a type error,
            // and so does 1.0, which is a float.
            if (v.is_number_unsigned() && v.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
              out = static_cast<std::int64_t>(v.get<std::uint64_t>());
              return std::nullopt;
            }
            return typeError(v, key, "int");
          }};
}

JsonWire::Field JsonWire::boolean(std::string_view key, bool& out) {
  return {key, [key, &out](const Json& v) -> std::optional<Error> {
            if (!v.is_boolean()) return typeError(v, key, "bool");
            out = v.get<bool>();
            return std::nullopt;
          }};
}

JsonWire::Field JsonWire::stringList(std::string_view key, std::vector<std::string>& out) {
  return {key, [key, &out](const Json& v) -> std::optional<Error> {
            if (!v.is_array()) return typeError(v, key, "[]string");
            // Collected apart from the target, so a bad element leaves the old list in place.
            std::vector<std::string> items;
            items.reserve(v.size());
            for (const auto& item : v) {
              // A null element becomes an empty string, which keeps the positions of the others.
              if (item.is_null()) {
                items.emplace_back();
              } else if (item.is_string()) {
                items.push_back(item.get<std::string>());
              } else {
                return typeError(item, key, "string");
              }
            }
            out = std::move(items);
            return std::nullopt;
          }};
}

JsonWire::Field JsonWire::any(std::string_view key, Json& out) {
  // Takes whatever type arrives, so there is no error that would need the key.
  return {key, [&out](const Json& v) -> std::optional<Error> {
            out = v;
            return std::nullopt;
          }};
}

}  // namespace brelmvpn::core
