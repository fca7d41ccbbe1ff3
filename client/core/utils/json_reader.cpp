/*
 * Reads typed values out of a JSON object: strict readers throw JsonTypeError on a wrong type,
 * lenient ones drop or replace such a value. The keyed readers reach their value through first,
 * which also reports the key that matched so that fail can name it. JSON numbers become qint64
 * through signedInteger or checkedWhole, which refuse what does not fit. Static helpers open
 * answer bodies and rewrite keys, and the free functions at the end write optional values back as
 * JSON.
 */
#include "core/utils/json_reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "core/utils/outside_text.h"

namespace brelmx {

// Keeps a reference, not a copy, so the value must stay alive and unchanged in place while the
// reader is used. The pointers that find, list, object and objectList return lead into that same
// value and are bound by the same rule.
JsonReader::JsonReader(const Json& value) : m_object(value) {
  if (!value.is_object()) {
    throw JsonTypeError(std::string("type error: expected a JSON object, got ") + value.type_name());
  }
}

// The order of the keys is their priority: for {"id", "uid"} a null "id" is passed over and "uid"
// is taken. A value of the wrong type still ends the search, so a strict reader fails on it
// instead of trying the next key. foundKey is written only on a hit, so callers test the result
// before using it.
const JsonReader::Json* JsonReader::first(Keys keys, const char** foundKey) const {
  for (const char* key : keys) {
    const auto it = m_object.find(key);
    if (it != m_object.end() && !it->is_null()) {
      *foundKey = key;
      return &*it;
    }
  }
  return nullptr;
}

const JsonReader::Json* JsonReader::find(Keys keys) const {
  const char* key = nullptr;
  return first(keys, &key);
}

// Reports the JSON type and not the content: the text "443" read as an integer gives: type error:
// "port" holds string, expected a whole number.
void JsonReader::fail(const char* key, const Json& value, const char* expected) {
  throw JsonTypeError(std::string("type error: \"") + key + "\" holds " + value.type_name() + ", expected " + expected);
}

std::optional<QString> JsonReader::text(Keys keys) const {
  const char* key = nullptr;
  const Json* value = first(keys, &key);
  if (!value) return std::nullopt;
  if (!value->is_string()) fail(key, *value, "a string");
  return containedOutsideText(QString::fromStdString(value->get<std::string>()));
}

std::optional<qint64> JsonReader::signedInteger(const Json& value) {
  // True for signed and unsigned storage alike, but not for 5.0, which is parsed as a float.
  if (!value.is_number_integer()) return std::nullopt;
  // An unsigned beyond the signed range would wrap into a negative number.
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(INT64_MAX)) return std::nullopt;
  return value.get<qint64>();
}

// Two checks, so that the message tells a wrong type from a size problem: 1.5 fails the first,
// 9223372036854775808 the second.
qint64 JsonReader::checkedInteger(const char* key, const Json& value) {
  if (!value.is_number_integer()) fail(key, value, "a whole number");
  const std::optional<qint64> whole = signedInteger(value);
  if (!whole) fail(key, value, "a whole number within the 64-bit range");
  return *whole;
}

std::optional<qint64> JsonReader::checkedSum(qint64 a, qint64 b) {
  qint64 sum = 0;
  // Signed overflow is undefined, so it cannot be tested after a plain addition; the builtin
  // reports it instead. INT64_MAX plus 1 gives nothing.
  if (__builtin_add_overflow(a, b, &sum)) return std::nullopt;
  return sum;
}

std::optional<qint64> JsonReader::checkedProduct(qint64 a, qint64 b) {
  qint64 product = 0;
  if (__builtin_mul_overflow(a, b, &product)) return std::nullopt;
  return product;
}

