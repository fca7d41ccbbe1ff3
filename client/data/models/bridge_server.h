#pragma once

#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// One bridge (the first hop of a two-hop connection) as the backend describes it.
struct BridgeServer {
  QString id = QStringLiteral("null");
  QString name = QStringLiteral("Bridge Server");
  std::optional<QString> location;
  QString country;
  QString countryCode;
  QString ipAddress;
  std::optional<int> port;
  QStringList protocols{QStringLiteral("wireguard"), QStringLiteral("vless"), QStringLiteral("openconnect")};
  bool online = true;
  std::optional<double> load;
  std::optional<int> latencyMs;
  std::optional<int> priority;
  std::optional<int> maxSessions;
  std::optional<QString> certSpkiSha256;

  // Throws JsonTypeError for a value of the wrong type (a port sent as "8443").
  static BridgeServer fromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json toJson() const;

  friend bool operator==(const BridgeServer&, const BridgeServer&) = default;
};

}  // namespace brelmx
