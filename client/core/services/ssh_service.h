#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "core/network/control_plane_client.h"
#include "data/models/brelm_x_server.h"
#include "data/models/ssh_config.h"

namespace brelmx {

// Starts and stops SSH tunnels (plain SSH, obfuscated SSH, OSSH over WebSocket or the CDN):
// the server's control plane hands out the session, the host relays it to the service.
class SshService : public QObject {
  Q_OBJECT

 public:
  struct ConnectRequest {
    QString authToken;
    int cdnDomainIndex = 0;
    bool isIranDomestic = false;
    QString protocol;
    BrelmXServer server;
    // "ssh", "ossh", "ossh_ws" or "ossh_cdn".
    QString transport;
    std::optional<QString> userCountryCode;
  };

  explicit SshService(std::unique_ptr<ControlPlaneClient> controlPlane, QObject* parent = nullptr);
  ~SshService() override;

  // Fails with PlainException("SSH connection failed: " + cause).
  QCoro::Task<SshConfig> connect(ConnectRequest request);
  // Never fails; the server's notice is sent in the background.
  QCoro::Task<void> disconnect();
  // The zero statistics map when the host fails.
  QCoro::Task<QVariantMap> getStatistics();

  static std::unique_ptr<ControlPlaneClient> buildControlPlaneClient();

  const std::optional<SshConfig>& connectedConfig() const { return m_config; }
  const std::optional<BrelmXServer>& connectedServer() const { return m_server; }

 private:
  std::unique_ptr<ControlPlaneClient> m_controlPlane;
  std::optional<SshConfig> m_config;
  std::optional<BrelmXServer> m_server;
};

}  // namespace brelmx
