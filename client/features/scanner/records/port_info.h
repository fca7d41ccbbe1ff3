#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// One open port of a device.
struct PortInfo {
  qint64 port = 0;
  QString protocol = QStringLiteral("tcp");
  std::optional<QString> service;
  QString state = QStringLiteral("open");

  // Throws JsonTypeError for a present value of the wrong kind.
  static PortInfo fromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json toJson() const;
  bool operator==(const PortInfo&) const = default;
};

}  // namespace brelmx
