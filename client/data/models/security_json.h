#pragma once

#include <QString>
#include <optional>
#include <nlohmann/json.hpp>

namespace brelmx::security_json {

using Json = nlohmann::ordered_json;

// The body's "data" when it is present and not null, else the body itself.
const Json& envelope(const Json& body);
// The entries of a list of objects; an absent value gives none. Throws JsonTypeError naming
// `key` for anything but a list of objects.
Json objectList(const Json* value, const char* key);
// "city, country" when both are there, else whichever is.
std::optional<QString> joinedPlace(const std::optional<QString>& city, const std::optional<QString>& country);

}  // namespace brelmx::security_json
