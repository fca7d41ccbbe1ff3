#pragma once

#include "data/api/rest/rest_api_client.h"
#include "data/models/user_settings.h"

namespace brelmx {

// The account's settings at "/user/settings". Both calls fail as the REST client does, or
// when the answer is not a settings record.
class UserSettingsApi {
 public:
  explicit UserSettingsApi(RestApiClient& client) : m_client(client) {}

  QCoro::Task<UserSettings> getSettings();
  QCoro::Task<UserSettings> updateSettings(UserSettingsUpdate update);

 private:
  RestApiClient& m_client;
};

}  // namespace brelmx
