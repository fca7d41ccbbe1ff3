/*
 * Pauses a connected VPN before an ad and resumes it later, with m_wasConnected linking the two
 * calls.
 */
#include "features/ads/ad_tunnel_pause.h"

#include "core/utils/clock.h"
#include "features/ads/ad_provider_log.h"
#include "features/ads/ad_vpn_pause.h"

namespace brelmx {

QCoro::Task<void> AdTunnelPause::pauseForAd(Lifetime::Watch alive) {
  using namespace std::chrono_literals;
  const bool pausesNow = m_vpn && m_vpn->isConnected();
  m_wasConnected = m_wasConnected || pausesNow;
  if (!pausesNow) co_return;
  co_await m_vpn->pause();
  alive.ensureAlive();
  co_await m_clock.sleep(2s);
  alive.ensureAlive();
}

QCoro::Task<void> AdTunnelPause::resumeIfPaused() {
  if (!m_wasConnected || !m_vpn) co_return;
  // Lowered before the wait, so a second call made while the resume runs does not resume the
  // tunnel again.
  m_wasConnected = false;
  adProviderLog().debug(QStringLiteral("[AdProvider] Reconnecting the VPN to its server after the ad"));
  co_await m_vpn->resume();
}

}  // namespace brelmx
