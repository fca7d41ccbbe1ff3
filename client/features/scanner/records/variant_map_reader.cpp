/*
 * Looks up one key at a time in a host map and hands the value out only if its stored type fits,
 * without converting between kinds. The typed readers share value() for the lookup and wrongKind()
 * for the error. The reader holds a reference to the map, so the map must outlive it.
 */
#include "features/scanner/records/variant_map_reader.h"

#include <cstdint>

#include "core/utils/json_reader.h"
#include "core/utils/outside_text.h"

namespace brelmx {

namespace {

// Being noreturn lets integer() end in its default branch without a return. For "ping" the message
// is "ping is not a whole number".
[[noreturn]] void wrongKind(const char* key, const char* expected) {
  throw JsonTypeError(QStringLiteral("%1 is not %2").arg(QLatin1String(key), QLatin1String(expected)).toStdString());
}

}  // namespace

// Missing, invalid and null are treated alike. The pointer leads into the map itself and is valid
// only while the map is unchanged.
const QVariant* VariantMapReader::value(const char* key) const {
  const auto it = m_map.constFind(QLatin1String(key));
  if (it == m_map.constEnd() || !it->isValid() || it->isNull()) return nullptr;
  return &*it;
}

std::optional<QString> VariantMapReader::text(const char* key) const {
  const QVariant* v = value(key);
  if (!v) return std::nullopt;
  // Checked first because toString() would also turn a number into text.
  if (v->typeId() != QMetaType::QString) wrongKind(key, "a text");
  return containedOutsideText(v->toString());
}

std::optional<qint64> VariantMapReader::integer(const char* key) const {
  const QVariant* v = value(key);
  if (!v) return std::nullopt;
  switch (v->typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::UShort:
      return v->toLongLong();
    case QMetaType::ULongLong:
      // One above the signed range would wrap into a negative number.
      if (v->toULongLong() > std::uint64_t(INT64_MAX)) wrongKind(key, "a whole number within the 64-bit range");
      return v->toLongLong();
    // A double lands here even when it is whole, such as 3.0, and so does a text like "3".
    default:
      wrongKind(key, "a whole number");
  }
}

std::optional<bool> VariantMapReader::flag(const char* key) const {
  const QVariant* v = value(key);
  if (!v) return std::nullopt;
  if (v->typeId() != QMetaType::Bool) wrongKind(key, "true or false");
  return v->toBool();
}

std::optional<double> VariantMapReader::number(const char* key) const {
  const QVariant* v = value(key);
  if (v && (v->typeId() == QMetaType::Double || v->typeId() == QMetaType::Float)) return v->toDouble();
  // Whole numbers, missing keys and wrong kinds are left to integer(); the conversion below can
  // round values beyond 2^53.
  const auto whole = integer(key);
  if (!whole) return std::nullopt;
  return static_cast<double>(*whole);
}

std::optional<QVariantList> VariantMapReader::list(const char* key) const {
  const QVariant* v = value(key);
  if (!v) return std::nullopt;
  if (v->typeId() != QMetaType::QVariantList) wrongKind(key, "a list");
  return v->toList();
}

}  // namespace brelmx
