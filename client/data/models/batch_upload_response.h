#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// The backend's answer to a diagnostic batch.
struct BatchUploadResponse {
  bool success = true;
  qint64 processed = 0;
  qint64 failed = 0;
  std::optional<QString> message;

  // Throws std::invalid_argument naming a member of the wrong type.
  static BatchUploadResponse fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
