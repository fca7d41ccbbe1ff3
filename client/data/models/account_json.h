#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx::account_json {

using Json = nlohmann::ordered_json;

// Reading helpers of the account records. A key that holds a value of the wrong JSON type
// throws std::invalid_argument naming the key; null counts as no value.

// The member's value, or nothing when it is absent or null.
const Json* value(const Json& object, const char* key);
// `key` of the nested object `nested` when that holds a value, else the top-level `key`.
const Json* nestedFirst(const Json& object, const char* nested, const char* key);

std::optional<QString> optionalText(const Json* value, const char* key);
std::optional<qint64> optionalInteger(const Json* value, const char* key);
std::optional<bool> optionalBoolean(const Json* value, const char* key);
// The text form of any JSON value: a text as it is, anything else as its JSON form.
QString textForm(const Json& value);

// An ISO-8601 date or date-time (date alone, time, fraction, "Z" or an offset); nothing for
// a text that does not parse or for a value that is not text.
std::optional<QDateTime> lenientDate(const Json* value);
// As lenientDate, but a value that is not text throws std::invalid_argument (unparsable text
// still counts as nothing).
std::optional<QDateTime> lenientTextDate(const Json* value, const char* key);
// As lenientDate, but a value that is not ISO-8601 text throws std::invalid_argument.
std::optional<QDateTime> strictDate(const Json* value, const char* key);

// "2024-01-02T03:04:05.000Z" for UTC; null for nothing.
Json dateJson(const std::optional<QDateTime>& date);
Json textJson(const std::optional<QString>& text);

}  // namespace brelmx::account_json
