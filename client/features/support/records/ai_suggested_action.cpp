#include "features/support/records/ai_suggested_action.h"

#include <array>
#include <utility>

#include "core/utils/json_reader.h"

namespace brelmx {

AISuggestedAction AISuggestedAction::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  AISuggestedAction action;
  action.actionType = r.text({"action_type"}).value_or(QString());
  action.actionName = r.text({"action_name"}).value_or(QString());
  action.label = r.text({"label"}).value_or(QString());
  action.description = r.text({"description"});
  if (const auto* parameters = r.find({"parameters"})) {
    if (!parameters->is_object()) throw JsonTypeError("type error: \"parameters\" is not an object");
    action.parameters = *parameters;
  }
  return action;
}

nlohmann::ordered_json AISuggestedAction::toJson() const {
  nlohmann::ordered_json json{{"action_type", actionType.toStdString()},
                              {"action_name", actionName.toStdString()},
                              {"label", label.toStdString()}};
  if (description) json["description"] = description->toStdString();
  if (parameters) json["parameters"] = *parameters;
  return json;
}

QString AISuggestedAction::icon() const {
  static constexpr std::array<std::pair<const char*, const char*>, 5> kIcons{{
      {"switch_server", "swap_horiz"},
      {"change_protocol", "settings_ethernet"},
      {"reset_connection", "refresh"},
      {"contact_support", "support_agent"},
      {"view_article", "article"},
  }};
  for (const auto& [type, name] : kIcons) {
    if (actionType == QLatin1String(type)) return QString::fromLatin1(name);
  }
  return QStringLiteral("play_arrow");
}

}  // namespace brelmx
