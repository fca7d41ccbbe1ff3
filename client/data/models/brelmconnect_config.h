#pragma once

#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// Everything one BrelmConnect (SSL-VPN) tunnel needs: the gateway, the session the control
// plane handed out, the addresses and the disguise.
struct BrelmConnectConfig {
  QString serverAddr;
  int serverPort = 8443;
  int dtlsPort = 8443;
  QString username;
  QString password;
  std::optional<QString> allocatedIPv4;
  std::optional<QString> allocatedIPv6;
  QString gatewayIPv4;
  std::optional<QString> gatewayIPv6;
  bool fipsEnabled = false;
  // Only in FIPS mode.
  std::optional<QString> dtlsCiphers;
  bool ipv6Enabled = false;
  int mtu = 1420;
  QStringList dns;
  // The mimicry profile's wire name.
  QString protocol;
  QString authToken;
  // Never set by the client.
  std::optional<QString> serverCert;
  bool allowInsecureCerts = false;
  std::optional<QString> utlsFingerprint;
  bool useWebSocket = false;
  std::optional<QString> webSocketPath;
  bool enablePadding = false;
  std::optional<int> minPaddingBytes;
  std::optional<int> maxPaddingBytes;
  std::optional<QString> fakeSni;
  std::optional<QString> realHost;
  std::optional<QString> region;
  std::optional<QString> cdnHost;
  std::optional<QString> cdnPath;
  int cdnDomainIndex = 0;
  std::optional<QString> certSpkiSha256;
  std::optional<QString> sessionCookie;
  std::optional<QString> reconnectToken;
  std::optional<QString> previousSessionId;

  bool isCdnFronting() const;
  nlohmann::ordered_json toJson() const;
  // Names the gateway and the choices; never the credentials.
  QString toString() const;

  friend bool operator==(const BrelmConnectConfig&, const BrelmConnectConfig&) = default;
};

}  // namespace brelmx
