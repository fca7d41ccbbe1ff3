#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// The backend's answer whether this build must or should be updated.
struct AppVersionCheckResult {
  bool updateRequired = false;
  bool updateRecommended = false;
  QString latestVersion = QStringLiteral("0.0.0");
  std::optional<QString> updateUrl;
  std::optional<QString> message;
  std::optional<QString> releaseNotes;

  // Missing keys take the defaults above; a value of the wrong type throws
  // std::invalid_argument naming the key.
  static AppVersionCheckResult fromJson(const nlohmann::ordered_json& json);
  // No update, used whenever the check cannot be made.
  static AppVersionCheckResult neutral() { return {}; }
};

}  // namespace brelmx
