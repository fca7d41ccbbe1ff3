#pragma once

#include "data/api/rest/rest_api_client.h"
#include "data/models/device_facts.h"

namespace brelmx {

// The backend's QR sign-in calls. Only the confirmation carries the bearer token; each yields
// the decoded answer and fails as the REST client does.
class QrLoginApi {
 public:
  using Json = RestApiClient::Json;

  explicit QrLoginApi(RestApiClient& client) : m_client(client) {}

  QCoro::Task<Json> generateQrCode();
  // The identifier goes into the path as one percent-encoded segment; throws
  // std::invalid_argument for one that cannot be a segment.
  QCoro::Task<Json> checkQrLoginStatus(QString sessionId);
  QCoro::Task<Json> confirmQrLogin(QString qrCode);
  // Sends `device_id`, `platform` and `fcm_token` only when they are not empty.
  QCoro::Task<Json> validateDirectQr(QString sessionId, DeviceFacts device);

 private:
  RestApiClient& m_client;
};

}  // namespace brelmx
