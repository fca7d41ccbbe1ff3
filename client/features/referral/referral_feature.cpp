#include "features/referral/referral_feature.h"

#include "core/platform/desktop_share.h"
#include "core/utils/clock.h"
#include "data/api/rest/rest_api_client.h"
#include "features/referral/referral_provider.h"
#include "features/referral/screens/referral_screen_controller.h"
#include "features/wallet/crypto/eth_address.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/providers/navigation_provider.h"

namespace brelmx {

ReferralFeature::ReferralFeature(QObject* parent) : QObject(parent) {}

ReferralFeature::~ReferralFeature() = default;

bool ReferralFeature::isWalletAddress(const QString& address) {
  return wallet::EthAddress::parse(address.toStdString()).has_value();
}

void ReferralFeature::loadAll() { provider().loadAll(); }

ReferralProvider& ReferralFeature::provider() {
  if (!m_provider) {
    ReferralProvider::Platform platform{copyTextToClipboard, shareThroughDesktop};
    m_provider = std::make_unique<ReferralProvider>(RestApiClient::instance(), Clock::current(),
                                                    QString::fromLatin1(BRELMX_REFERRAL_LINK_BASE), std::move(platform));
    m_provider->setAddressRule(isWalletAddress);
  }
  return *m_provider;
}

QObject* ReferralFeature::createController(QObject* shell, QObject* screen) {
  auto* app = qobject_cast<AppShell*>(shell);
  if (!app) return nullptr;
  AppNavigator* navigator = app->navigator();
  return new ReferralScreenController(
      provider(),
      ReferralScreenController::Actions{[navigator] { return navigator->routes().size() > 1; },
                                        [navigator] { navigator->pop(); },
                                        [app] { app->navigation()->switchToTab(0); }},
      screen);
}

}  // namespace brelmx
