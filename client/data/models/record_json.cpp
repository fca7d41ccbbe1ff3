#include "data/models/record_json.h"

namespace brelmx {

nlohmann::ordered_json textListJson(const QStringList& list) {
  nlohmann::ordered_json json = nlohmann::ordered_json::array();
  for (const QString& entry : list) json.push_back(entry.toStdString());
  return json;
}

nlohmann::ordered_json textListJsonOrNull(const std::optional<QStringList>& list) {
  return list ? textListJson(*list) : nlohmann::ordered_json(nullptr);
}

std::string textOrEmpty(const std::optional<QString>& text) { return text ? text->toStdString() : std::string(); }

bool hasText(const std::optional<QString>& text) { return text && !text->isEmpty(); }

QString printed(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

QString printed(const std::optional<QString>& text) { return text ? *text : QStringLiteral("null"); }

}  // namespace brelmx
