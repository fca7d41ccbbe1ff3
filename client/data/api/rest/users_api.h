#pragma once

#include "data/api/rest/rest_api_client.h"

namespace brelmx {

// The backend's "/users" endpoints.
class UsersApi {
 public:
  explicit UsersApi(RestApiClient& client) : m_client(client) {}

  // GET "/users/me": the signed-in account.
  QCoro::Task<RestApiClient::Json> getProfile();

 private:
  RestApiClient& m_client;
};

}  // namespace brelmx
