/*
 * Loads and updates the account's settings through the API and tells listeners with `changed`; a
 * std::exception is caught and printed, and a failed load falls back to the defaults.
 */
#include "presentation/providers/user_settings_provider.h"

#include "core/utils/console.h"

namespace brelmx {

void UserSettingsProvider::resetForSignOut() {
  // Ends the watch that a running loadSettings holds, so its late answer cannot bring the old
  // account's settings back.
  m_lifetime.renew();
  m_settings.reset();
  emit changed();
}

QCoro::Task<void> UserSettingsProvider::loadSettings() {
  const Lifetime::Watch account = m_lifetime.watch();
  emit changed();
  try {
    UserSettings loaded = co_await m_api.getSettings();
    // The account may have signed out during the wait; then neither its settings nor the defaults
    // may be stored.
    if (!account.alive()) co_return;
    m_settings = std::move(loaded);
    printConsoleLine(QStringLiteral("⚙️ User settings loaded"));
  } catch (const std::exception& e) {
    printConsoleLine(QStringLiteral("⚙️ Failed to load user settings: %1").arg(QString::fromUtf8(e.what())));
    if (!account.alive()) co_return;
    m_settings = UserSettings::defaultSettings();
  }
  emit changed();
}

QCoro::Task<bool> UserSettingsProvider::updateSettings(UserSettingsUpdate update) {
  emit changed();
  try {
    // The answer goes to a local first: when the call throws, m_settings has not been touched.
    UserSettings answer = co_await m_api.updateSettings(update);
    m_settings = std::move(answer);
    printConsoleLine(QStringLiteral("⚙️ User settings updated"));
    emit changed();
    co_return true;
  } catch (const std::exception& e) {
    printConsoleLine(QStringLiteral("⚙️ Failed to update user settings: %1").arg(QString::fromUtf8(e.what())));
  }
  emit changed();
  co_return false;
}

QCoro::Task<bool> UserSettingsProvider::setAutoClaimType(AutoClaimType type) {
  const UserSettingsUpdate update{type};
  const bool taken = co_await updateSettings(update);
  co_return taken;
}

}  // namespace brelmx
