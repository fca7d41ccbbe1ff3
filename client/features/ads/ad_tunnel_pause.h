#pragma once

#include <QCoroTask>

#include "core/utils/lifetime.h"

namespace brelmx {

class AdVpnPause;
class Clock;

// The tunnel around a full-screen ad: paused just before the ad plays and brought back on
// every way out of the watch. The mark of a tunnel to bring back is raised by the pause and
// lowered only by the resume, so a flow that finds the tunnel already paused keeps the mark
// of the flow that paused it.
class AdTunnelPause {
 public:
  explicit AdTunnelPause(Clock& clock) : m_clock(clock) {}

  AdVpnPause* vpn() const { return m_vpn; }
  void setVpn(AdVpnPause* vpn) { m_vpn = vpn; }

  // Pauses a connected tunnel and gives it two seconds to go down; `alive` is the owner's.
  QCoro::Task<void> pauseForAd(Lifetime::Watch alive);
  // Brings back a tunnel the pause took down; nothing otherwise.
  QCoro::Task<void> resumeIfPaused();

 private:
  Clock& m_clock;
  AdVpnPause* m_vpn = nullptr;
  bool m_wasConnected = false;
};

}  // namespace brelmx
