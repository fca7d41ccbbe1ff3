#pragma once

#include <QCoroTask>

#include "features/settings/records/split_tunneling_capabilities.h"

namespace brelmx {

// The platform's split tunnelling. The Linux service routes every packet through the tunnel
// and cannot exempt applications, so the answer is known without asking the host.
class SplitTunnelingChannel {
 public:
  SplitTunnelingChannel() = delete;

  static QCoro::Task<SplitTunnelingCapabilities> getCapabilities();
};

}  // namespace brelmx
