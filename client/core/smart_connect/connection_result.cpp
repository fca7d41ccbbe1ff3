#include "core/smart_connect/connection_result.h"

namespace brelmx {

ConnectionResult ConnectionResult::succeeded(std::optional<MimicryProtocol> mimicry, std::optional<VPNProtocol> protocol,
                                             std::chrono::milliseconds duration, bool usedBridge) {
  ConnectionResult result;
  result.success = true;
  result.type = ConnectionResultType::success;
  result.duration = duration;
  result.protocol = protocol;
  result.mimicry = mimicry;
  result.usedBridge = usedBridge;
  return result;
}

ConnectionResult ConnectionResult::error(QString message, std::chrono::milliseconds duration) {
  ConnectionResult result;
  result.errorMessage = std::move(message);
  result.duration = duration;
  return result;
}

}  // namespace brelmx
