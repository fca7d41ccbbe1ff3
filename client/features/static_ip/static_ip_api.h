#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "data/api/rest/rest_api_client.h"

namespace brelmx {

// The backend's static-IP endpoints over the REST client. Bodies go in lower snake case;
// answers come back as they arrived (the repository converts their keys). Nothing is caught.
class StaticIpApi {
 public:
  using Json = RestApiClient::Json;

  explicit StaticIpApi(RestApiClient& client) : m_client(client) {}

  QCoro::Task<Json> getDashboard();
  QCoro::Task<Json> allocateStaticIp(QString region);
  QCoro::Task<bool> releaseStaticIp(qint64 allocationId);
  // "description" only when one is given (an empty one is sent as it is).
  QCoro::Task<Json> createPortForward(qint64 allocationId, std::optional<QString> description, int externalPort,
                                      int internalPort, QString protocolWire);
  QCoro::Task<Json> togglePortForward(qint64 allocationId, bool enabled, qint64 ruleId);
  QCoro::Task<bool> deletePortForward(qint64 allocationId, qint64 ruleId);

  // The body of a port-forward creation, keys in the order they are sent.
  static Json portForwardBody(std::optional<QString> description, int externalPort, int internalPort,
                              const QString& protocolWire);

 private:
  RestApiClient& m_client;
};

}  // namespace brelmx
