#include "data/models/account_json.h"

#include <stdexcept>
#include <string>

#include "core/utils/json_reader.h"

namespace brelmx::account_json {

namespace {

[[noreturn]] void wrongType(const char* key, const char* expected) {
  throw std::invalid_argument(std::string("account: \"") + key + "\" is not " + expected);
}

std::optional<QDateTime> parseIso(const QString& text) {
  QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
  if (!parsed.isValid()) return std::nullopt;
  // A time with a zone names an instant; keep it in UTC so it writes back with "Z".
  if (parsed.timeSpec() != Qt::LocalTime) parsed = parsed.toUTC();
  return parsed;
}

}  // namespace

const Json* value(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

const Json* nestedFirst(const Json& object, const char* nested, const char* key) {
  if (const Json* inner = value(object, nested)) {
    if (!inner->is_object()) wrongType(nested, "an object");
    if (const Json* found = value(*inner, key)) return found;
  }
  return value(object, key);
}

std::optional<QString> optionalText(const Json* value, const char* key) {
  if (!value) return std::nullopt;
  if (!value->is_string()) wrongType(key, "text");
  return QString::fromStdString(value->get<std::string>());
}

std::optional<qint64> optionalInteger(const Json* value, const char* key) {
  if (!value) return std::nullopt;
  const std::optional<qint64> number = JsonReader::signedInteger(*value);
  if (!number) wrongType(key, "an integer within the 64-bit range");
  return number;
}

std::optional<bool> optionalBoolean(const Json* value, const char* key) {
  if (!value) return std::nullopt;
  if (!value->is_boolean()) wrongType(key, "a boolean");
  return value->get<bool>();
}

QString textForm(const Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  return QString::fromStdString(value.dump());
}

std::optional<QDateTime> lenientDate(const Json* value) {
  if (!value || !value->is_string()) return std::nullopt;
  return parseIso(QString::fromStdString(value->get<std::string>()));
}

std::optional<QDateTime> lenientTextDate(const Json* value, const char* key) {
  if (value && !value->is_string()) wrongType(key, "text");
  return lenientDate(value);
}

std::optional<QDateTime> strictDate(const Json* value, const char* key) {
  if (!value) return std::nullopt;
  if (!value->is_string()) wrongType(key, "text");
  std::optional<QDateTime> parsed = parseIso(QString::fromStdString(value->get<std::string>()));
  if (!parsed) throw std::invalid_argument(std::string("account: \"") + key + "\" is not an ISO-8601 date");
  return parsed;
}

Json dateJson(const std::optional<QDateTime>& date) {
  if (!date) return nullptr;
  return date->toString(Qt::ISODateWithMs).toStdString();
}

Json textJson(const std::optional<QString>& text) {
  if (!text) return nullptr;
  return text->toStdString();
}

}  // namespace brelmx::account_json
