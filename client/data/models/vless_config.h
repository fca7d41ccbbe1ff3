#pragma once

#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// Everything one VLESS tunnel needs: the identifier, where to dial, the REALITY or WebSocket
// and gRPC settings and the disguise.
struct VlessConfig {
  QString vlessUuid;
  // Host name or address.
  QString serverEndpoint;
  int serverPort = 443;
  // Empty when REALITY is not used.
  QString realityPublicKey;
  QString realitySni;
  // "xtls-rprx-vision" or empty.
  QString flow;
  QString encryption = QStringLiteral("none");
  // The mimicry profile's wire name.
  QString protocol;
  QString authToken;
  // The transport wire text.
  QString transport;
  std::optional<QString> wsPath;
  QString grpcServiceName;
  std::optional<QStringList> shortIds;
  // alpn is never set; toJson writes null for it.
  // "chrome", "firefox", "safari" or empty.
  QString fingerprint;
  // With prefix length.
  QString allocatedIP;
  QStringList dns;
  std::optional<QString> cdnHost;
  std::optional<QString> cdnPath;
  int cdnDomainIndex = 0;
  std::optional<QString> certSpkiSha256;
  int tunnelPort = 8443;
  bool splitExcludeIran = false;
  // False for the "tcp" transport, else absent.
  std::optional<bool> useMimicryTunnel;

  bool isCdnFronting() const;
  nlohmann::ordered_json toJson() const;
  // Names the endpoint, cover name and profile; never the identifier or the token.
  QString toString() const;

  friend bool operator==(const VlessConfig&, const VlessConfig&) = default;
};

}  // namespace brelmx
