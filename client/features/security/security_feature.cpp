/*
 * Connects the security area to the application's start-up and gives QML its screen controllers.
 * joinStartup() registers one step that creates the service client and another that builds the
 * shell's SecurityState from it. The factories later fetch that state from the shell and hand each
 * controller the provider or models it works on. The steps depend on each other in that order:
 * with no client there is no state, and with no state each factory returns null.
 */
#include "features/security/security_feature.h"

#include <memory>

#include "core/di/feature_parts.h"
#include "core/di/service_locator.h"
#include "core/security/secret_store.h"
#include "core/utils/clock.h"
#include "features/security/brelmguard_client.h"
#include "features/security/screens/app_scanner_controller.h"
#include "features/security/screens/model_settings_controller.h"
#include "features/security/screens/pegasus_check_controller.h"
#include "features/security/screens/scam_guard_chat_controller.h"
#include "features/security/screens/security_dashboard_controller.h"
#include "features/security/screens/spyware_scan_controller.h"
#include "features/security/screens/threat_feed_controller.h"
#include "features/security/security_settings.h"
#include "features/security/security_state.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/providers/auth_provider.h"
#include "presentation/providers/sign_out_watch.h"

namespace brelmx {

namespace {

// Finds the part by the same name that joinStartup() registers it under. The cast gives null when
// the part is absent or of another type, and the callers test for that.
SecurityState* stateOf(AppShell& shell) {
  return qobject_cast<SecurityState*>(shell.featurePart(QString::fromLatin1(SecurityFeature::kName)));
}

}  // namespace

SecurityDashboardController* SecurityFeature::createDashboardController(AppShell* shell, QObject* screen) {
  SecurityState* state = stateOf(*shell);
  if (!state) return nullptr;
  AppNavigator* navigator = shell->navigator();
  return new SecurityDashboardController(
      state->providers(), shell->security(), Clock::current(),
      [navigator](const QString& route) {
        try {
          navigator->pushNamed(route);
          return true;
        } catch (const RouteError&) {
          return false;
        }
      },
      screen);
}

ThreatFeedController* SecurityFeature::createThreatFeedController(AppShell* shell, QObject* screen) {
  SecurityState* state = stateOf(*shell);
  // The screen becomes the QObject parent, so the controller is deleted with it, and the QML
  // engine does not garbage-collect a returned object that has a parent. The provider belongs to
  // the state and keeps its rows when the screen closes.
  return state ? new ThreatFeedController(state->providers().threatIntel(), Clock::current(), screen) : nullptr;
}

PegasusCheckController* SecurityFeature::createPegasusCheckController(AppShell* shell, QObject* screen) {
  SecurityState* state = stateOf(*shell);
  return state ? new PegasusCheckController(state->providers().appSecurity(), Clock::current(), screen) : nullptr;
}

AppScannerController* SecurityFeature::createAppScannerController(AppShell* shell, QObject* screen) {
  SecurityState* state = stateOf(*shell);
  return state ? new AppScannerController(state->providers().appSecurity(), Clock::current(), screen) : nullptr;
}

SpywareScanController* SecurityFeature::createSpywareScanController(AppShell* shell, QObject* screen) {
  SecurityState* state = stateOf(*shell);
  return state ? new SpywareScanController(state->providers().appSecurity(), Clock::current(), screen) : nullptr;
}

ScamGuardChatController* SecurityFeature::createScamGuardChatController(AppShell* shell, QObject* screen) {
  SecurityState* state = stateOf(*shell);
  return state ? new ScamGuardChatController(state->providers().scamGuard(), Clock::current(), {}, screen) : nullptr;
}

ModelSettingsController* SecurityFeature::createModelSettingsController(AppShell* shell, QObject* screen) {
  SecurityState* state = stateOf(*shell);
  return state ? new ModelSettingsController(state->models(), screen) : nullptr;
}

void SecurityFeature::joinStartup() {
  FeatureParts::join(
      {QString::fromLatin1(kName),
       [](RestApiClient&) {
         // The client needs the secret store. Without one nothing is registered, and the shell
         // step below then yields no state.
         if (!serviceLocator.isRegistered<SecretStore>()) return;
         BrelmGuardClient& client = serviceLocator.registerSingleton(std::make_unique<BrelmGuardClient>(
             serviceLocator.get<SecretStore>(), SecuritySettings::brelmGuardOrigin()));
         // The instance pointer refers to the object registered just above, so both ways of
         // reaching the client lead to the same one.
         BrelmGuardClient::setInstance(&client);
       },
       [](AppShell& shell) -> std::unique_ptr<QObject> {
         // Checks for the client again because the step above may have returned early.
         if (!serviceLocator.isRegistered<BrelmGuardClient>()) return nullptr;
         auto state = std::make_unique<SecurityState>(serviceLocator.get<BrelmGuardClient>(), ModelManager::defaultModelDir(),
                                                      SecuritySettings::modelServerOrigin() + QStringLiteral("/v1/ml/models"));
         // The threat feed and the device's app scan are no account's; what the user pasted is.
         if (AuthProvider* auth = shell.auth()) {
           // The captured pointer leads into a provider held by the state. It stays valid when the
           // state is returned, since moving a unique_ptr does not move the object, but the
           // callback must not run after the state is destroyed.
           watchSignOut(*auth, state.get(), [scamGuard = &state->providers().scamGuard()] { scamGuard->resetForSignOut(); });
         }
         return state;
       }});
}

}  // namespace brelmx
