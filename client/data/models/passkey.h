#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// One passkey registered on the account, an entry of the security status.
struct Passkey {
  QString id;
  QString name;
  std::optional<QDateTime> lastUsedAt;
  std::optional<QString> platform;

  bool operator==(const Passkey&) const = default;

  // Throws (JsonTypeError or std::invalid_argument, naming the key) for a member of the
  // wrong type or a "created_at" that is not ISO-8601 text.
  static Passkey fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
