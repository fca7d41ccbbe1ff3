#include "core/smart_connect/bridge_hop.h"

#include <QStringList>

#include "core/error/plain_exception.h"
#include "core/services/tunnel_values.h"
#include "core/utils/json_reader.h"

namespace brelmx {

namespace {

// A member as the bridge sent it, "null" when absent.
QString receivedText(const BridgeHop::Json& object, const char* key) {
  if (!object.contains(key) || object[key].is_null()) return QStringLiteral("null");
  return JsonReader::textForm(object[key]);
}

}  // namespace

bool BridgeHop::hasSession(const std::optional<Json>& answer) {
  return answer && JsonReader::hasValue(*answer, "session_id");
}

BridgeHop::WireGuardExit BridgeHop::wireGuardExit(const std::optional<Json>& answer) {
  if (!answer || !answer->contains("exit_server_wireguard") || !(*answer)["exit_server_wireguard"].is_object()) {
    throw PlainException(QStringLiteral("Bridge server did not return exit server WireGuard info"));
  }
  const Json& info = (*answer)["exit_server_wireguard"];
  if (!JsonReader::hasValue(info, "public_key") || !JsonReader::hasValue(info, "endpoint") ||
      !JsonReader::hasValue(info, "client_ip")) {
    throw PlainException(QStringLiteral("Incomplete WireGuard info from bridge: pubkey=%1, endpoint=%2, ip=%3")
                             .arg(receivedText(info, "public_key"), receivedText(info, "endpoint"),
                                  receivedText(info, "client_ip")));
  }
  return checkedExit(info);
}

BridgeHop::WireGuardExit BridgeHop::checkedExit(const Json& info) {
  const JsonReader reader(info);
  WireGuardExit exit;
  exit.publicKey = TunnelValues::required(reader.text({"public_key"}), "public_key");
  exit.clientIp = TunnelValues::address(TunnelValues::required(reader.text({"client_ip"}), "client_ip"), "tunnel address");
  // One text of addresses separated by commas, or a list of them.
  QStringList servers;
  if (info.contains("dns") && info["dns"].is_array()) {
    servers = reader.textList({"dns"}).value_or(QStringList());
  } else {
    for (const QString& part : reader.text({"dns"}).value_or(QStringLiteral("8.8.8.8")).split(QLatin1Char(','))) {
      servers.append(part.trimmed());
    }
  }
  if (servers.isEmpty()) servers.append(QStringLiteral("8.8.8.8"));
  exit.dns = TunnelValues::dnsServers(servers).join(QLatin1Char(','));
  exit.gateway = TunnelValues::address(reader.text({"gateway"}).value_or(QStringLiteral("10.8.0.1")), "gateway", false);
  exit.mtu = TunnelValues::mtu(reader.wholeNumber({"mtu"}).value_or(1420));
  return exit;
}

}  // namespace brelmx
