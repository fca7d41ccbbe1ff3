#include "data/models/vless_config.h"

#include "core/utils/json_reader.h"
#include "data/models/record_json.h"

namespace brelmx {

bool VlessConfig::isCdnFronting() const { return hasText(cdnHost); }

nlohmann::ordered_json VlessConfig::toJson() const {
  nlohmann::ordered_json json;
  json["vlessUuid"] = vlessUuid.toStdString();
  json["serverEndpoint"] = serverEndpoint.toStdString();
  json["serverPort"] = serverPort;
  json["realityPublicKey"] = realityPublicKey.toStdString();
  json["realitySni"] = realitySni.toStdString();
  json["flow"] = flow.toStdString();
  json["encryption"] = encryption.toStdString();
  json["protocol"] = protocol.toStdString();
  json["authToken"] = authToken.toStdString();
  json["transport"] = transport.toStdString();
  json["wsPath"] = toJsonOrNull(wsPath);
  json["grpcServiceName"] = grpcServiceName.toStdString();
  json["shortIds"] = textListJsonOrNull(shortIds);
  json["alpn"] = nullptr;
  json["fingerprint"] = fingerprint.toStdString();
  json["allocatedIP"] = allocatedIP.toStdString();
  json["dns"] = textListJson(dns);
  json["cdnHost"] = toJsonOrNull(cdnHost);
  json["cdnPath"] = toJsonOrNull(cdnPath);
  json["cdnDomainIndex"] = cdnDomainIndex;
  json["certSpkiSha256"] = toJsonOrNull(certSpkiSha256);
  json["tunnelPort"] = tunnelPort;
  json["splitExcludeIran"] = splitExcludeIran;
  json["useMimicryTunnel"] = toJsonOrNull(useMimicryTunnel);
  return json;
}

QString VlessConfig::toString() const {
  return QStringLiteral("VlessConfig(endpoint: %1:%2, sni: %3, protocol: %4)")
      .arg(serverEndpoint, QString::number(serverPort), realitySni, protocol);
}

}  // namespace brelmx
