#pragma once

#include <QCoroTask>
#include <QString>

#include "data/api/rest/rest_api_client.h"

namespace brelmx {

// The backend's four scanner calls over the REST client, with its authentication. Nothing is
// caught: a call fails as the REST client does, or with a JsonTypeError when the answer is not
// of the kind the call takes.
class ScannerApi {
 public:
  using Json = RestApiClient::Json;

  explicit ScannerApi(RestApiClient& client) : m_client(client) {}

  // The first page of 20; an object.
  QCoro::Task<Json> getScanHistory();
  // `scanId` goes into the path as one percent-encoded segment; an empty one is refused unsent.
  QCoro::Task<Json> getScanDevices(QString scanId);
  // `body` as ScanSyncBody builds it; an object.
  QCoro::Task<Json> syncScanResults(Json body);
  // `deviceId` as one percent-encoded segment, refused unsent when empty; an object.
  QCoro::Task<Json> updateDevice(QString customName, QString deviceId);

 private:
  RestApiClient& m_client;
};

}  // namespace brelmx
