#pragma once

#include <memory>
#include <vector>

#include "features/ads/ad_analytics_service.h"
#include "features/ads/ad_api.h"
#include "features/ads/ad_provider_manager.h"
#include "features/ads/ad_smart_service.h"

namespace brelmx {

class ConnectivityMonitor;
class PreferencesStore;
class PrivacyConsentService;
class RestApiClient;

// The rewarded-ads manager with the services it stands on, as the root view holds it: made
// once, its start-up begun and not awaited, disposed when the root view goes. This desktop has
// no ad network SDK, so both networks it knows are absent ones.
class AdsRuntime {
 public:
  using Networks = std::vector<std::unique_ptr<AdNetworkAdapter>>;
  // The networks of this desktop: Unity and LevelPlay, both absent.
  static Networks desktopNetworks();

  struct Platform {
    RestApiClient& client;
    ConnectivityMonitor& connectivity;
    PreferencesStore& preferences;
    Clock& clock;
    PrivacyConsentService* consent = nullptr;
    QString localeName;
    QString queuePath;
  };

  explicit AdsRuntime(Platform platform, Networks networks = desktopNetworks());
  ~AdsRuntime();

  AdProviderManager& manager() { return *m_manager; }
  AdAnalyticsService& analytics() { return *m_analytics; }

 private:
  AdApi m_api;
  std::unique_ptr<AdSmartService> m_smart;
  std::unique_ptr<AdAnalyticsService> m_analytics;
  std::unique_ptr<AdProviderManager> m_manager;
};

}  // namespace brelmx
