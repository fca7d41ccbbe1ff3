#include "data/models/ssh_config.h"

#include "core/utils/json_reader.h"
#include "data/models/record_json.h"

namespace brelmx {

int SshConfig::effectivePort() const {
  const bool obfuscated = transport == QLatin1String("ossh") || transport == QLatin1String("ossh_ws") ||
                          transport == QLatin1String("ossh_cdn");
  return obfuscated && osshEnabled && osshPort ? *osshPort : port;
}

nlohmann::ordered_json SshConfig::toJson() const {
  nlohmann::ordered_json json;
  json["serverEndpoint"] = serverEndpoint.toStdString();
  json["port"] = port;
  json["osshPort"] = toJsonOrNull(osshPort);
  json["hostKeyFingerprint"] = hostKeyFingerprint.toStdString();
  json["username"] = username.toStdString();
  json["allocatedIp"] = allocatedIp.toStdString();
  json["gateway"] = gateway.toStdString();
  json["dns"] = textListJson(dns);
  json["mtu"] = mtu;
  json["transport"] = transport.toStdString();
  json["protocol"] = protocol.toStdString();
  json["osshEnabled"] = osshEnabled;
  json["osshKeyword"] = toJsonOrNull(osshKeyword);
  json["cdnHost"] = toJsonOrNull(cdnHost);
  json["cdnPath"] = toJsonOrNull(cdnPath);
  json["cdnDomainIndex"] = cdnDomainIndex;
  json["certSpkiSha256"] = toJsonOrNull(certSpkiSha256);
  json["wsPath"] = toJsonOrNull(wsPath);
  return json;
}

QString SshConfig::toString() const {
  return QStringLiteral("SshConfig(endpoint=%1:%2, transport=%3, ossh=%4)")
      .arg(serverEndpoint, QString::number(effectivePort()), transport, printed(osshEnabled));
}

}  // namespace brelmx
