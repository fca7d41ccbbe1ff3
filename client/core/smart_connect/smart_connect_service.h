#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/services/connectivity_probe.h"
#include "core/services/network_info.h"
#include "core/smart_connect/bridge_tunnel.h"
#include "core/smart_connect/connection_attempt.h"
#include "core/smart_connect/connection_memory.h"
#include "core/smart_connect/fallback_chain_generator.h"
#include "core/smart_connect/protocol_clients.h"
#include "core/smart_connect/region_config.h"
#include "core/smart_connect/smart_connect_runner.h"
#include "core/utils/clock.h"
#include "core/utils/logger.h"

namespace brelmx {

class BridgeRepository;
class DebugLogService;
class PreferencesStore;
class SmartConnectRepository;
class TrafficVerifier;

// Automatic connecting: learns what it can of the network (ISP, the backend's hints, the
// region's profile, a probe of the server's control port), builds a chain of attempts and
// tries them in turn until one connects and carries real traffic, then tells the telemetry
// and the connection memory. Keeps nothing between runs; every wait is on the clock.
class SmartConnectService final : public SmartConnectRunner {
 public:
  struct Collaborators {
    std::unique_ptr<ProtocolClients> protocols;
    BridgeRepository& bridges;
    TrafficVerifier& verifier;
    SmartConnectRepository& repository;
    // Empty until the ISP detector exists: a run keeps the caller's ISP and ASN.
    std::function<QCoro::Task<NetworkInfo>()> detectNetwork = {};
    // Picks one of `count` status lines; empty: a fresh random pick each time.
    std::function<int(int count)> pickIndex = {};
    ProbeEndpoints probeEndpoints = {};
    Clock& clock = Clock::current();
    // Null: DebugLogService::instance().
    DebugLogService* debugLog = nullptr;
    // Null: PreferencesStore::instance(), where the connection memory lives.
    PreferencesStore* preferences = nullptr;
  };

  static constexpr std::chrono::seconds kIspDetectionLimit{3};
  static constexpr std::chrono::seconds kProbeLimit{4};
  static constexpr std::chrono::seconds kVlessBridgePause{2};
  static constexpr std::chrono::milliseconds kBridgePause{500};

  explicit SmartConnectService(Collaborators parts);
  ~SmartConnectService() override;

  QCoro::Task<ConnectionResult> smartConnect(Request request) override;
  QCoro::Task<TrafficVerificationResult> verifyTraffic(QString expectedCountry, QString serverAddress,
                                                       ResultHandler onResult) override;
  QCoro::Task<void> flushTelemetryQueue() override;

  // One attempt within its time budget (the region's factor applied); never throws.
  QCoro::Task<ConnectionResult> attemptConnection(ConnectionAttempt attempt, QString authToken,
                                                  std::optional<FragmentConfig> fragmentation, RegionConfig region,
                                                  BrelmXServer server);

  // CN, IR, RU, BY and TM, in any case: a success there is always checked for traffic.
  static bool isCensoredRegion(const std::optional<QString>& code);

 private:
  struct Run;

  QCoro::Task<void> learnIsp(Run& run);
  void buildChain(Run& run) const;
  QCoro::Task<void> probeNetwork(Run& run);
  void memoryReorder(Run& run) const;
  QCoro::Task<ConnectionResult> tryChain(Run& run);
  // Accepted unless the traffic check says the tunnel carries nothing.
  QCoro::Task<bool> trafficFlows(const Run& run);
  ConnectionResult accept(Run& run, const ConnectionAttempt& attempt, const ConnectionResult& result, int index);
  ConnectionResult failAll(Run& run);
  void reportTelemetry(const Run& run, const ConnectionAttempt* attempt, const ConnectionResult* result,
                       std::optional<QString> errorCode) const;
  SmartConnectStatus attemptStatus(const Run& run, int index) const;
  void report(const Run& run, const SmartConnectStatus& status) const;
  static bool cancelled(const Run& run);
  QString messageForAttempt(const ConnectionAttempt& attempt, int index, const BrelmXServer& server) const;
  qint64 elapsedMs(const Run& run) const;
  DebugLogService& debugLog() const;

  // The connect step with its failure as a value, so that it can run on past its budget.
  struct StepOutcome {
    std::optional<QString> failure;
  };
  QCoro::Task<StepOutcome> runConnectStep(ConnectionAttempt attempt, QString authToken, std::optional<BridgeServer> bridge,
                                          std::optional<FragmentConfig> fragmentation, BrelmXServer server);
  QCoro::Task<void> connectWithProtocol(ConnectionAttempt attempt, QString authToken, std::optional<BridgeServer> bridge,
                                        std::optional<FragmentConfig> fragmentation, BrelmXServer server);
  QCoro::Task<void> connectWireGuard(ConnectionAttempt attempt, QString authToken, std::optional<BridgeServer> bridge,
                                     std::optional<FragmentConfig> fragmentation, BrelmXServer server);
  QCoro::Task<void> connectVless(ConnectionAttempt attempt, QString authToken, std::optional<BridgeServer> bridge,
                                 std::optional<FragmentConfig> fragmentation, BrelmXServer server);
  QCoro::Task<void> connectBrelmConnect(ConnectionAttempt attempt, QString authToken, std::optional<BridgeServer> bridge,
                                        std::optional<FragmentConfig> fragmentation, BrelmXServer server);
  QCoro::Task<void> connectSsh(ConnectionAttempt attempt, QString authToken, std::optional<BridgeServer> bridge,
                               BrelmXServer server);
  // `exit` without a bridge; else the bridge's record, once the hop for `word` named a session
  // and the pause before the tunnel has passed.
  QCoro::Task<BrelmXServer> serverToDial(QString authToken, std::optional<BridgeServer> bridge, BrelmXServer exit,
                                         QString word, std::chrono::milliseconds pause);
  QCoro::Task<void> abortInFlight(VPNProtocol protocol);
  // The teardown of a cancelled run, skipped once a newer run's tunnel has replaced its own.
  QCoro::Task<void> abortOwnTunnel(const Run& run, VPNProtocol protocol);

  Collaborators m_parts;
  Clock& m_clock;
  FallbackChainGenerator m_generator;
  ConnectionMemory m_memory;
  ConnectivityProbe m_probe;
  BridgeTunnel m_bridgeTunnel;
  Logger m_log{QStringLiteral("SmartConnectService")};
};

}  // namespace brelmx
