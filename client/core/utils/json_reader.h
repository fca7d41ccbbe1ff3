#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace brelmx {

// A JSON value of the wrong type where a record expected another; the record is not built.
class JsonTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads record fields from a JSON object: each reader takes the first of its keys that is
// present and not null, checks its type strictly (a port sent as "443" is a JsonTypeError
// that names the key) and yields nothing when no key holds a value. Texts come out as
// containedOutsideText makes them: what the backend sends is shown, and no control character
// of it reaches past its own line.
class JsonReader {
 public:
  using Json = nlohmann::ordered_json;
  using Keys = std::initializer_list<const char*>;

  // Throws JsonTypeError when `value` is not an object.
  explicit JsonReader(const Json& value);

  std::optional<QString> text(Keys keys) const;
  // A JSON integer within the signed 64-bit range: an unsigned above INT64_MAX is a type error,
  // as every reader of whole numbers here treats it.
  std::optional<qint64> integer(Keys keys) const;
  std::optional<double> number(Keys keys) const;
  // Any number as a whole one, the fraction dropped; a number beyond the 64-bit range (such
  // as 1e300) is a JsonTypeError, never a cast out of range.
  std::optional<qint64> wholeNumber(Keys keys) const;
  std::optional<bool> flag(Keys keys) const;
  // A whole number is turned into its decimal text; anything else but a text is a type error.
  std::optional<QString> textOrInteger(Keys keys) const;
  // Any JSON value in its text form.
  std::optional<QString> anyAsText(Keys keys) const;
  // A list whose every element is a text; nothing for a missing or null key.
  std::optional<QStringList> textList(Keys keys) const;
  // A list checked only to be one; its elements are the caller's to read.
  const Json* list(Keys keys) const;
  // A whole number, or a text parsed as a decimal integer (nothing when it does not parse);
  // any other value, a number with a fraction part included, is a type error.
  std::optional<qint64> integerOrDecimalText(Keys keys) const;
  // An id from any value, never failing: a whole number as it is, a fraction truncated toward
  // zero, a decimal text parsed, anything else nothing.
  std::optional<qint64> lenientInteger(Keys keys) const;
  // Any number as it is, a text as the decimal number it spells (0 when it spells none), any
  // other value 0; never a type error.
  std::optional<double> lenientDecimal(Keys keys) const;
  // lenientDecimal's value with its fraction dropped; one beyond the 64-bit range is a type error.
  std::optional<qint64> lenientWholeNumber(Keys keys) const;
  // The whole part of `number` when it lies within the 64-bit range (converting one outside it
  // is undefined); nothing otherwise, NaN and the infinities included.
  static std::optional<qint64> checkedWhole(double number);
  // A JSON integer as a signed 64-bit one; nothing for any other value or an unsigned above INT64_MAX.
  static std::optional<qint64> signedInteger(const Json& value);
  // Backend figures added up: nothing when the sum leaves the 64-bit range.
  static std::optional<qint64> checkedSum(qint64 a, qint64 b);
  // A backend figure scaled (minutes to seconds and the like): nothing when the product leaves the range.
  static std::optional<qint64> checkedProduct(qint64 a, qint64 b);
  // A 64-bit figure where an int is shown or compared, held at the int range's ends.
  static int saturatedInt(qint64 value);
  // A backend amount shown or counted as a whole one: its whole part, held at the 64-bit range's
  // ends (NaN as 0), never a conversion out of range.
  static qint64 saturatedWhole(double number);
  // The raw value of the first present key.
  const Json* find(Keys keys) const;

  // A copy of an object whose keys are in lower camel case ("public_ip" becomes "publicIp"),
  // descending into objects and into the objects of its lists, but not into lists inside lists;
  // values are kept as they are. When two keys meet, the later value stays at the earlier place.
  static Json camelCaseKeys(const Json& object);
  static std::string camelCaseKey(const std::string& key);

  // The text form of any JSON value: a text as it is, numbers in decimal, true/false, null.
  static QString textForm(const Json& value);

  // Strict ways of opening an answer body; each throws JsonTypeError for another shape.
  // The body itself, which must be an object ("data" is not opened).
  static const Json& wholeObject(const Json& answer);
  // The "data" list of an object body; empty when "data" is absent or null.
  static Json dataList(const Json& answer);
  // The "data" object of an object body when it holds one, else the whole body; a "data" that
  // is neither null nor an object is a type error.
  static const Json& dataObjectOrWhole(const Json& answer);

  // Lenient envelopes of an object body (the body itself must be an object): the "data" object
  // when "data" holds one, else the whole body, whatever else "data" holds.
  static const Json& dataObjectElseWhole(const Json& answer);
  // The same for an answer of any type: one that is not an object is its own envelope.
  static const Json& envelopeOf(const Json& answer);
  // The "data" list when "data" holds one, else an empty list, whatever else "data" holds.
  static Json dataListElseEmpty(const Json& answer);
  // Whether the object has `key` with a value other than null.
  static bool hasValue(const Json& object, const char* key);
  // A list whose every element is an object; nothing for a missing or null key.
  const Json* objectList(Keys keys) const;
  // An object whose every value is a number; nothing for a missing or null key.
  std::optional<std::vector<std::pair<QString, double>>> numberMap(Keys keys) const;
  // An object whose every value is a JSON integer (a fraction or a text is a type error).
  std::optional<std::vector<std::pair<QString, qint64>>> integerMap(Keys keys) const;
  // An ISO 8601 date text; nothing for a missing or null key or a text that does not parse
  // (a value of another type is a type error).
  std::optional<QDateTime> dateOrNone(Keys keys) const;
  // As dateOrNone, but a text that does not parse is a type error as well.
  std::optional<QDateTime> strictDate(Keys keys) const;
  // An object; nothing for a missing or null key, a type error for any other value.
  const Json* object(Keys keys) const;
  // Required fields: a missing or null key is a type error, as is a value of another type.
  QString requiredText(Keys keys) const;
  qint64 requiredInteger(Keys keys) const;
  QDateTime requiredDate(Keys keys) const;
  // lenientDecimal with 0 for a missing or null key.
  double lenientNumber(Keys keys) const;

  // The value a required key gave; a JsonTypeError naming the key when it gave nothing.
  template <typename T>
  static T required(std::optional<T> value, const char* key) {
    if (!value) throw JsonTypeError(std::string("type error: \"") + key + "\" is missing");
    return std::move(*value);
  }

 private:
  const Json* first(Keys keys, const char** foundKey) const;
  // signedInteger, a JsonTypeError naming `key` for anything else.
  static qint64 checkedInteger(const char* key, const Json& value);
  [[noreturn]] static void fail(const char* key, const Json& value, const char* expected);

  const Json& m_object;
};

// The writing side for records with a toJson: dates as ISO 8601 with milliseconds, a UTC time
// with a trailing "Z" and a local one without offset; null for nothing.
QString isoDateText(const QDateTime& time);
nlohmann::ordered_json toJsonOrNull(const std::optional<QDateTime>& time);

nlohmann::ordered_json toJsonOrNull(const std::optional<QString>& text);
template <typename T>
nlohmann::ordered_json toJsonOrNull(const std::optional<T>& value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

}  // namespace brelmx
