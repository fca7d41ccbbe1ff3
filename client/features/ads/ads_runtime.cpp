/*
 * Assembles the services under the rewarded-ads manager and starts it. The API client, smart
 * service and analytics are built first, then lent to the manager as raw pointers, while the
 * network adapters are moved into its parts. Teardown runs the other way, with the manager
 * disposed before anything it points to.
 */
#include "features/ads/ads_runtime.h"

#include "features/ads/absent_ad_network.h"
#include "features/ads/pending_verification_file.h"

namespace brelmx {

AdsRuntime::Networks AdsRuntime::desktopNetworks() {
  Networks networks;
  networks.push_back(std::make_unique<AbsentAdNetwork>(AdNetwork::unity, QStringLiteral("Unity Ads has no SDK for this desktop")));
  networks.push_back(std::make_unique<AbsentAdNetwork>(AdNetwork::levelplay, QStringLiteral("LevelPlay mediation is disabled")));
  return networks;
}

AdsRuntime::AdsRuntime(Platform platform, Networks networks)
    : m_api(platform.client),
      m_smart(std::make_unique<AdSmartService>(m_api, platform.connectivity, platform.preferences,
                                               PendingVerificationFile(platform.queuePath), platform.clock)),
      m_analytics(std::make_unique<AdAnalyticsService>(platform.preferences, platform.clock)) {
  AdProviderManager::Parts parts;
  parts.api = &m_api;
  parts.smartService = m_smart.get();
  parts.analytics = m_analytics.get();
  // Platform holds references, so this is the address of the caller's clock, which must outlive
  // the runtime.
  parts.clock = &platform.clock;
  parts.adapters = std::move(networks);
  parts.localeName = platform.localeName;
  parts.consent = platform.consent;
  m_manager = std::make_unique<AdProviderManager>(std::move(parts));
  m_manager->initialize();
}

AdsRuntime::~AdsRuntime() {
  m_manager->dispose();
  m_manager.reset();
}

}  // namespace brelmx
