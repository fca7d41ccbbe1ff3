#include "features/scanner/api/camel_case_keys.h"

#include <QStringList>

namespace brelmx {

QString CamelCaseKeys::of(const QString& key) {
  const QStringList parts = key.split(QLatin1Char('_'));
  if (parts.size() == 1) return key;
  QString out = parts.front();
  for (int i = 1; i < parts.size(); ++i) {
    if (parts[i].isEmpty()) continue;
    out += parts[i].front().toUpper() + parts[i].mid(1);
  }
  return out;
}

nlohmann::ordered_json CamelCaseKeys::convert(const nlohmann::ordered_json& value) {
  if (value.is_object()) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, inner] : value.items()) out[of(QString::fromStdString(key)).toStdString()] = convert(inner);
    return out;
  }
  if (value.is_array()) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& element : value) out.push_back(element.is_object() ? convert(element) : element);
    return out;
  }
  return value;
}

}  // namespace brelmx
