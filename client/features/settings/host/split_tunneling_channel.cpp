/*
 * Completes without awaiting anything, and its answer is the unsupported() capabilities.
 */
#include "features/settings/host/split_tunneling_channel.h"

namespace brelmx {

QCoro::Task<SplitTunnelingCapabilities> SplitTunnelingChannel::getCapabilities() {
  co_return SplitTunnelingCapabilities::unsupported();
}

}  // namespace brelmx
