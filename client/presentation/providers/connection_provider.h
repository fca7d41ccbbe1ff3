#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QVariantMap>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/services/traffic_verification_result.h"
#include "core/smart_connect/connection_result.h"
#include "core/smart_connect/smart_connect_status.h"
#include "core/utils/clock.h"
#include "core/utils/lifetime.h"
#include "core/utils/logger.h"
#include "data/api/rest/users_api.h"
#include "data/models/brelm_connect_transport.h"
#include "data/models/brelm_x_server.h"
#include "data/models/bridge_server.h"
#include "data/models/bridge_settings.h"
#include "data/models/fragment_config.h"
#include "data/models/mimicry_protocol.h"
#include "data/models/ssh_transport.h"
#include "data/models/vless_transport.h"
#include "data/models/vpn_protocol.h"
#include "data/models/wire_guard_transport.h"
#include "presentation/providers/connection_state.h"
#include "presentation/providers/traffic_stall_watch.h"

namespace brelmx {

class BridgeRepository;
class BrelmConnectService;
class ClockTimer;
class ConnectivityMonitor;
class DebugLogService;
class DeviceDnsProtection;
class NetworkChangeMonitor;
class PendingConnect;
class SharedCompletion;
class SmartConnectRepository;
class SmartConnectRunner;
class SshService;
class StateTextStream;
class TokenService;
class TrafficVerifier;
class VlessService;
class WireGuardService;

// The one connection of the client: the state every screen watches and the engine that
// connects, follows, restores and ends the tunnel. Every run is numbered by the connect
// epoch; a run whose number is no longer current stops at its next checkpoint and undoes only
// the tunnel it built itself. Every wait and timer runs on the injected clock. A run may outlive
// the provider: after each wait it checks the provider's lifetime before it touches it again.
class ConnectionProvider : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString state READ stateName NOTIFY changed)
  Q_PROPERTY(QString errorMessage READ errorText NOTIFY changed)
  Q_PROPERTY(bool canDisconnect READ canDisconnect NOTIFY changed)
  Q_PROPERTY(qint64 bytesSent READ bytesSent NOTIFY changed)
  Q_PROPERTY(qint64 bytesReceived READ bytesReceived NOTIFY changed)
  Q_PROPERTY(qint64 connectionSeconds READ connectionSeconds NOTIFY changed)
  Q_PROPERTY(bool killSwitchEnabled READ killSwitchEnabled NOTIFY changed)

 public:
  static constexpr std::chrono::seconds kConnectWait{65};
  static constexpr std::chrono::seconds kStatisticsInterval{5};
  static constexpr std::chrono::milliseconds kWireGuardDisconnectPause{600};
  static constexpr std::chrono::milliseconds kUserDisconnectHold{500};
  static constexpr std::chrono::seconds kReconnectPause{3};
  static constexpr std::chrono::milliseconds kSettingsReconnectPause{1500};
  // The pause between a bridge hop and the tunnel through it.
  static constexpr std::chrono::milliseconds kBridgeSettle{500};
  static constexpr std::chrono::milliseconds kVlessBridgeSettle{2000};

  // The best disguise for a server and the user's country (the mimicry manager's); empty:
  // no choice, and the clients get "teams".
  using MimicryChoice = std::function<QCoro::Task<std::optional<MimicryProtocol>>(BrelmXServer, std::optional<QString>)>;

  struct Collaborators {
    WireGuardService& wireGuard;
    VlessService& vless;
    BrelmConnectService& brelmConnect;
    SshService& ssh;
    TokenService& tokens;
    BridgeRepository& bridges;
    // The provider makes its own UsersApi over it.
    RestApiClient& rest;
    // Null: no network monitor, so no auto-reconnect on network changes.
    ConnectivityMonitor* connectivity = nullptr;
    MimicryChoice bestMimicry;
    Clock& clock = Clock::current();
    // Null: DebugLogService::instance().
    DebugLogService* debugLog = nullptr;
    // Null until Smart Connect exists: the automatic road fails with a message, and the
    // background traffic check asks the verifier itself.
    SmartConnectRunner* smartConnect = nullptr;
    TrafficVerifier* verifier = nullptr;
    // Null: manual connects report no telemetry.
    SmartConnectRepository* telemetry = nullptr;
  };

  // The choices of one manual connect.
  struct ConnectRequest {
    std::optional<MimicryProtocol> mimicry;
    BrelmXServer server;
    std::optional<QString> userCountryCode;
    VPNProtocol protocol = VPNProtocol::wireguard;
    VlessTransport vlessTransport = VlessTransport::tcp;
    WireGuardTransport wireguardTransport = WireGuardTransport::direct;
    BrelmConnectTransport brelmconnectTransport = BrelmConnectTransport::direct;
    SshTransport sshTransport = SshTransport::direct;
    bool fipsEnabled = false;
    bool ipv6Enabled = true;
    // Empty: follow the bridge settings.
    std::optional<bool> useBridge;
    std::optional<BridgeServer> bridgeServer;
    std::optional<FragmentConfig> fragmentConfig;
  };

  explicit ConnectionProvider(Collaborators parts, QObject* parent = nullptr);
  ~ConnectionProvider() override;

  ConnectionState state() const { return m_state; }
  QString stateName() const { return name(m_state); }
  const std::optional<QString>& errorMessage() const { return m_errorMessage; }
  QString errorText() const { return m_errorMessage.value_or(QString()); }
  bool canDisconnect() const;
  const std::optional<BrelmXServer>& currentServer() const { return m_currentServer; }
  const std::optional<MimicryProtocol>& currentProtocol() const { return m_currentProtocol; }
  VPNProtocol currentVpnProtocol() const { return m_currentVpnProtocol; }
  VlessTransport currentVlessTransport() const { return m_currentVlessTransport; }
  WireGuardTransport currentWireguardTransport() const { return m_currentWireguardTransport; }
  BrelmConnectTransport currentBrelmconnectTransport() const { return m_currentBrelmconnectTransport; }
  SshTransport currentSshTransport() const { return m_currentSshTransport; }
  const std::optional<BridgeServer>& currentBridge() const { return m_currentBridge; }
  const std::optional<BridgeSettings>& bridgeSettings() const { return m_bridgeSettings; }
  bool lastFipsEnabled() const { return m_lastFipsEnabled; }
  bool lastIpv6Enabled() const { return m_lastIpv6Enabled; }
  const std::optional<QString>& lastUserCountryCode() const { return m_lastUserCountryCode; }
  const std::optional<FragmentConfig>& lastFragmentConfig() const { return m_lastFragmentConfig; }
  qint64 bytesSent() const { return m_bytesSent; }
  qint64 bytesReceived() const { return m_bytesReceived; }
  std::chrono::milliseconds connectionDuration() const { return m_connectionDuration; }
  qint64 connectionSeconds() const { return m_connectionDuration.count() / 1000; }
  const std::optional<QDateTime>& connectedAt() const { return m_connectedAt; }
  const std::optional<QDateTime>& lastConnectedAt() const { return m_lastConnectedAt; }
  bool killSwitchEnabled() const { return m_killSwitchEnabled; }
  // The screens record a kill-switch choice here once the service has switched.
  void cacheKillSwitch(bool enabled);
  qint64 connectEpoch() const { return m_connectEpoch; }
  bool isAutoReconnecting() const { return m_isAutoReconnecting; }
  bool isStatisticsPolling() const;
  // The counters asked for now, not at the next poll: a screen that shows live figures asks each
  // second while it is shown.
  void refreshStatistics();
  const std::optional<SmartConnectStatus>& smartConnectStatus() const { return m_smartConnectStatus; }
  VerificationStatus verificationStatus() const { return m_verificationStatus; }
  const std::optional<TrafficVerificationResult>& verificationResult() const { return m_verificationResult; }

  // Set by the root view when it makes the Smart DNS provider; until then the DNS step is skipped.
  void setDnsProvider(DeviceDnsProtection* dns) { m_dnsProvider = dns; }

  // The manual road; never throws: a failure ends in `error` with the error text set, a
  // superseded run ends silently.
  QCoro::Task<void> connect(ConnectRequest request);
  // The automatic road: Smart Connect picks protocol, transport and disguise. Completes with
  // its result, or none when the run ended before Smart Connect answered. Never throws.
  QCoro::Task<std::optional<ConnectionResult>> smartConnect(BrelmXServer server, std::optional<QString> userCountryCode,
                                                            std::optional<MimicryProtocol> preferredMimicry = std::nullopt,
                                                            std::optional<QString> userId = std::nullopt,
                                                            std::optional<FragmentConfig> fragmentConfig = std::nullopt);
  // Ends the tunnel and supersedes every connect run; never throws.
  QCoro::Task<void> disconnect();
  // Restores the tunnel with back-off until it works or the user disconnects.
  QCoro::Task<void> autoReconnect();
  // Replaces a running connection with one of the new settings; `server` is used only when
  // there is no current server. Never throws.
  QCoro::Task<void> reconnectWithNewSettings(ConnectRequest settings);
  // Adopts a tunnel that is already up (after a restart of the client) or resets a stale
  // state. Never throws.
  QCoro::Task<void> checkAndSyncVpnStatus();
  void setBackgroundMode(bool background);
  // Stops polling, listening and monitoring; a pending manual connect gets false.
  void dispose();

 signals:
  void changed();

 private:
  // The manual road after its checks; throws what fails the run.
  QCoro::Task<void> runConnect(ConnectRequest request, qint64 epoch, QString accessToken,
                               std::optional<QString> refreshToken);
  QCoro::Task<void> startTunnel(const ConnectRequest& request, qint64 epoch, const BrelmXServer& target,
                                const QString& accessToken, const std::optional<QString>& refreshToken);
  QCoro::Task<std::optional<BridgeServer>> chooseBridge(const ConnectRequest& request);
  // The answer object of the bridge's "/bridge/connect", or none when no hop was set up;
  // with a WireGuard key a failure is thrown instead.
  QCoro::Task<std::optional<nlohmann::ordered_json>> establishBridgeTunnel(
      QString accessToken, BridgeServer bridge, BrelmXServer exitServer, QString protocol,
      std::optional<QString> wireGuardPublicKey = std::nullopt);
  // The hop for VLESS, BrelmConnect and SSH, then the bridge's pause; throws without a session.
  QCoro::Task<void> setUpBridgeHop(QString accessToken, BridgeServer bridge, BrelmXServer exitServer,
                                   VPNProtocol protocol);
  QCoro::Task<void> connectWireGuardThroughBridge(QString accessToken, BridgeServer bridge, BrelmXServer exitServer,
                                                  QVariantMap keys, QString mimicryText,
                                                  std::optional<QString> refreshToken);
  QCoro::Task<void> disconnectSteps(bool fromReconnectLoop);
  QCoro::Task<void> teardownNativeTunnel(VPNProtocol protocol, qint64 epoch);
  QCoro::Task<void> disconnectClient(VPNProtocol protocol);
  QCoro::Task<QVariantMap> clientStatistics(VPNProtocol protocol);
  QCoro::Task<void> pollStatistics();
  QCoro::Task<void> checkConnectionHealthOnResume();
  QCoro::Task<void> registerConnectionWithBackend(BrelmXServer server, VPNProtocol protocol);
  void reportManualConnectTelemetry(std::chrono::milliseconds duration, const BrelmXServer& server, bool success,
                                    std::optional<QString> errorCode = std::nullopt);
  QCoro::Task<void> tellBackendDisconnected();
  QCoro::Task<std::optional<ConnectionResult>> runSmartConnect(BrelmXServer server, std::optional<QString> userCountryCode,
                                                               std::optional<MimicryProtocol> preferredMimicry,
                                                               std::optional<QString> userId,
                                                               std::optional<FragmentConfig> fragmentConfig, qint64 epoch);
  QCoro::Task<void> startBackgroundVerification(QString countryCode, QString serverAddress);
  void recordVerification(const TrafficVerificationResult& result);
  void recheckTraffic(TrafficStallWatch::Verdict verdict);
  // A WireGuard handshake older than its keys live reads as a failed traffic check; a fresh one
  // puts back what the check found.
  void noteHandshake(std::optional<std::chrono::seconds> age);
  void failSmartConnect(const QString& message, int attempts);
  QCoro::Task<void> sleep(std::chrono::milliseconds duration, bool wakeable);

  void setupStateListener();
  void handleNativeState(VPNProtocol stream, const QString& text);
  void handleNetworkChange();
  void startNetworkChangeMonitor();
  void primeKillSwitchCache();
  void startMonitoring();
  void stopMonitoring();
  void completeConnection(bool connected);
  void markTunnelDown();
  void resetAfterDisconnect();
  void adopt(VPNProtocol protocol);
  bool connectSuperseded(qint64 epoch) const { return m_connectEpoch != epoch; }
  void endConnectRun(qint64 epoch) {
    if (m_connectRunEpoch == epoch) m_connectRunEpoch = 0;
  }
  qint64 secondsSince(const std::optional<QDateTime>& moment) const;
  void notify() { emit changed(); }
  DebugLogService& debugLog() const;

  Collaborators m_parts;
  Clock& m_clock;
  UsersApi m_users;
  Logger m_log{QStringLiteral("ConnectionProvider")};
  DeviceDnsProtection* m_dnsProvider = nullptr;

  ConnectionState m_state = ConnectionState::disconnected;
  std::optional<QString> m_errorMessage;
  std::optional<BrelmXServer> m_currentServer;
  std::optional<MimicryProtocol> m_currentProtocol;
  VPNProtocol m_currentVpnProtocol = VPNProtocol::wireguard;
  VlessTransport m_currentVlessTransport = VlessTransport::tcp;
  WireGuardTransport m_currentWireguardTransport = WireGuardTransport::direct;
  BrelmConnectTransport m_currentBrelmconnectTransport = BrelmConnectTransport::direct;
  SshTransport m_currentSshTransport = SshTransport::direct;
  std::optional<BridgeServer> m_currentBridge;
  std::optional<BridgeSettings> m_bridgeSettings;
  bool m_lastFipsEnabled = false;
  bool m_lastIpv6Enabled = true;
  std::optional<QString> m_lastUserCountryCode;
  std::optional<FragmentConfig> m_lastFragmentConfig;
  qint64 m_bytesSent = 0;
  qint64 m_bytesReceived = 0;
  std::chrono::milliseconds m_connectionDuration{0};
  std::optional<QDateTime> m_connectionStartedAt;
  std::optional<QDateTime> m_connectedAt;
  std::optional<QDateTime> m_lastConnectedAt;
  bool m_killSwitchEnabled = false;
  std::optional<SmartConnectStatus> m_smartConnectStatus;
  VerificationStatus m_verificationStatus = VerificationStatus::pending;
  std::optional<TrafficVerificationResult> m_verificationResult;
  TrafficStallWatch m_stallWatch;
  // What the traffic check found, kept while a stale handshake overrides it.
  struct CheckedTraffic {
    VerificationStatus status;
    std::optional<TrafficVerificationResult> result;
  };
  std::optional<CheckedTraffic> m_beforeStaleHandshake;

  qint64 m_connectEpoch = 0;
  // The epoch of the connect run between its start and its end; 0 when none runs. Only that
  // run clears it, so an overtaken run cannot end the flag of the one that replaced it.
  qint64 m_connectRunEpoch = 0;
  std::shared_ptr<PendingConnect> m_connectionCompleter;
  bool m_userInitiatedDisconnect = false;
  bool m_autoReconnectDisabled = false;
  bool m_isAutoReconnecting = false;
  std::shared_ptr<SharedCompletion> m_reconnectWakeup;
  bool m_isReconnectingWithNewSettings = false;
  std::optional<QDateTime> m_connectionAttemptStartedAt;
  std::optional<QDateTime> m_disconnectCompletedAt;
  // The epoch of the run whose protocol-client connect last built the one native tunnel: a
  // superseded run tears the tunnel down only while it is still its own, whatever protocol
  // a later run used.
  qint64 m_tunnelEpoch = 0;

  std::unique_ptr<NetworkChangeMonitor> m_networkMonitor;
  std::unique_ptr<ClockTimer> m_statisticsTimer;
  std::unique_ptr<ClockTimer> m_userDisconnectTimer;
  std::array<std::unique_ptr<StateTextStream>, 4> m_stateStreams;
  bool m_disposed = false;
  Lifetime m_lifetime;
};

}  // namespace brelmx
