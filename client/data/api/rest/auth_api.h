#pragma once

#include "data/api/rest/rest_api_client.h"

namespace brelmx {

// The backend's "/auth" endpoints.
class AuthApi {
 public:
  explicit AuthApi(RestApiClient& client) : m_client(client) {}

  // POST "/auth/refresh" without the bearer token; the token answer as it came.
  QCoro::Task<RestApiClient::Json> refreshToken(QString refreshToken);

 private:
  RestApiClient& m_client;
};

}  // namespace brelmx
