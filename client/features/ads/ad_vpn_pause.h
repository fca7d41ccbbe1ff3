#pragma once

#include <QCoroTask>

namespace brelmx {

// The VPN as the ad watch flow sees it: the tunnel is paused while a full-screen ad plays and
// brought back afterwards.
class AdVpnPause {
 public:
  virtual ~AdVpnPause() = default;

  virtual bool isConnected() const = 0;
  // Ends the tunnel on the user's behalf and remembers how it was made.
  virtual QCoro::Task<void> pause() = 0;
  // Makes the remembered tunnel again, with the same server and settings.
  virtual QCoro::Task<void> resume() = 0;
};

}  // namespace brelmx
