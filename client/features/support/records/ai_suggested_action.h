#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// An action an AI reply proposes, shown as a button.
struct AISuggestedAction {
  QString actionType;
  QString actionName;
  QString label;
  std::optional<QString> description;
  // An object with text keys.
  std::optional<nlohmann::ordered_json> parameters;

  static AISuggestedAction fromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json toJson() const;
  // The icon's name by the action type, compared exactly; a play arrow for anything else.
  QString icon() const;
};

}  // namespace brelmx
