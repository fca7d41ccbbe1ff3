#pragma once

#include <QString>
#include <optional>

#include "data/models/mimicry_protocol.h"
#include "data/models/vpn_protocol.h"

namespace brelmx {

enum class SmartConnectStage { initializing, attemptingPrimary, switchingProtocol, enablingBridge, connected, failed };

// A Smart Connect run's progress as the progress view draws it.
struct SmartConnectStatus {
  SmartConnectStage stage = SmartConnectStage::initializing;
  int attempt = 0;
  int totalAttempts = 0;
  QString message;
  double progress = 0.0;
  std::optional<VPNProtocol> protocol;
  std::optional<MimicryProtocol> mimicry;
  bool usingBridge = false;
  std::optional<QString> error;

  // "Preparing connection...", nothing tried yet.
  static SmartConnectStatus initial();
  static SmartConnectStatus failed(std::optional<QString> error, int totalAttempts);
  // "Connected to <country>", all of the run done.
  static SmartConnectStatus connected(int attempt, std::optional<MimicryProtocol> mimicry,
                                      std::optional<VPNProtocol> protocol, const QString& country, int totalAttempts,
                                      bool usingBridge);
  bool isConnecting() const { return stage != SmartConnectStage::connected && stage != SmartConnectStage::failed; }
  QString toString() const;
};

// "SmartConnectStage.enablingBridge"
QString textForm(SmartConnectStage stage);

}  // namespace brelmx
