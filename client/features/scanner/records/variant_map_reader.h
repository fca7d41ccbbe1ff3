#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

namespace brelmx {

// Strict reads of the scanner host's maps, as JsonReader does for JSON: a missing or null key
// yields nothing, a value of another kind throws JsonTypeError naming the key. What the host
// read comes from the local network (names, vendors, services, the Wi-Fi's name), so texts come
// out as containedOutsideText makes them.
class VariantMapReader {
 public:
  explicit VariantMapReader(const QVariantMap& map) : m_map(map) {}

  std::optional<QString> text(const char* key) const;
  std::optional<qint64> integer(const char* key) const;
  std::optional<bool> flag(const char* key) const;
  // Any number, as a real.
  std::optional<double> number(const char* key) const;
  // A list value (nothing when missing); another kind throws.
  std::optional<QVariantList> list(const char* key) const;

 private:
  const QVariant* value(const char* key) const;
  const QVariantMap& m_map;
};

}  // namespace brelmx
