#include "data/models/brelmconnect_config.h"

#include "core/utils/json_reader.h"
#include "data/models/record_json.h"

namespace brelmx {

bool BrelmConnectConfig::isCdnFronting() const { return hasText(cdnHost); }

nlohmann::ordered_json BrelmConnectConfig::toJson() const {
  nlohmann::ordered_json json;
  json["serverAddr"] = serverAddr.toStdString();
  json["serverPort"] = serverPort;
  json["dtlsPort"] = dtlsPort;
  json["username"] = username.toStdString();
  json["password"] = password.toStdString();
  json["allocatedIPv4"] = toJsonOrNull(allocatedIPv4);
  json["allocatedIPv6"] = toJsonOrNull(allocatedIPv6);
  json["gatewayIPv4"] = gatewayIPv4.toStdString();
  json["gatewayIPv6"] = toJsonOrNull(gatewayIPv6);
  json["fipsEnabled"] = fipsEnabled;
  json["dtlsCiphers"] = toJsonOrNull(dtlsCiphers);
  json["ipv6Enabled"] = ipv6Enabled;
  json["mtu"] = mtu;
  json["dns"] = textListJson(dns);
  json["protocol"] = protocol.toStdString();
  json["authToken"] = authToken.toStdString();
  json["serverCert"] = toJsonOrNull(serverCert);
  json["allowInsecureCerts"] = allowInsecureCerts;
  json["utlsFingerprint"] = toJsonOrNull(utlsFingerprint);
  json["useWebSocket"] = useWebSocket;
  json["webSocketPath"] = toJsonOrNull(webSocketPath);
  json["enablePadding"] = enablePadding;
  json["minPaddingBytes"] = toJsonOrNull(minPaddingBytes);
  json["maxPaddingBytes"] = toJsonOrNull(maxPaddingBytes);
  json["fakeSni"] = toJsonOrNull(fakeSni);
  json["realHost"] = toJsonOrNull(realHost);
  json["region"] = toJsonOrNull(region);
  json["cdnFronting"] = isCdnFronting();
  json["cdnHost"] = textOrEmpty(cdnHost);
  json["cdnPath"] = textOrEmpty(cdnPath);
  json["cdnDomainIndex"] = cdnDomainIndex;
  json["certSpkiSha256"] = textOrEmpty(certSpkiSha256);
  json["sessionCookie"] = toJsonOrNull(sessionCookie);
  json["reconnectToken"] = toJsonOrNull(reconnectToken);
  json["previousSessionId"] = toJsonOrNull(previousSessionId);
  return json;
}

QString BrelmConnectConfig::toString() const {
  QString text = QStringLiteral("BrelmConnectConfig(server: %1:%2, FIPS: %3, IPv6: %4, protocol: %5, uTLS: %6, WebSocket: %7, region: %8, CDN: %9")
                     .arg(serverAddr, QString::number(serverPort), printed(fipsEnabled), printed(ipv6Enabled), protocol,
                          printed(utlsFingerprint), printed(useWebSocket), printed(region), printed(isCdnFronting()));
  if (isCdnFronting()) text += QStringLiteral(" host=") + *cdnHost;
  return text + QStringLiteral(")");
}

}  // namespace brelmx