int JsonReader::saturatedInt(qint64 value) {
  // Clamped while still 64 bits wide, since narrowing first would lose the high bits: 3000000000
  // gives 2147483647.
  return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::optional<qint64> JsonReader::integer(Keys keys) const {
  const char* key = nullptr;
  const Json* value = first(keys, &key);
  if (!value) return std::nullopt;
  return checkedInteger(key, *value);
}

std::optional<double> JsonReader::number(Keys keys) const {
  const char* key = nullptr;
  const Json* value = first(keys, &key);
  if (!value) return std::nullopt;
  if (!value->is_number()) fail(key, *value, "a number");
  return value->get<double>();
}

// Integers take their own path because a double holds just 53 significant bits: 9007199254740993
// would come back as 9007199254740992.
std::optional<qint64> JsonReader::wholeNumber(Keys keys) const {
  const char* key = nullptr;
  const Json* value = first(keys, &key);
  if (!value) return std::nullopt;
  // An unsigned beyond the signed range is as out of range as a huge double.
  if (value->is_number_integer()) return checkedInteger(key, *value);
  if (!value->is_number()) fail(key, *value, "a number");
  const std::optional<qint64> whole = checkedWhole(value->get<double>());
  if (!whole) fail(key, *value, "a number within the 64-bit range");
  return whole;
}

std::optional<qint64> JsonReader::checkedWhole(double number) {
  // INT64_MAX has no exact double and would round up to this value. The upper bound is therefore
  // exclusive and the lower one inclusive: -2^63 converts, 2^63 does not.
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (!std::isfinite(number) || number < -kLimit || number >= kLimit) return std::nullopt;
  return static_cast<qint64>(number);
}

qint64 JsonReader::saturatedWhole(double number) {
  // NaN must go first: it compares false with everything, so the last line would turn it into the
  // maximum. What checkedWhole refuses after this is too large or infinite, and its sign picks the
  // end.
  if (std::isnan(number)) return 0;
  if (const std::optional<qint64> whole = checkedWhole(number)) return *whole;
  return number < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
}

std::optional<bool> JsonReader::flag(Keys keys) const {
  const char* key = nullptr;
  const Json* value = first(keys, &key);
  if (!value) return std::nullopt;
  if (!value->is_boolean()) fail(key, *value, "a boolean");
  return value->get<bool>();
}

std::optional<QString> JsonReader::textOrInteger(Keys keys) const {
  const char* key = nullptr;
  const Json* value = first(keys, &key);
  if (!value) return std::nullopt;
  if (!value->is_string() && !value->is_number_integer()) fail(key, *value, "a string or a whole number");
  return textForm(*value);
}

std::optional<QString> JsonReader::anyAsText(Keys keys) const {
  const Json* value = find(keys);
  if (!value) return std::nullopt;
  return textForm(*value);
}

std::optional<QStringList> JsonReader::textList(Keys keys) const {
  const char* key = nullptr;
  const Json* value = first(keys, &key);
  if (!value) return std::nullopt;
  if (!value->is_array()) fail(key, *value, "a list");
  QStringList list;
  for (const Json& element : *value) {
    // One wrong element fails the whole list; the message names the list's key and the element's
    // type.
    if (!element.is_string()) fail(key, element, "a list of strings");
    list.append(containedOutsideText(QString::fromStdString(element.get<std::string>())));
  }
  return list;
}

// A missing or null key passes the check as nullptr, so callers must test the result before
// following it.
const JsonReader::Json* JsonReader::list(Keys keys) const {
  const char* key = nullptr;
  const Json* value = first(keys, &key);
  if (value && !value->is_array()) fail(key, *value, "a list");
  return value;
}

namespace {

// The text must be a number as a whole: "42" gives 42, while "42px", "4.2" and figures beyond 64
// bits give nothing. With base 10 fixed, "010" is 10 and "0x10" is refused.
std::optional<qint64> parseDecimal(const std::string& text) {
  bool ok = false;
  const qint64 parsed = QString::fromStdString(text).toLongLong(&ok, 10);
  return ok ? std::optional(parsed) : std::nullopt;
}

}  // namespace

// Strict about types but not about spelling: "abc" gives nothing, just as a missing key does,
// while 1.5 or true throws.
std::optional<qint64> JsonReader::integerOrDecimalText(Keys keys) const {
  const char* key = nullptr;
  const Json* value = first(keys, &key);
  if (!value) return std::nullopt;
  if (value->is_string()) return parseDecimal(value->get<std::string>());
  if (!value->is_number_integer()) fail(key, *value, "a whole number or a decimal text");
  return checkedInteger(key, *value);
}

// The number 7.9 gives 7, but the text "7.9" gives nothing, because parseDecimal takes no
// fraction.
std::optional<qint64> JsonReader::lenientInteger(Keys keys) const {
  const Json* value = find(keys);
  if (!value) return std::nullopt;
  // Beyond the 64-bit range (or not a number) no id can be meant.
  if (value->is_number_integer()) return signedInteger(*value);
  if (value->is_number_float()) return checkedWhole(value->get<double>());
  if (value->is_string()) return parseDecimal(value->get<std::string>());
  return std::nullopt;
}

// "12.7" gives 12 and "abc" gives 0, as lenientDecimal supplies the number; a missing key still
// gives nothing.
std::optional<qint64> JsonReader::lenientWholeNumber(Keys keys) const {
  const std::optional<double> number = lenientDecimal(keys);
  if (!number) return std::nullopt;
  const std::optional<qint64> whole = checkedWhole(*number);
  if (!whole) {
    const char* key = nullptr;
    fail(key, *first(keys, &key), "a number within the 64-bit range");
  }
  return whole;
}

std::optional<double> JsonReader::lenientDecimal(Keys keys) const {
  const Json* value = find(keys);
  if (!value) return std::nullopt;
  if (value->is_number()) return value->get<double>();
  // A boolean, list or object counts as 0, while a missing or null key gives nothing.
  // lenientNumber removes that difference.
  if (!value->is_string()) return 0.0;
  bool ok = false;
  const double parsed = QString::fromStdString(value->get<std::string>()).trimmed().toDouble(&ok);
  return ok && std::isfinite(parsed) ? parsed : 0.0;
}

std::string JsonReader::camelCaseKey(const std::string& key) {
  if (key.find('_') == std::string::npos) return key;
  std::string result;
  bool first = true;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = key.find('_', start);
    std::string part = key.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // An empty part, from a leading or doubled underscore, vanishes but still counts as the first:
    // "_id" becomes "Id" and "a__b" becomes "aB". The cast is needed because toupper is undefined
    // for negative char values, which UTF-8 bytes can be.
    if (!first && !part.empty()) part[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(part[0])));
    result += part;
    first = false;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return result;
}

