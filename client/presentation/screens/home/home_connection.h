/*
 * Puts the engine's state behind plain getters and its actions behind coroutines, so that the home
 * page can work with any implementation of this abstract QObject. The changed signal carries no
 * value and names no cause: a listener reads again the getters it cares about.
 */
#pragma once

#include <QCoroTask>
#include <QObject>
#include <optional>

#include "core/services/traffic_verification_result.h"
#include "core/smart_connect/smart_connect_status.h"
#include "data/models/brelm_x_server.h"
#include "presentation/providers/connection_provider.h"
#include "presentation/providers/connection_state.h"

namespace brelmx {

// What the home page reads and calls of the connection engine. The program hands it the one
// ConnectionProvider; tests script it.
class HomeConnection : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  virtual ConnectionState state() const = 0;
  // Rises with every connect and disconnect begun.
  virtual qint64 connectEpoch() const = 0;
  virtual bool canDisconnect() const = 0;
  virtual std::optional<BrelmXServer> currentServer() const = 0;
  virtual std::optional<SmartConnectStatus> smartConnectStatus() const = 0;
  virtual std::optional<QDateTime> connectedAt() const = 0;
  virtual std::optional<QString> errorMessage() const = 0;
  virtual VerificationStatus verificationStatus() const = 0;
  virtual std::optional<TrafficVerificationResult> verificationResult() const = 0;

  // This name and disconnect below hide the QObject members of the same name. Called on a
  // HomeConnection they reach the engine, so the wiring of its signals is written with a qualified
  // QObject::connect.
  virtual QCoro::Task<void> connect(ConnectionProvider::ConnectRequest request) = 0;
  virtual QCoro::Task<void> smartConnect(BrelmXServer server, std::optional<QString> userCountryCode,
                                         std::optional<MimicryProtocol> preferredMimicry, std::optional<QString> userId,
                                         std::optional<FragmentConfig> fragmentConfig) = 0;
  virtual QCoro::Task<void> disconnect() = 0;
  virtual QCoro::Task<void> checkAndSyncVpnStatus() = 0;
  virtual QCoro::Task<void> reconnectWithNewSettings(ConnectionProvider::ConnectRequest settings) = 0;

 signals:
  void changed();
};

}  // namespace brelmx
