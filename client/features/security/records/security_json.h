#pragma once

#include <nlohmann/json.hpp>

#include "core/utils/json_reader.h"

namespace brelmx {

// A JSON object field of the security records: empty when absent or null, a type error when
// it holds anything but an object.
nlohmann::ordered_json objectOrEmpty(const JsonReader& reader, const char* key);

}  // namespace brelmx
