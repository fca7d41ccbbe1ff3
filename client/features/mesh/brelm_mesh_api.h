#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrlQuery>
#include <optional>

#include "data/api/rest/rest_api_client.h"

namespace brelmx {

// The backend's mesh endpoints under "/brelmmesh/". Every answer is taken out of a "data"
// envelope when that holds an object; nothing is caught, so a call fails as the REST client
// does, or with a JsonTypeError for an answer that is no object.
class BrelmMeshApi {
 public:
  using Json = RestApiClient::Json;

  explicit BrelmMeshApi(RestApiClient& client) : m_client(client) {}

  QCoro::Task<Json> getUserNodes();
  QCoro::Task<Json> getGlobalStats();
  QCoro::Task<Json> getNetworks();
  QCoro::Task<Json> getUserSummary();
  // The body keys in this order: name, description (only when given), type, max_peers 10.
  QCoro::Task<Json> createNetwork(QString name, std::optional<QString> description, QString typeWire);
  // `nodeId` as a path segment; the body holds only is_mining_enabled.
  QCoro::Task<Json> updateNode(qint64 nodeId, bool isMiningEnabled);
  // limit 10, offset 0.
  QCoro::Task<Json> getScanHistory();
  QCoro::Task<Json> startNetworkScan(QString scanTypeWire);
  // limit 20, offset 0.
  QCoro::Task<Json> getEarnings();
  // period "month".
  QCoro::Task<Json> getEarningsSummary();
  // {"device_id"}, plus "model" whenever a model is given, an empty one too.
  QCoro::Task<Json> claimDevice(QString deviceId, std::optional<QString> model);
  // The identifier goes into the path as one percent-encoded segment; an empty one is
  // refused unsent.
  QCoro::Task<Json> getDevicePairingStatus(QString deviceId);

  // The "data" object when the answer holds one there, else the answer itself.
  static const Json& unwrapData(const Json& answer);

 private:
  QCoro::Task<Json> getUnwrapped(QString path, QUrlQuery query = {});

  RestApiClient& m_client;
};

}  // namespace brelmx
