#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "features/ads/ad_network.h"
#include "features/ads/records/available_providers_response.h"

namespace brelmx {

// Which ad network to use: the region's own order, which SDKs started and the backend's
// ranked provider list.
class AdProviderSelection {
 public:
  AdRegion region() const { return m_region; }
  const std::optional<QString>& countryCode() const { return m_countryCode; }
  void setRegion(AdRegion region, std::optional<QString> countryCode);

  // Whether the network's SDK started; a network never marked counts as usable.
  void markStarted(AdNetwork network, bool started) { m_networkAvailable[network] = started; }
  bool isUsable(AdNetwork network) const;
  bool startedAny() const;
  bool started(AdNetwork network) const;

  const std::optional<AvailableProvidersResponse>& availableProviders() const { return m_availableProviders; }
  void setAvailableProviders(AvailableProvidersResponse providers) { m_availableProviders = std::move(providers); }
  bool backendCanWatchAny() const { return m_availableProviders && m_availableProviders->canWatchAny; }

  // The usable networks' backend names, the regional ones only in their region.
  QStringList configuredProviders() const;
  // The region's fixed order.
  std::vector<AdNetwork> localOrder() const;
  // The backend's choice first, then its available providers by eCPM rank; the region's
  // order when it gave none.
  std::vector<AdNetwork> batchAwareOrder() const;
  // The provider the backend points at, if usable: its current one, the one to switch to, or
  // the best-ranked one with ads left today.
  std::optional<AdNetwork> bestProvider() const;
  // Where a watch starts without asking the backend: the first network of `order` with an ad
  // loaded, else one the backend lists as available, else one whose SDK started.
  std::optional<AdNetwork> watchStart(const std::vector<AdNetwork>& order,
                                      const std::function<bool(AdNetwork)>& hasAdLoaded) const;

 private:
  AdRegion m_region = AdRegion::global;
  std::optional<QString> m_countryCode;
  std::map<AdNetwork, bool> m_networkAvailable;
  std::optional<AvailableProvidersResponse> m_availableProviders;
};

}  // namespace brelmx
