#pragma once

#include <QCoroTask>
#include <QString>
#include <nlohmann/json.hpp>

namespace brelmx {

class RestApiClient;

// The backend's server endpoints. Failures are the REST client's; nothing is caught here.
class ServersApi {
 public:
  using Json = nlohmann::ordered_json;

  explicit ServersApi(RestApiClient& client) : m_client(client) {}

  // GET "/servers": the "servers" list of the payload ("data" when present), empty when absent.
  QCoro::Task<Json> getServers();
  // GET "/vpn/servers/recommended": the "data" object when present, else the whole answer.
  QCoro::Task<Json> getRecommendedServer();
  // POST "/vpn/wireguard/sync"; "allocated_ip" and "server_public_key" are always empty. The
  // private key never leaves the machine, so only the public key is sent.
  QCoro::Task<Json> syncWireGuardConfig(QString publicKey, QString serverId);

 private:
  RestApiClient& m_client;
};

}  // namespace brelmx
