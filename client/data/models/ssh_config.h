#pragma once

#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// Everything one SSH tunnel needs: plain SSH, obfuscated SSH, or OSSH over WebSocket or the CDN.
struct SshConfig {
  QString serverEndpoint;
  int port = 22;
  std::optional<int> osshPort;
  QString hostKeyFingerprint;
  QString username;
  QString allocatedIp;
  QString gateway;
  QStringList dns;
  int mtu = 1400;
  QString authToken;
  // The SSH transport wire text: "ssh", "ossh", "ossh_ws" or "ossh_cdn".
  QString transport;
  // The mimicry profile's wire name.
  QString protocol;
  bool osshEnabled = false;
  std::optional<QString> osshKeyword;
  std::optional<QString> cdnHost;
  std::optional<QString> cdnPath;
  int cdnDomainIndex = 0;
  std::optional<QString> certSpkiSha256;
  std::optional<QString> wsPath;

  // The OSSH listener's port for the OSSH transports when the server offers one, else `port`.
  int effectivePort() const;
  // Every field but the access token.
  nlohmann::ordered_json toJson() const;
  QString toString() const;

  friend bool operator==(const SshConfig&, const SshConfig&) = default;
};

}  // namespace brelmx