JsonReader::Json JsonReader::camelCaseKeys(const Json& object) {
  Json converted = Json::object();
  for (const auto& [key, value] : object.items()) {
    // Creates the place for a new key and finds the existing one when two keys convert to the same
    // name, so the assignments below overwrite it.
    Json& slot = converted[camelCaseKey(key)];
    if (value.is_object()) {
      slot = camelCaseKeys(value);
    } else if (value.is_array()) {
      // Starts from an empty list, or the elements would be appended to those of an earlier key
      // with the same converted name.
      slot = Json::array();
      for (const Json& element : value) slot.push_back(element.is_object() ? camelCaseKeys(element) : element);
    } else {
      slot = value;
    }
  }
  return converted;
}

QString JsonReader::textForm(const Json& value) {
  // Taken directly, because dump would add quotes and escapes to a string.
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  return QString::fromStdString(value.dump());
}

const JsonReader::Json& JsonReader::wholeObject(const Json& answer) {
  if (!answer.is_object()) {
    throw JsonTypeError(std::string("type error: the answer is ") + answer.type_name() + ", expected a JSON object");
  }
  return answer;
}

// Returns a copy, unlike the object openers below, whose references lead into the answer and last
// no longer than it does.
JsonReader::Json JsonReader::dataList(const Json& answer) {
  const JsonReader body(wholeObject(answer));
  const Json* data = body.list({"data"});
  return data ? *data : Json::array();
}

const JsonReader::Json& JsonReader::dataObjectOrWhole(const Json& answer) {
  // wholeObject returns the very reference it was given, so this iterator may be compared with
  // answer.end().
  const auto data = wholeObject(answer).find("data");
  if (data == answer.end() || data->is_null()) return answer;
  if (!data->is_object()) fail("data", *data, "a JSON object");
  return *data;
}

// For {"data": [1]} this returns the whole body, where dataObjectOrWhole throws.
const JsonReader::Json& JsonReader::dataObjectElseWhole(const Json& answer) {
  const auto data = wholeObject(answer).find("data");
  return data != answer.end() && data->is_object() ? *data : answer;
}

const JsonReader::Json& JsonReader::envelopeOf(const Json& answer) {
  // For an answer that is no object both sides of the later comparison are end(), so the answer
  // itself is returned.
  const auto data = answer.is_object() ? answer.find("data") : answer.end();
  return data != answer.end() && data->is_object() ? *data : answer;
}

bool JsonReader::hasValue(const Json& object, const char* key) {
  // contains must come first, since operator[] on a const object requires the key to exist.
  return object.contains(key) && !object[key].is_null();
}

JsonReader::Json JsonReader::dataListElseEmpty(const Json& answer) {
  const auto data = wholeObject(answer).find("data");
  return data != answer.end() && data->is_array() ? *data : Json::array();
}

// All elements are checked before the list is handed out, so a caller can build a JsonReader on
// each one without its constructor throwing. An empty list passes.
const JsonReader::Json* JsonReader::objectList(Keys keys) const {
  const char* key = nullptr;
  const Json* value = first(keys, &key);
  if (!value) return nullptr;
  if (!value->is_array()) fail(key, *value, "a list");
  for (const Json& element : *value) {
    if (!element.is_object()) fail(key, element, "a list of objects");
  }
  return value;
}

