#pragma once

#include <QString>
#include <nlohmann/json.hpp>

namespace brelmx {

// The backend's snake-case keys as the records' camel case, in nested maps and lists too.
class CamelCaseKeys {
 public:
  // total_devices → totalDevices; a key without an underscore stays as it is; empty parts vanish.
  static QString of(const QString& key);
  static nlohmann::ordered_json convert(const nlohmann::ordered_json& value);
};

}  // namespace brelmx
