#include "data/models/wireguard_config.h"

#include "core/utils/json_reader.h"
#include "data/models/record_json.h"

namespace brelmx {

bool WireGuardConfig::isCdnFronting() const {
  return hasText(cdnHost) && hasText(cdnPath);
}

QString WireGuardConfig::toConfigFile() const {
  QString text;
  text += QStringLiteral("[Interface]\n");
  text += QStringLiteral("PrivateKey = %1\n").arg(privateKey);
  text += QStringLiteral("Address = %1/32\n").arg(allocatedIp);
  text += QStringLiteral("DNS = %1\n").arg(dns.join(QStringLiteral(", ")));
  text += QStringLiteral("MTU = %1\n").arg(mtu);
  text += QStringLiteral("\n");
  text += QStringLiteral("[Peer]\n");
  text += QStringLiteral("PublicKey = %1\n").arg(serverPublicKey);
  text += QStringLiteral("Endpoint = %1\n").arg(serverEndpoint);
  text += QStringLiteral("AllowedIPs = 0.0.0.0/0, ::/0\n");
  text += QStringLiteral("PersistentKeepalive = %1\n").arg(persistentKeepalive);
  return text;
}

nlohmann::ordered_json WireGuardConfig::toJson() const {
  nlohmann::ordered_json json;
  json["privateKey"] = privateKey.toStdString();
  json["publicKey"] = publicKey.toStdString();
  json["serverPublicKey"] = serverPublicKey.toStdString();
  json["allocatedIp"] = allocatedIp.toStdString();
  json["gateway"] = gateway.toStdString();
  json["dns"] = textListJson(dns);
  json["mtu"] = mtu;
  json["serverEndpoint"] = serverEndpoint.toStdString();
  json["persistentKeepalive"] = persistentKeepalive;
  json["protocol"] = protocol.toStdString();
  json["authToken"] = authToken.toStdString();
  json["refreshToken"] = toJsonOrNull(refreshToken);
  json["cdnHost"] = toJsonOrNull(cdnHost);
  json["cdnPath"] = toJsonOrNull(cdnPath);
  json["cdnDomainIndex"] = cdnDomainIndex;
  json["certSpkiSha256"] = toJsonOrNull(certSpkiSha256);
  json["allowedIPs"] = nullptr;
  return json;
}

}  // namespace brelmx
