#include "core/smart_connect/smart_connect_status.h"

namespace brelmx {

SmartConnectStatus SmartConnectStatus::initial() {
  SmartConnectStatus status;
  status.message = QStringLiteral("Preparing connection...");
  return status;
}

SmartConnectStatus SmartConnectStatus::failed(std::optional<QString> error, int totalAttempts) {
  SmartConnectStatus status;
  status.stage = SmartConnectStage::failed;
  status.attempt = totalAttempts;
  status.totalAttempts = totalAttempts;
  status.message = QStringLiteral("Unable to establish connection");
  status.progress = 1.0;
  status.error = std::move(error);
  return status;
}

}  // namespace brelmx
