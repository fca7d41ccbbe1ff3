/*
 * Builds the controllers behind the settings screens from the shell's parts and the registered
 * providers, and keeps what has to outlive a single screen. The kill-switch pair and the
 * split-tunnelling provider are made on first request and then reused, so screens opened later
 * meet the same state. The legal texts and licences go out as plain variants with nothing kept
 * here.
 */
#include "features/settings/settings_feature.h"

#include "app_localizations.h"
#include "core/di/service_locator.h"
#include "core/services/debug_log_service.h"
#include "core/utils/clock.h"
#include "features/settings/legal/legal_document.h"
#include "features/settings/legal/third_party_licenses.h"
#include "features/settings/screens/debug_log_sheet_controller.h"
#include "features/settings/screens/legal_hub_controller.h"
#include "features/settings/screens/settings_hub_controller.h"
#include "features/settings/split_tunneling_provider.h"
#include "presentation/localization/screen_language.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/providers/connection_settings_provider.h"
#include "presentation/screens/settings/connection_settings/channel_kill_switch.h"
#include "presentation/screens/settings/connection_settings/kill_switch_toggle.h"

namespace brelmx {

SettingsFeature::SettingsFeature(QObject* parent) : QObject(parent) {}

// Defined here because the unique_ptr members point to types the header only forward-declares, and
// deleting them needs the full types. Members go in reverse order, so the toggle is destroyed
// before the service switch it was given by reference.
SettingsFeature::~SettingsFeature() = default;

SettingsHubController* SettingsFeature::createHub(AppShell* shell, QObject* screen, bool embedded) {
  if (!serviceLocator.isRegistered<ConnectionSettingsProvider>()) return nullptr;
  ConnectionSettingsProvider& connection = serviceLocator.get<ConnectionSettingsProvider>();
  // Both hubs, the embedded page and the pushed route, work on this one toggle. The service switch
  // must come first, since the toggle is built on it.
  if (!m_killSwitch) {
    m_serviceKillSwitch = std::make_unique<ChannelKillSwitch>();
    m_killSwitch = std::make_unique<KillSwitchToggle>(*m_serviceKillSwitch, connection);
  }
  // The shell and the four parts dereferenced here must not be null; auth and user settings stay
  // pointers and may be. The screen becomes the parent, so the controller goes away with it.
  auto* controller = new SettingsHubController(
      SettingsHubController::Parts{connection, *m_killSwitch, *shell->theme(), *shell->language(), *shell->navigation(),
                                   *shell->navigator(), shell->auth(), shell->userSettings()},
      embedded, screen);
  return controller;
}

DebugLogSheetController* SettingsFeature::createDebugLogSheet(QObject* sheet) {
  return new DebugLogSheetController(DebugLogService::instance(), DebugLogSheetController::channelHost(),
                                     Clock::current(), sheet);
}

DebugLogSheetController* SettingsFeature::createSupportDebugLogSheet(QObject* sheet) {
  return new DebugLogSheetController(DebugLogService::instance(), DebugLogSheetController::channelHost(),
                                     Clock::current(), sheet, DebugLogSheetController::Layout::Support);
}

LegalHubController* SettingsFeature::createLegalHub(AppShell* shell, QObject* screen) {
  return new LegalHubController(*shell->navigator(), LegalHubController::systemHost(), screen);
}

QObject* SettingsFeature::splitTunneling() {
  if (!m_splitTunneling) m_splitTunneling = new SplitTunnelingProvider(nullptr, this);
  return m_splitTunneling;
}

QVariantMap SettingsFeature::legalDocument(const QString& name, const QString& language) const {
  // A local language object, so a document can be fetched in any language without touching what
  // the screens show.
  ScreenLanguage texts;
  texts.set(language);
  return LegalDocument::named(name, texts.texts()).toVariant();
}

QVariantList SettingsFeature::licenseCategories() const { return ThirdPartyLicenses::toVariant(); }

}  // namespace brelmx
