#include "data/api/rest/servers_api.h"

#include "core/utils/json_reader.h"
#include "data/api/rest/rest_api_client.h"

namespace brelmx {

QCoro::Task<ServersApi::Json> ServersApi::getServers() {
  const Json answer = co_await m_client.get(QStringLiteral("/servers"));
  if (!answer.is_object()) throw JsonTypeError("type error: the server list answer is not a JSON object");
  const Json& payload = answer.contains("data") && !answer["data"].is_null() ? answer["data"] : answer;
  if (!payload.is_object()) throw JsonTypeError("type error: \"data\" of the server list is not a JSON object");
  const auto it = payload.find("servers");
  if (it == payload.end() || it->is_null()) co_return Json::array();
  if (!it->is_array()) throw JsonTypeError("type error: \"servers\" is not a list");
  co_return *it;
}

QCoro::Task<ServersApi::Json> ServersApi::getRecommendedServer() {
  const Json answer = co_await m_client.get(QStringLiteral("/vpn/servers/recommended"));
  if (answer.is_object() && answer.contains("data") && answer["data"].is_object()) co_return answer["data"];
  co_return answer;
}

QCoro::Task<ServersApi::Json> ServersApi::syncWireGuardConfig(QString publicKey, QString serverId) {
  Json body = {{"server_id", serverId.toStdString()},
               {"public_key", publicKey.toStdString()},
               {"allocated_ip", ""},
               {"server_public_key", ""}};
  co_return co_await m_client.post(QStringLiteral("/vpn/wireguard/sync"), std::move(body));
}

}  // namespace brelmx
