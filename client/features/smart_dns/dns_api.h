#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "data/api/rest/rest_api_client.h"

namespace brelmx {

// The backend's Smart DNS endpoints, one call each, over the REST client. Nothing is caught:
// a call fails as the REST client does, or with a JsonTypeError when the answer has another
// shape than the call opens.
class DnsApi {
 public:
  using Json = RestApiClient::Json;

  explicit DnsApi(RestApiClient& client) : m_client(client) {}

  QCoro::Task<Json> getConfig();
  QCoro::Task<Json> getStreamingServices();
  QCoro::Task<Json> getRegionalServices();
  QCoro::Task<Json> getRules();
  QCoro::Task<Json> setServiceRule(Json body);
  QCoro::Task<void> enableAllServices(QString serviceTypeWire);
  QCoro::Task<void> disableAllServices(QString serviceTypeWire);
  QCoro::Task<Json> getWhitelistedIps();
  QCoro::Task<Json> whitelistIp(Json body);
  // Each key only when its value is given; with neither the body is the empty object.
  QCoro::Task<Json> whitelistCurrentIp(std::optional<QString> deviceType, std::optional<QString> label);
  // `id` goes into the path as one percent-encoded segment; an empty one is refused unsent.
  QCoro::Task<Json> updateWhitelistedIp(QString id, Json body);
  // Any answer body, an empty one too, is accepted.
  QCoro::Task<void> removeWhitelistedIp(QString id);
  QCoro::Task<Json> getStats();
  QCoro::Task<Json> getRegionalServers();

 private:
  QCoro::Task<Json> getList(QString path);

  RestApiClient& m_client;
};

}  // namespace brelmx
