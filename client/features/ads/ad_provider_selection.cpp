/*
 * Decides which ad network to try from three inputs kept side by side: the region, the map of
 * start marks and the backend's last provider answer. The setters only store these, and every
 * choice is worked out anew on each call, so a changed mark or answer counts from the next call
 * on. Orders and picks built from the backend's answer pass through isUsable, while the region's
 * fixed order does not, so whoever walks it has to check each network.
 */
#include "features/ads/ad_provider_selection.h"

#include <algorithm>

namespace brelmx {

namespace {

// Takes the list by value because it sorts a copy and the stored answer must keep its order. Equal
// ranks stay in the order the backend sent them.
std::vector<AvailableAdProvider> byEcpmRank(std::vector<AvailableAdProvider> providers) {
  std::stable_sort(providers.begin(), providers.end(), [](const auto& l, const auto& r) { return l.ecpmRank < r.ecpmRank; });
  return providers;
}

}  // namespace

void AdProviderSelection::setRegion(AdRegion region, std::optional<QString> countryCode) {
  m_region = region;
  m_countryCode = std::move(countryCode);
}

bool AdProviderSelection::isUsable(AdNetwork network) const {
  const auto it = m_networkAvailable.find(network);
  return it == m_networkAvailable.end() || it->second;
}

bool AdProviderSelection::startedAny() const {
  return std::any_of(m_networkAvailable.begin(), m_networkAvailable.end(), [](const auto& e) { return e.second; });
}

// Stricter than isUsable: a network never marked is usable but not started.
bool AdProviderSelection::started(AdNetwork network) const {
  const auto it = m_networkAvailable.find(network);
  return it != m_networkAvailable.end() && it->second;
}

QStringList AdProviderSelection::configuredProviders() const {
  QStringList names;
  for (const AdNetwork n : kAllAdNetworks) {
    if (!isUsable(n)) continue;
    if (n == AdNetwork::adivery && m_region != AdRegion::iran) continue;
    if (n == AdNetwork::yandex && m_region != AdRegion::russia) continue;
    names.push_back(adNetworkApiName(n));
  }
  return names;
}

// Unity closes each list, so the result is never empty.
std::vector<AdNetwork> AdProviderSelection::localOrder() const {
  switch (m_region) {
    case AdRegion::russia: return {AdNetwork::yandex, AdNetwork::unity};
    case AdRegion::iran: return {AdNetwork::adivery, AdNetwork::unity};
    case AdRegion::global:
    case AdRegion::china: break;
  }
  return {AdNetwork::unity};
}

std::vector<AdNetwork> AdProviderSelection::batchAwareOrder() const {
  if (!m_availableProviders) return localOrder();
  const AvailableProvidersResponse& a = *m_availableProviders;
  std::vector<AdNetwork> order;
  const auto add = [&](std::optional<AdNetwork> n) {
    // Drops names that match no known network, networks marked as not started, and repeats. With
    // unity as the current provider and adivery ranked 1, unity 2, the order is unity, adivery.
    if (n && isUsable(*n) && std::find(order.begin(), order.end(), *n) == order.end()) order.push_back(*n);
  };
  if (!a.shouldSwitch && a.currentProvider) add(adNetworkFromApiName(*a.currentProvider));
  if (a.shouldSwitch && a.switchToProvider) add(adNetworkFromApiName(*a.switchToProvider));
  for (const AvailableAdProvider& p : byEcpmRank(a.providers)) {
    if (p.available && p.remainingToday > 0) add(adNetworkFromApiName(p.provider));
  }
  return order.empty() ? localOrder() : order;
}

std::optional<AdNetwork> AdProviderSelection::bestProvider() const {
  if (!m_availableProviders) return std::nullopt;
  const AvailableProvidersResponse& a = *m_availableProviders;
  std::optional<AdNetwork> candidate;
  const auto usable = [this](const std::optional<QString>& name) -> std::optional<AdNetwork> {
    if (!name) return std::nullopt;
    const auto n = adNetworkFromApiName(*name);
    return n && isUsable(*n) ? n : std::nullopt;
  };
  if (!a.shouldSwitch) candidate = usable(a.currentProvider);
  if (!candidate && a.shouldSwitch) candidate = usable(a.switchToProvider);
  if (!candidate) {
    for (const AvailableAdProvider& p : byEcpmRank(a.providers)) {
      if (!p.available || p.remainingToday <= 0) continue;
      // Assigns and tests in one step, so an unusable name leaves candidate empty and the search
      // goes on.
      if ((candidate = usable(p.provider))) break;
    }
  }
  return candidate;
}

std::optional<AdNetwork> AdProviderSelection::watchStart(const std::vector<AdNetwork>& order,
                                                         const std::function<bool(AdNetwork)>& hasAdLoaded) const {
  for (const AdNetwork n : order) {
    if (hasAdLoaded(n)) return n;
  }
  // A true answer also guarantees that m_availableProviders holds a value, which the next line
  // dereferences.
  if (backendCanWatchAny()) {
    const auto& list = m_availableProviders->providers;
    for (const AdNetwork n : order) {
      if (!isUsable(n)) continue;
      if (std::any_of(list.begin(), list.end(), [&](const AvailableAdProvider& p) {
            return p.provider == adNetworkApiName(n) && p.available;
          })) {
        return n;
      }
    }
  }
  for (const AdNetwork n : order) {
    if (started(n)) return n;
  }
  return std::nullopt;
}

}  // namespace brelmx
