#pragma once

#include <QCoroTask>
#include <QObject>
#include <optional>

#include "core/utils/lifetime.h"
#include "data/api/rest/user_settings_api.h"

namespace brelmx {

// The account's backend settings for the settings hub: absent until the first load, then
// always present (loaded, or the defaults after a failed load). Sign-out drops them: they are
// that account's.
class UserSettingsProvider : public QObject {
  Q_OBJECT

 public:
  explicit UserSettingsProvider(RestApiClient& client, QObject* parent = nullptr) : QObject(parent), m_api(client) {}

  const std::optional<UserSettings>& settings() const { return m_settings; }

  // Never fails.
  QCoro::Task<void> loadSettings();
  // True when the backend took the change; a failure keeps the settings as they were.
  QCoro::Task<bool> updateSettings(UserSettingsUpdate update);
  QCoro::Task<bool> setAutoClaimType(AutoClaimType type);
  // Back to absent; a load still on its way is dropped.
  void resetForSignOut();

 signals:
  void changed();

 private:
  UserSettingsApi m_api;
  std::optional<UserSettings> m_settings;
  Lifetime m_lifetime;
};

}  // namespace brelmx
