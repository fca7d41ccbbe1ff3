#pragma once

#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// The small writing helpers that the tunnel records and the connect maps share.
nlohmann::ordered_json textListJson(const QStringList& list);
nlohmann::ordered_json textListJsonOrNull(const std::optional<QStringList>& list);
// The empty text for nothing, as the connect maps send absent texts.
std::string textOrEmpty(const std::optional<QString>& text);
bool hasText(const std::optional<QString>& text);
// "true"/"false", and "null" for nothing, as the records print themselves.
QString printed(bool value);
QString printed(const std::optional<QString>& text);

}  // namespace brelmx
