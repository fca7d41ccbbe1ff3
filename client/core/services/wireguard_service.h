#pragma once

#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "core/network/control_plane_client.h"
#include "data/models/brelm_x_server.h"
#include "data/models/fragment_config.h"
#include "data/models/wireguard_config.h"

namespace brelmx {

class HttpTunnelService;
class ServersApi;

// Starts and stops WireGuard tunnels. The service behind the host registers the peer with the
// server itself, so nothing is asked of the control plane before a connect.
class WireGuardService : public QObject {
  Q_OBJECT

 public:
  struct ConnectRequest {
    QString authToken;
    int cdnDomainIndex = 0;
    std::optional<FragmentConfig> fragmentConfig;
    bool isIranDomestic = false;
    // The key pair is recorded with the backend (its public half only); the tunnel does not
    // use it, since the service makes and registers its own.
    QString privateKey;
    QString protocol;
    QString publicKey;
    BrelmXServer server;
    // "direct" or "cdn_ws".
    QString transport;
    std::optional<QString> refreshToken;
    std::optional<QString> userCountryCode;
  };
  // The exit server's settings that a bridge returned.
  struct BridgeHopRequest {
    QString allocatedIp;
    QString authToken;
    // Addresses separated by commas.
    QString dns;
    QString gateway;
    int mtu = 1420;
    QString privateKey;
    QString protocol;
    QString publicKey;
    QString serverEndpoint;
    QString serverPublicKey;
    std::optional<FragmentConfig> fragmentConfig;
    std::optional<QString> refreshToken;
  };

  WireGuardService(ServersApi& serversApi, std::unique_ptr<ControlPlaneClient> controlPlane, QObject* parent = nullptr);
  ~WireGuardService() override;

  // Fails with PlainException("Connection failed: " + cause).
  QCoro::Task<WireGuardConfig> connect(ConnectRequest request);
  // Fails with PlainException("Bridge connection failed: " + cause).
  QCoro::Task<WireGuardConfig> connectWithConfig(BridgeHopRequest request);
  // Never fails; the server's notice is sent in the background.
  QCoro::Task<void> disconnect();
  // The zero statistics map when the host fails.
  QCoro::Task<QVariantMap> getStatistics();
  // The service's status; an empty map when the host fails.
  QCoro::Task<QVariantMap> getStatus();
  // Records the user's public key for the server with the backend; never fails.
  QCoro::Task<bool> syncConfigToBackend(QString publicKey, QString serverId);

  static std::unique_ptr<ControlPlaneClient> buildControlPlaneClient();

  // The tunnel's statistics holder while one is up (null otherwise).
  const HttpTunnelService* tunnelStatistics() const { return m_statistics.get(); }
  const std::optional<BrelmXServer>& connectedServer() const { return m_server; }

 private:
  ServersApi& m_serversApi;
  std::unique_ptr<ControlPlaneClient> m_controlPlane;
  std::optional<BrelmXServer> m_server;
  QString m_token;
  std::unique_ptr<HttpTunnelService> m_statistics;
  QSet<QString> m_syncedServers;
};

}  // namespace brelmx
