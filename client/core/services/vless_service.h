#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/network/control_plane_client.h"
#include "data/models/brelm_x_server.h"
#include "data/models/fragment_config.h"
#include "data/models/vless_config.h"

namespace brelmx {

class DohService;
class RestApiClient;

// Starts and stops VLESS tunnels: the identifier and tunnel parameters come from the backend's
// connection info (plain TCP, and REALITY when the server record has a key) or from the
// server's control plane; host, port, cover name, fingerprint and flow follow the transport.
class VlessService : public QObject {
  Q_OBJECT

 public:
  struct ConnectRequest {
    QString authToken;
    int cdnDomainIndex = 0;
    std::optional<FragmentConfig> fragmentConfig;
    bool isIranDomestic = false;
    QString protocol;
    BrelmXServer server;
    QString transport;
    std::optional<QString> userCountryCode;
  };

  VlessService(RestApiClient& rest, DohService& doh, std::unique_ptr<ControlPlaneClient> controlPlane,
               QObject* parent = nullptr);
  ~VlessService() override;

  // Fails with PlainException("VLESS connection failed: " + cause).
  QCoro::Task<VlessConfig> connect(ConnectRequest request);
  // Never fails; the server's notice is sent in the background.
  QCoro::Task<void> disconnect();
  // The zero statistics map when the host fails.
  QCoro::Task<QVariantMap> getStatistics();

  // "firefox" for shaparak, "safari" for facetime, else "chrome" (any case).
  static QString mimicryFingerprint(const QString& protocol);
  // The REALITY cover name of a profile (any case).
  static QString mimicryRealitySni(const QString& protocol);
  // The plain-TCP host: the server's name of its region resolved over DNS-over-HTTPS, else
  // `ipAddress`.
  QCoro::Task<QString> resolveServerEndpointForPlainTcp(QString ipAddress, BrelmXServer server);

  static std::unique_ptr<ControlPlaneClient> buildControlPlaneClient();

  const std::optional<VlessConfig>& connectedConfig() const { return m_config; }
  const std::optional<BrelmXServer>& connectedServer() const { return m_server; }

 private:
  using Json = nlohmann::ordered_json;

  // The answer made up from the backend's connection info, or null when the control plane
  // must be asked.
  QCoro::Task<Json> connectionInfo(const ConnectRequest& request, bool plainTcp);
  QCoro::Task<Json> askControlPlane(const ConnectRequest& request, const QString& host);

  RestApiClient& m_rest;
  DohService& m_doh;
  std::unique_ptr<ControlPlaneClient> m_controlPlane;
  std::optional<VlessConfig> m_config;
  std::optional<BrelmXServer> m_server;
};

}  // namespace brelmx
