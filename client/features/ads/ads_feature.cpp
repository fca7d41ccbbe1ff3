#include "features/ads/ads_feature.h"

#include <QLocale>
#include <QQmlEngine>

#include "core/di/service_locator.h"
#include "core/services/network_analyzer.h"
#include "core/services/preferences_store.h"
#include "core/utils/clock.h"
#include "data/api/rest/rest_api_client.h"
#include "data/services/privacy_consent_service.h"
#include "features/ads/ads_runtime.h"
#include "features/ads/pending_verification_file.h"
#include "features/ads/screens/achievements_controller.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/providers/navigation_provider.h"

namespace brelmx {

AdsFeature::AdsFeature(QObject* parent) : QObject(parent) {}

AdsFeature::~AdsFeature() = default;

QObject* AdsFeature::createAchievementsController(QObject* shell, QObject* screen) {
  auto* app = qobject_cast<AppShell*>(shell);
  if (!app) return nullptr;
  NavigationProvider* navigation = app->navigation();
  AppNavigator* navigator = app->navigator();
  return new AchievementsController(
      AchievementsController::Actions{[navigation] { navigation->goToRewards(); }, [navigator] { return navigator->pop(); }},
      screen);
}

QObject* AdsFeature::manager() {
  if (!m_runtime) {
    if (!serviceLocator.isRegistered<NetworkAnalyzer>() || !PreferencesStore::hasInstance()) return nullptr;
    m_runtime = std::make_unique<AdsRuntime>(AdsRuntime::Platform{
        RestApiClient::instance(), serviceLocator.get<NetworkAnalyzer>().connectivity(), PreferencesStore::instance(),
        Clock::current(), &PrivacyConsentService::instance(), QLocale::system().name(),
        PendingVerificationFile::defaultPath()});
  }
  // The root view owns it, not the engine that asked.
  QQmlEngine::setObjectOwnership(&m_runtime->manager(), QQmlEngine::CppOwnership);
  return &m_runtime->manager();
}

}  // namespace brelmx