std::optional<std::vector<std::pair<QString, double>>> JsonReader::numberMap(Keys keys) const {
  const char* key = nullptr;
  const Json* value = first(keys, &key);
  if (!value) return std::nullopt;
  if (!value->is_object()) fail(key, *value, "an object");
  // A vector of pairs keeps the entries in document order, which ordered_json preserves.
  std::vector<std::pair<QString, double>> entries;
  for (const auto& [name, element] : value->items()) {
    if (!element.is_number()) fail(key, element, "an object of numbers");
    entries.emplace_back(QString::fromStdString(name), element.get<double>());
  }
  return entries;
}

std::optional<std::vector<std::pair<QString, qint64>>> JsonReader::integerMap(Keys keys) const {
  const char* key = nullptr;
  const Json* value = first(keys, &key);
  if (!value) return std::nullopt;
  if (!value->is_object()) fail(key, *value, "an object");
  std::vector<std::pair<QString, qint64>> entries;
  for (const auto& [name, element] : value->items()) {
    if (!element.is_number_integer()) fail(key, element, "an object of whole numbers");
    // Still checked here, because an unsigned above INT64_MAX passes the type test before it.
    entries.emplace_back(QString::fromStdString(name), checkedInteger(key, element));
  }
  return entries;
}

namespace {

// A zone designator makes the time UTC; without one it is local time.
std::optional<QDateTime> parseIsoDate(const std::string& text) {
  const QDateTime parsed = QDateTime::fromString(QString::fromStdString(text), Qt::ISODateWithMs);
  return parsed.isValid() ? std::optional(parsed) : std::nullopt;
}

}  // namespace

// A value of another type throws inside text, so nothing means missing, null or unparsable.
std::optional<QDateTime> JsonReader::dateOrNone(Keys keys) const {
  const std::optional<QString> value = text(keys);
  return value ? parseIsoDate(value->toStdString()) : std::nullopt;
}

// Nothing means only that the key is missing or null. requiredDate relies on this to report a
// malformed date as such and not as a missing field.
std::optional<QDateTime> JsonReader::strictDate(Keys keys) const {
  const char* key = nullptr;
  const Json* value = first(keys, &key);
  if (!value) return std::nullopt;
  if (!value->is_string()) fail(key, *value, "a date text");
  std::optional<QDateTime> parsed = parseIsoDate(value->get<std::string>());
  if (!parsed) fail(key, *value, "an ISO 8601 date");
  return parsed;
}

const JsonReader::Json* JsonReader::object(Keys keys) const {
  const char* key = nullptr;
  const Json* value = first(keys, &key);
  if (value && !value->is_object()) fail(key, *value, "an object");
  return value;
}

namespace {

// Names only the first key, so the preferred name belongs at the front, and the list must not be
// empty.
[[noreturn]] void missing(JsonReader::Keys keys) {
  throw JsonTypeError(std::string("field '") + *keys.begin() + "' is required");
}

}  // namespace

// An empty string counts as present; only a missing or null key is reported here.
QString JsonReader::requiredText(Keys keys) const {
  std::optional<QString> value = text(keys);
  if (!value) missing(keys);
  return *value;
}

qint64 JsonReader::requiredInteger(Keys keys) const {
  const std::optional<qint64> value = integer(keys);
  if (!value) missing(keys);
  return *value;
}

QDateTime JsonReader::requiredDate(Keys keys) const {
  std::optional<QDateTime> value = strictDate(keys);
  if (!value) missing(keys);
  return *value;
}

double JsonReader::lenientNumber(Keys keys) const { return lenientDecimal(keys).value_or(0.0); }

QString isoDateText(const QDateTime& time) {
  const QString text = time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
  // The "Z" is what lets parseIsoDate read the text back as UTC and not as local time.
  return time.timeSpec() == Qt::UTC ? text + QLatin1Char('Z') : text;
}

// An absent time becomes a JSON null, which the readers above treat like a missing key.
nlohmann::ordered_json toJsonOrNull(const std::optional<QDateTime>& time) {
  return time ? nlohmann::ordered_json(isoDateText(*time).toStdString()) : nlohmann::ordered_json(nullptr);
}

// Chosen over the header's template for QString, which has to become a UTF-8 std::string before it
// goes into the JSON.
nlohmann::ordered_json toJsonOrNull(const std::optional<QString>& text) {
  return text ? nlohmann::ordered_json(text->toStdString()) : nlohmann::ordered_json(nullptr);
}

}  // namespace brelmx
