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

ReferralProvider* ReferralFeature::provider(AppShell& shell) {
  return qobject_cast<ReferralProvider*>(shell.featurePart(QString::fromLatin1(kName)));
}

void ReferralFeature::loadAll(AppShell* shell) {
  // The wallet tab may ask before its shell is set.
  if (!shell) return;
  if (ReferralProvider* referral = provider(*shell)) referral->loadAll();
}

ReferralScreenController* ReferralFeature::createController(AppShell* shell, QObject* screen) {
  ReferralProvider* referral = provider(*shell);
  if (!referral) return nullptr;
  AppNavigator* navigator = shell->navigator();
  return new ReferralScreenController(
      *referral,
      ReferralScreenController::Actions{[navigator] { return navigator->routes().size() > 1; },
                                        [navigator] { navigator->pop(); },
                                        [shell] { shell->navigation()->switchToTab(0); }},
      screen);
}

void ReferralFeature::joinStartup() { FeatureParts::join({QString::fromLatin1(kName), {}, makeProvider}); }

}  // namespace brelmx
