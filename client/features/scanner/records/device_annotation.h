#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// What the user noted about one device, kept on this machine only.
struct DeviceAnnotation {
  QString identifier;  // the hardware address in upper case, or the IP address without one
  bool isIpBased = false;
  std::optional<QString> customName;
  std::optional<QString> notes;
  QStringList tags;
  QDateTime updatedAt;

  // The identifier from "identifier", else "macAddress"; it and updatedAt are required.
  static DeviceAnnotation fromJson(const nlohmann::ordered_json& json);
  // Writes the identifier under both keys so older and newer records read alike.
  nlohmann::ordered_json toJson() const;
};

}  // namespace brelmx
