/*
 * Connects the ads code to the app shell. joinStartup registers makePart under the feature's name;
 * makePart gathers the services, builds the AdsRootPart that holds the ad manager, and ties its
 * reset to sign-out. Screens then reach that manager through the shell by the same name. The two
 * factories can be replaced from outside, but makePart reads them once, so they must be set before
 * the part is built.
 */
#include "features/ads/ads_feature.h"

#include <QLocale>
#include <QQmlEngine>

#include "core/di/feature_parts.h"
#include "core/di/service_locator.h"
#include "core/services/network_analyzer.h"
#include "core/services/preferences_store.h"
#include "core/utils/clock.h"
#include "data/api/rest/rest_api_client.h"
#include "data/services/privacy_consent_service.h"
#include "features/ads/ad_balance_targets.h"
#include "features/ads/connection_ad_pause.h"
#include "features/ads/pending_verification_file.h"
#include "features/ads/screens/achievements_controller.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/providers/auth_provider.h"
#include "presentation/providers/navigation_provider.h"
#include "presentation/providers/sign_out_watch.h"

namespace brelmx {

namespace {

AdsRootPart::BalancesFactory& homeBalances() {
  // A static inside the function is created at first use, so a setter may run at any point of
  // start-up without depending on initialisation order.
  static AdsRootPart::BalancesFactory factory;
  return factory;
}

AdsFeature::NetworksFactory& adNetworks() {
  static AdsFeature::NetworksFactory factory;
  return factory;
}

std::unique_ptr<QObject> makePart(AppShell& shell) {
  // Without these services no part is made, and managerOf then gives null, which its callers have
  // to expect.
  if (!serviceLocator.isRegistered<RestApiClient>() || !serviceLocator.isRegistered<NetworkAnalyzer>() ||
      !PreferencesStore::hasInstance()) {
    return nullptr;
  }
  // Stays null when no ConnectionProvider is registered; ads then run without pausing a tunnel.
  std::unique_ptr<AdVpnPause> vpn;
  if (serviceLocator.isRegistered<ConnectionProvider>()) {
    vpn = std::make_unique<ConnectionAdPause>(serviceLocator.get<ConnectionProvider>());
  }
  auto part = std::make_unique<AdsRootPart>(
      AdsRuntime::Platform{serviceLocator.get<RestApiClient>(), serviceLocator.get<NetworkAnalyzer>().connectivity(),
                           PreferencesStore::instance(), Clock::current(), &PrivacyConsentService::instance(),
                           QLocale::system().name(), PendingVerificationFile::defaultPath()},
      [&shell, factory = homeBalances()]() -> std::unique_ptr<AdBalanceTargets> {
        return factory ? factory(shell) : nullptr;
      },
      std::move(vpn), adNetworks() ? adNetworks()() : AdsRuntime::desktopNetworks());
  if (AuthProvider* auth = shell.auth()) {
    watchSignOut(*auth, part.get(), [manager = &part->manager()] { manager->resetForSignOut(); });
  }
  return part;
}

}  // namespace

AdsFeature::AdsFeature(QObject* parent) : QObject(parent) {}

AdsFeature::~AdsFeature() = default;

// `shell` must not be null here, unlike in manager. The actions keep plain pointers to the
// navigation objects, which therefore have to outlive the controller.
AchievementsController* AdsFeature::createAchievementsController(AppShell* shell, QObject* screen) {
  NavigationProvider* navigation = shell->navigation();
  AppNavigator* navigator = shell->navigator();
  return new AchievementsController(AchievementsController::Actions{[navigation] { navigation->goToRewards(); },
                                                                    [navigator] { return navigator->pop(); }},
                                    screen);
}

AdProviderManager* AdsFeature::managerOf(AppShell& shell) {
  auto* part = qobject_cast<AdsRootPart*>(shell.featurePart(QString::fromLatin1(kName)));
  return part ? &part->manager() : nullptr;
}

QObject* AdsFeature::manager(AppShell* shell) {
  // The wallet tab binds it before its shell is set.
  AdProviderManager* ads = shell ? managerOf(*shell) : nullptr;
  // The root view owns it, not the engine that asked.
  if (ads) QQmlEngine::setObjectOwnership(ads, QQmlEngine::CppOwnership);
  return ads;
}

void AdsFeature::setHomeBalances(AdsRootPart::BalancesFactory factory) { homeBalances() = std::move(factory); }

void AdsFeature::setAdNetworks(NetworksFactory factory) { adNetworks() = std::move(factory); }

// Passes makePart on without calling it, so no service needs to be registered yet at this point.
void AdsFeature::joinStartup() { FeatureParts::join({QString::fromLatin1(kName), {}, makePart}); }

}  // namespace brelmx
