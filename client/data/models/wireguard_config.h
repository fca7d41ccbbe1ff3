#pragma once

#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// Everything one WireGuard tunnel needs. The keys, server key and address stay empty when the
// service registers its own peer.
struct WireGuardConfig {
  QString privateKey;
  QString publicKey;
  QString serverPublicKey;
  // Without prefix length.
  QString allocatedIp;
  QString gateway;
  QStringList dns;
  int mtu = 1420;
  // Host, a colon and the port.
  QString serverEndpoint;
  int persistentKeepalive = 25;
  // The mimicry profile's wire name; "none" for no disguise.
  QString protocol;
  QString authToken;
  std::optional<QString> refreshToken;
  std::optional<QString> cdnHost;
  std::optional<QString> cdnPath;
  int cdnDomainIndex = 0;
  std::optional<QString> certSpkiSha256;
  // The clients never set allowed IPs; toJson writes null for them.

  // A front host alone does not front the tunnel; it needs its path too.
  bool isCdnFronting() const;
  // The standard INI text; the address always gets "/32".
  QString toConfigFile() const;
  nlohmann::ordered_json toJson() const;

  friend bool operator==(const WireGuardConfig&, const WireGuardConfig&) = default;
};

}  // namespace brelmx
