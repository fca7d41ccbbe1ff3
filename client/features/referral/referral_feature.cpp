#include "features/referral/referral_feature.h"

#include "core/di/feature_parts.h"
#include "core/di/service_locator.h"
#include "core/platform/desktop_share.h"
#include "core/utils/clock.h"
#include "data/api/rest/rest_api_client.h"
#include "features/referral/referral_provider.h"
#include "features/referral/screens/referral_screen_controller.h"
#include "features/wallet/crypto/eth_address.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/providers/auth_provider.h"
#include "presentation/providers/navigation_provider.h"
#include "presentation/providers/sign_out_watch.h"

namespace brelmx {

namespace {

std::unique_ptr<QObject> makeProvider(AppShell& shell) {
  if (!serviceLocator.isRegistered<RestApiClient>()) return nullptr;
  ReferralProvider::Platform platform{copyTextToClipboard, shareThroughDesktop};
  auto provider = std::make_unique<ReferralProvider>(serviceLocator.get<RestApiClient>(), Clock::current(),
                                                     QString::fromLatin1(BRELMX_REFERRAL_LINK_BASE), std::move(platform));
  provider->setAddressRule(ReferralFeature::isWalletAddress);
  if (AuthProvider* auth = shell.auth()) {
    watchSignOut(*auth, provider.get(), [referral = provider.get()] { referral->resetForSignOut(); });
  }
  return provider;
}

}  // namespace

bool ReferralFeature::isWalletAddress(const QString& address) {
  return wallet::EthAddress::parse(address.toStdString()).has_value();
}

ReferralProvider* ReferralFeature::provider(QObject* shell) {
  auto* app = qobject_cast<AppShell*>(shell);
  return app ? qobject_cast<ReferralProvider*>(app->featurePart(QString::fromLatin1(kName))) : nullptr;
}

void ReferralFeature::loadAll(QObject* shell) {
  if (ReferralProvider* referral = provider(shell)) referral->loadAll();
}

ReferralScreenController* ReferralFeature::createController(QObject* shell, QObject* screen) {
  auto* app = qobject_cast<AppShell*>(shell);
  ReferralProvider* referral = provider(shell);
  if (!app || !referral) return nullptr;
  AppNavigator* navigator = app->navigator();
  return new ReferralScreenController(
      *referral,
      ReferralScreenController::Actions{[navigator] { return navigator->routes().size() > 1; },
                                        [navigator] { navigator->pop(); },
                                        [app] { app->navigation()->switchToTab(0); }},
      screen);
}

void ReferralFeature::joinStartup() { FeatureParts::join({QString::fromLatin1(kName), {}, makeProvider}); }

}  // namespace brelmx
