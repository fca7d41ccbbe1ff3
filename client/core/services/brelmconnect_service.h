#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "core/network/control_plane_client.h"
#include "data/models/brelm_connect_transport.h"
#include "data/models/brelm_x_server.h"
#include "data/models/brelmconnect_config.h"
#include "data/models/fragment_config.h"

namespace brelmx {

// Starts and stops BrelmConnect (SSL-VPN) tunnels: the server's control plane hands out the
// session, a CDN front host joins when the transport asks for one, the host relays the rest.
class BrelmConnectService : public QObject {
  Q_OBJECT

 public:
  struct ConnectRequest {
    QString authToken;
    bool fipsEnabled = false;
    std::optional<FragmentConfig> fragmentConfig;
    bool ipv6Enabled = false;
    QString protocol;
    BrelmXServer server;
    std::optional<QString> userCountryCode;
    BrelmConnectTransport transport = BrelmConnectTransport::direct;
    int cdnDomainIndex = 0;
  };

  explicit BrelmConnectService(std::unique_ptr<ControlPlaneClient> controlPlane, Clock& clock = Clock::current(),
                               QObject* parent = nullptr);
  ~BrelmConnectService() override;

  // Fails with PlainException("BrelmConnect connection failed: " + cause).
  QCoro::Task<BrelmConnectConfig> connect(ConnectRequest request);
  // Never fails; the server's notice is sent in the background.
  QCoro::Task<void> disconnect();
  // The zero statistics map when the host fails.
  QCoro::Task<QVariantMap> getStatistics();

  static std::unique_ptr<ControlPlaneClient> buildControlPlaneClient();

  const std::optional<BrelmConnectConfig>& connectedConfig() const { return m_config; }
  const std::optional<BrelmXServer>& connectedServer() const { return m_server; }
  // The session values of the last control-plane answer.
  const std::optional<QString>& sessionCookie() const { return m_sessionCookie; }
  const std::optional<QString>& reconnectToken() const { return m_reconnectToken; }
  const std::optional<QString>& sessionId() const { return m_sessionId; }

 private:
  QCoro::Task<BrelmConnectConfig> establish(const ConnectRequest& request);
  QCoro::Task<void> preflight(QString frontHost);

  std::unique_ptr<ControlPlaneClient> m_controlPlane;
  Clock& m_clock;
  std::optional<BrelmConnectConfig> m_config;
  std::optional<BrelmXServer> m_server;
  std::optional<QString> m_sessionCookie;
  std::optional<QString> m_reconnectToken;
  std::optional<QString> m_sessionId;
};

}  // namespace brelmx
