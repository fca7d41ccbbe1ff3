#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "features/ads/ads_runtime.h"

namespace brelmx {

class AdBalanceTargets;
class AdVpnPause;
class AppShell;

// The root view's rewarded ads: the one manager with the services it stands on, and what the
// home page and the main shell ask of it by name (the core names no feature).
class AdsRootPart : public QObject {
  Q_OBJECT

 public:
  // The wallet and credit state the home page hands over, made by the feature that owns them.
  using BalancesFactory = std::function<std::unique_ptr<AdBalanceTargets>(AppShell& shell)>;

  // `balances` is asked once, at the first home page; it may give none. `vpn` may be none.
  AdsRootPart(AdsRuntime::Platform platform, std::function<std::unique_ptr<AdBalanceTargets>()> balances,
              std::unique_ptr<AdVpnPause> vpn, AdsRuntime::Networks networks = AdsRuntime::desktopNetworks(),
              QObject* parent = nullptr);
  ~AdsRootPart() override;

  AdProviderManager& manager() { return m_runtime.manager(); }
  AdAnalyticsService& analytics() { return m_runtime.analytics(); }

  // After the home page's first frame: the connection, wallet and credit state to the manager,
  // then its statistics and a preload, none awaited.
  Q_INVOKABLE void homeStarted();
  // The app is back in front: an error state cleared, statistics again, a preload when none.
  Q_INVOKABLE void forceRefreshAdState();
  Q_INVOKABLE void setManagerBackgroundMode(bool background);
  Q_INVOKABLE void setAnalyticsBackgroundMode(bool background);

 private:
  AdsRuntime m_runtime;
  std::function<std::unique_ptr<AdBalanceTargets>()> m_makeBalances;
  std::unique_ptr<AdVpnPause> m_vpn;
  std::unique_ptr<AdBalanceTargets> m_balances;
};

}  // namespace brelmx
