#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

#include "core/services/traffic_verification_result.h"
#include "core/smart_connect/connection_result.h"
#include "core/smart_connect/smart_connect_status.h"
#include "data/models/brelm_x_server.h"
#include "data/models/fragment_config.h"

namespace brelmx {

// What the connection engine asks of Smart Connect: a whole automatic run, the traffic check
// it also uses after a manual connect, and the telemetry flush on network changes.
class SmartConnectRunner {
 public:
  struct Request {
    BrelmXServer server;
    QString authToken;
    std::optional<QString> userCountryCode;
    std::optional<QString> userId;
    std::optional<VPNProtocol> preferredProtocol;
    std::optional<MimicryProtocol> preferredMimicry;
    std::optional<FragmentConfig> fragmentConfig;
    bool useBridge = false;
    std::optional<QString> isp;
    std::optional<qint64> asn;
    std::function<void(const SmartConnectStatus&)> onStatusUpdate;
    // Asked before each attempt and after each connect step and traffic check.
    std::function<bool()> isCancelled;
    // Told each time an attempt's client has handed its tunnel over: the one tunnel is this run's.
    std::function<void()> onTunnelUp;
    // Asked before a cancelled run tears its attempt down: false once a newer run's tunnel has
    // taken the place of this run's. Empty: always its own.
    std::function<bool()> ownsTunnel;
  };
  using ResultHandler = std::function<void(const TrafficVerificationResult&)>;

  virtual ~SmartConnectRunner() = default;

  // Failures end in the result, never in an exception.
  virtual QCoro::Task<ConnectionResult> smartConnect(Request request) = 0;
  // Never throws; `onResult` gets the result before the task completes.
  virtual QCoro::Task<TrafficVerificationResult> verifyTraffic(QString expectedCountry, QString serverAddress,
                                                               ResultHandler onResult) = 0;
  virtual QCoro::Task<void> flushTelemetryQueue() = 0;
};

}  // namespace brelmx
