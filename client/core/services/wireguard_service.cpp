#include "core/services/wireguard_service.h"

#include <typeinfo>

#include "core/config/environment_config.h"
#include "core/error/plain_exception.h"
#include "core/network/cdn_fronting_config.h"
#include "core/network/control_plane_client.h"
#include "core/platform/channel_answers.h"
#include "core/platform/channel_call.h"
#include "core/platform/wireguard_channel.h"
#include "core/services/http_tunnel_service.h"
#include "core/services/tunnel_values.h"
#include "core/utils/json_reader.h"
#include "core/utils/logger.h"
#include "core/utils/type_name.h"
#include "data/api/rest/servers_api.h"

namespace brelmx {

namespace {

const Logger& wireGuardLog() {
  static const Logger logger(QStringLiteral("WireGuardService"));
  return logger;
}

QStringList tunnelDns(const BrelmXServer& server) {
  return TunnelValues::iranianDns(server).value_or(QStringList{QStringLiteral("1.1.1.1"), QStringLiteral("1.0.0.1")});
}

void logTrace(const std::exception& e) {
  if (EnvironmentConfig::enableDebugLogging()) {
    wireGuardLog().debug(QStringLiteral("Stack trace: ") + QString::fromStdString(readableTypeName(typeid(e))));
  }
}

}  // namespace

WireGuardService::WireGuardService(ServersApi& serversApi, std::unique_ptr<ControlPlaneClient> controlPlane,
                                   QObject* parent)
    : QObject(parent), m_serversApi(serversApi), m_controlPlane(std::move(controlPlane)) {}

WireGuardService::~WireGuardService() = default;

std::unique_ptr<ControlPlaneClient> WireGuardService::buildControlPlaneClient() {
  wireGuardLog().info(QStringLiteral("Control-plane HTTP client created (30 s connect, 30 s receive)"));
  return std::make_unique<ControlPlaneClient>(
      wireGuardLog(), HttpTimeouts{std::chrono::seconds(30), std::chrono::seconds(30), std::chrono::seconds(30)});
}

QCoro::Task<WireGuardConfig> WireGuardService::connect(ConnectRequest request) {
  const BrelmXServer& server = request.server;
  try {
    wireGuardLog().info(kLogBanner);
    wireGuardLog().info(QStringLiteral("WireGuard connect: %1, mimicry %2, region %3")
                            .arg(server.name, request.protocol, server.region.value_or(server.location)));
    wireGuardLog().info(kLogBanner);
    const QString host = server.endpointForRegion(request.userCountryCode);
    if (request.authToken.isEmpty()) throw PlainException(QStringLiteral("Authentication token is empty"));
    wireGuardLog().info(QStringLiteral("Access token length: %1").arg(request.authToken.size()));

    std::optional<QString> cdnHost;
    std::optional<QString> cdnPath;
    if (request.transport == QLatin1String("cdn_ws")) {
      cdnHost = request.isIranDomestic
                    ? CdnFrontingConfig::getIranDomesticCdnHost(server.id, server.ipAddress, request.cdnDomainIndex)
                    : CdnFrontingConfig::getCdnHost(server.id, server.ipAddress, request.cdnDomainIndex);
      if (!cdnHost)
        wireGuardLog().warning(
            QStringLiteral("No CDN subdomain for server %1; falling back to direct :8443").arg(server.id));
      cdnPath = QStringLiteral("/api/v2/sync");
    }

    WireGuardConfig config;
    config.gateway = QStringLiteral("10.8.0.1");
    config.dns = tunnelDns(server);
    config.mtu = 1420;
    config.serverEndpoint = cdnHost ? *cdnHost + QStringLiteral(":443") : host + QStringLiteral(":8443");
    config.persistentKeepalive = 25;
    config.protocol = request.protocol;
    config.authToken = request.authToken;
    config.refreshToken = request.refreshToken;
    config.cdnHost = cdnHost;
    config.cdnPath = cdnPath;
    config.cdnDomainIndex = request.cdnDomainIndex;
    config.certSpkiSha256 = server.certSpkiSha256;

    const bool connected = co_await WireGuardChannel::connect(config, request.fragmentConfig);
    if (!connected) throw PlainException(QStringLiteral("Failed to establish WireGuard tunnel"));

    m_server = server;
    m_token = request.authToken;
    m_statistics = std::make_unique<HttpTunnelService>(request.protocol);
    if (!m_syncedServers.contains(server.id)) {
      m_syncedServers.insert(server.id);
      syncConfigToBackend(request.publicKey, server.id);
    }
    wireGuardLog().info(kLogBanner);
    wireGuardLog().info(QStringLiteral("WireGuard connected to %1 (%2)").arg(server.name, config.serverEndpoint));
    wireGuardLog().info(kLogBanner);
    co_return config;
  } catch (const std::exception& e) {
    logTrace(e);
    throw PlainException(QStringLiteral("Connection failed: ") + causeOf(e));
  }
}

QCoro::Task<WireGuardConfig> WireGuardService::connectWithConfig(BridgeHopRequest request) {
  try {
    wireGuardLog().info(kLogBanner);
    wireGuardLog().info(QStringLiteral("WireGuard bridge hop: %1, mimicry %2, client address %3")
                            .arg(request.serverEndpoint, request.protocol, request.allocatedIp));
    wireGuardLog().info(kLogBanner);
    WireGuardConfig config;
    config.privateKey = request.privateKey;
    config.publicKey = request.publicKey;
    config.serverPublicKey = request.serverPublicKey;
    config.allocatedIp = request.allocatedIp;
    config.gateway = request.gateway;
    for (const QString& part : request.dns.split(QLatin1Char(','))) config.dns.append(part.trimmed());
    config.mtu = request.mtu;
    config.serverEndpoint = request.serverEndpoint;
    config.persistentKeepalive = 25;
    config.protocol = request.protocol;
    config.authToken = request.authToken;
    config.refreshToken = request.refreshToken;
    const bool connected = co_await WireGuardChannel::connect(config, request.fragmentConfig);
    if (!connected) throw PlainException(QStringLiteral("Failed to establish WireGuard tunnel"));
    m_statistics = std::make_unique<HttpTunnelService>(request.protocol);
    co_return config;
  } catch (const std::exception& e) {
    throw PlainException(QStringLiteral("Bridge connection failed: ") + causeOf(e));
  }
}

QCoro::Task<void> WireGuardService::disconnect() {
  try {
    if (m_statistics) {
      m_statistics->stop();
      m_statistics->printStatistics();
      m_statistics.reset();
    }
    const bool disconnected = co_await WireGuardChannel::disconnect();
    if (!disconnected)
      wireGuardLog().warning(QStringLiteral("Native disconnect returned false (may already be disconnected)"));
    if (m_server) {
      m_controlPlane->notifyDisconnect(QUrl(QStringLiteral("https://%1:8443/wireguard/disconnect").arg(m_server->endpoint())),
                                       m_token, QByteArray(), m_server->certSpkiSha256.value_or(QString()),
                                       QStringLiteral("Server notified of disconnection"));
    }
    m_server.reset();
    wireGuardLog().info(QStringLiteral("WireGuard disconnected"));
  } catch (const std::exception& e) {
    wireGuardLog().error(QStringLiteral("Error during disconnect: ") + causeOf(e));
  }
}

QCoro::Task<QVariantMap> WireGuardService::getStatistics() {
  try {
    QVariantMap statistics = co_await WireGuardChannel::getStatistics();
    co_return statistics;
  } catch (const std::exception&) {
    co_return ChannelAnswers::zeroStatistics();
  }
}

QCoro::Task<QVariantMap> WireGuardService::getStatus() {
  try {
    QVariantMap status = co_await WireGuardChannel::getStatus();
    co_return status;
  } catch (const std::exception&) {
    co_return QVariantMap();
  }
}

QCoro::Task<bool> WireGuardService::syncConfigToBackend(QString publicKey, QString serverId) {
  try {
    const ServersApi::Json answer = co_await m_serversApi.syncWireGuardConfig(publicKey, serverId);
    if (answer.is_object() && answer.contains("success") && answer["success"] == true) {
      const QString id = answer.contains("config_id") ? JsonReader::textForm(answer["config_id"]) : QStringLiteral("null");
      wireGuardLog().info(QStringLiteral("WireGuard config synced to backend (configId: %1)").arg(id));
      co_return true;
    }
    const bool hasMessage = answer.is_object() && answer.contains("message") && answer["message"].is_string();
    wireGuardLog().warning(
        QStringLiteral("Failed to sync WireGuard config: ") +
        (hasMessage ? QString::fromStdString(answer["message"].get<std::string>()) : QStringLiteral("Unknown error")));
    co_return false;
  } catch (const std::exception& e) {
    wireGuardLog().warning(QStringLiteral("Failed to sync WireGuard config: ") + causeOf(e));
    wireGuardLog().warning(QStringLiteral("Connection will still work, but config may not appear in admin panel"));
    co_return false;
  }
}

}  // namespace brelmx
