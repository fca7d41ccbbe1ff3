/*
 * Builds the ads runtime at once but leaves the balance targets until the first home page.
 * homeStarted then hands them to the manager with the VPN pause, before statistics and preload are
 * asked for. The other calls pass straight through to the manager or the analytics.
 */
#include "features/ads/ads_root_part.h"

#include "features/ads/ad_balance_targets.h"
#include "features/ads/ad_vpn_pause.h"

namespace brelmx {

AdsRootPart::AdsRootPart(AdsRuntime::Platform platform, std::function<std::unique_ptr<AdBalanceTargets>()> balances,
                         std::unique_ptr<AdVpnPause> vpn, AdsRuntime::Networks networks, QObject* parent)
    : QObject(parent), m_runtime(std::move(platform), std::move(networks)), m_makeBalances(std::move(balances)), m_vpn(std::move(vpn)) {}

// Members go in reverse order, so m_balances and m_vpn die before m_runtime, while its manager
// still lives.
AdsRootPart::~AdsRootPart() {
  // The manager must not reach what goes with this part.
  m_runtime.manager().forgetProviders(m_vpn.get(), m_balances.get());
}

void AdsRootPart::homeStarted() {
  if (m_makeBalances) {
    m_balances = m_makeBalances();
    // A later home page keeps the same targets.
    m_makeBalances = nullptr;
  }
  AdProviderManager& ads = m_runtime.manager();
  ads.setProviders(m_vpn.get(), m_balances.get());
  ads.loadStats();
  ads.preloadAd();
}

void AdsRootPart::forceRefreshAdState() { m_runtime.manager().forceRefreshAdState(); }

void AdsRootPart::setManagerBackgroundMode(bool background) { m_runtime.manager().setBackgroundMode(background); }

void AdsRootPart::setAnalyticsBackgroundMode(bool background) { m_runtime.analytics().setBackgroundMode(background); }

}  // namespace brelmx
