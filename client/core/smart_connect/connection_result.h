#pragma once

#include <QString>
#include <chrono>
#include <optional>

#include "data/models/brelm_connect_transport.h"
#include "data/models/mimicry_protocol.h"
#include "data/models/ssh_transport.h"
#include "data/models/vless_transport.h"
#include "data/models/vpn_protocol.h"
#include "data/models/wire_guard_transport.h"

namespace brelmx {

enum class ConnectionResultType { success, timeout, networkError, authError, rejected, allAttemptsFailed, unknownError };

// The outcome of one Smart Connect attempt or of a whole chain.
struct ConnectionResult {
  bool success = false;
  ConnectionResultType type = ConnectionResultType::unknownError;
  std::optional<QString> errorMessage;
  std::optional<QString> errorCode;
  std::chrono::milliseconds duration{0};
  std::optional<VPNProtocol> protocol;
  std::optional<MimicryProtocol> mimicry;
  // Set only on the final result of a successful chain.
  std::optional<VlessTransport> connectedVlessTransport;
  std::optional<WireGuardTransport> connectedWireguardTransport;
  std::optional<BrelmConnectTransport> connectedBrelmconnectTransport;
  std::optional<SshTransport> connectedSshTransport;
  bool usedBridge = false;
  std::optional<int> successfulAttemptIndex;
  int totalAttempts = 1;

  // The fields copyWith may replace; a field left empty keeps its value.
  struct Changes {
    std::optional<bool> success = std::nullopt;
    std::optional<QString> errorMessage = std::nullopt;
    std::optional<std::chrono::milliseconds> duration = std::nullopt;
    std::optional<int> successfulAttemptIndex = std::nullopt;
    std::optional<int> totalAttempts = std::nullopt;
    std::optional<VlessTransport> connectedVlessTransport = std::nullopt;
    std::optional<WireGuardTransport> connectedWireguardTransport = std::nullopt;
    std::optional<BrelmConnectTransport> connectedBrelmconnectTransport = std::nullopt;
    std::optional<SshTransport> connectedSshTransport = std::nullopt;
  };

  static ConnectionResult succeeded(std::optional<MimicryProtocol> mimicry, std::optional<VPNProtocol> protocol,
                                    std::chrono::milliseconds duration, bool usedBridge);
  static ConnectionResult timeout(std::chrono::milliseconds duration);
  static ConnectionResult rejected(std::chrono::milliseconds duration);
  static ConnectionResult networkError(QString message, std::chrono::milliseconds duration);
  static ConnectionResult authError(QString message, std::chrono::milliseconds duration);
  static ConnectionResult error(QString message, std::chrono::milliseconds duration = std::chrono::milliseconds(0));
  // A failed connect step by its text: network, then authentication words, else unknown.
  static ConnectionResult fromFailure(const QString& failure, std::chrono::milliseconds duration);
  // "All connection attempts failed" when there is no last error.
  static ConnectionResult allAttemptsFailed(std::optional<QString> lastError, int totalAttempts,
                                            std::chrono::milliseconds duration);

  // Type, code, protocol, profile and bridge flag are always kept.
  ConnectionResult copyWith(const Changes& changes) const;
  QString toString() const;
};

// "ConnectionResultType.networkError"
QString textForm(ConnectionResultType type);
QString valueName(ConnectionResultType type);

}  // namespace brelmx
