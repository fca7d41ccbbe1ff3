#pragma once

#include <QCoroTask>
#include <QString>

#include "features/ads/ad_network.h"

namespace brelmx {

// One ad network's SDK as the ads manager drives it: start, load one rewarded ad, show it.
// Each call ends within the network's own time limit; an SDK event that comes later changes
// nothing but the adapter's ready mark.
class AdNetworkAdapter {
 public:
  // How a shown ad ended.
  enum class ShowOutcome {
    rewarded,  // watched to the end; the network reported the reward
    closed,    // closed before its end
    failed,    // the network could not show it (see failureText)
    timedOut,  // no end reported within the show's time limit
  };

  virtual ~AdNetworkAdapter() = default;

  virtual AdNetwork network() const = 0;
  // True when the SDK started on this device; false marks the network not usable.
  virtual QCoro::Task<bool> start() = 0;
  // True when an ad is now loaded. `failureText` tells why not.
  virtual QCoro::Task<bool> load() = 0;
  virtual bool isReady() const = 0;
  // Shows the loaded ad; the ready mark is cleared when it ends.
  virtual QCoro::Task<ShowOutcome> show() = 0;
  virtual QString failureText() const = 0;
};

}  // namespace brelmx
