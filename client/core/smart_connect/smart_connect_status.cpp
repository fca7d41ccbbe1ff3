#include "core/smart_connect/smart_connect_status.h"

#include "core/constants/mimicry_protocols.h"
#include "core/constants/vpn_protocols.h"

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

SmartConnectStatus SmartConnectStatus::connected(int attempt, std::optional<MimicryProtocol> mimicry,
                                                 std::optional<VPNProtocol> protocol, const QString& country,
                                                 int totalAttempts, bool usingBridge) {
  SmartConnectStatus status;
  status.stage = SmartConnectStage::connected;
  status.attempt = attempt;
  status.totalAttempts = totalAttempts;
  status.message = QStringLiteral("Connected to ") + country;
  status.progress = 1.0;
  status.protocol = protocol;
  status.mimicry = mimicry;
  status.usingBridge = usingBridge;
  return status;
}

QString SmartConnectStatus::toString() const {
  return QStringLiteral("SmartConnectStatus(stage: %1, attempt: %2/%3, progress: %4%, protocol: %5, mimicry: %6, "
                        "bridge: %7)")
      .arg(textForm(stage))
      .arg(attempt)
      .arg(totalAttempts)
      .arg(static_cast<int>(progress * 100))
      .arg(protocol ? name(*protocol) : QStringLiteral("null"), mimicry ? name(*mimicry) : QStringLiteral("null"),
           usingBridge ? QStringLiteral("true") : QStringLiteral("false"));
}

QString textForm(SmartConnectStage stage) {
  static const char* const names[] = {"initializing", "attemptingPrimary", "switchingProtocol",
                                      "enablingBridge", "connected",         "failed"};
  return QStringLiteral("SmartConnectStage.") + QString::fromLatin1(names[static_cast<int>(stage)]);
}

}  // namespace brelmx
