#include "data/api/rest/user_settings_api.h"

#include "data/api/rest/users_api.h"

namespace brelmx {

namespace {
const QString kUserSettingsPath = QStringLiteral("/user/settings");
}

QCoro::Task<UserSettings> UserSettingsApi::getSettings() {
  const RestApiClient::Json answer = co_await m_client.get(kUserSettingsPath);
  co_return UserSettings::fromJson(UsersApi::unwrapObject(answer));
}

QCoro::Task<UserSettings> UserSettingsApi::updateSettings(UserSettingsUpdate update) {
  const RestApiClient::Json answer = co_await m_client.put(kUserSettingsPath, update.toJson());
  co_return UserSettings::fromJson(UsersApi::unwrapObject(answer));
}

}  // namespace brelmx
