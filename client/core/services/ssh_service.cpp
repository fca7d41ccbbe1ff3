#include "core/services/ssh_service.h"

#include "core/error/plain_exception.h"
#include "core/network/cdn_fronting_config.h"
#include "core/platform/channel_answers.h"
#include "core/platform/channel_call.h"
#include "core/platform/ssh_channel.h"
#include "core/services/tunnel_values.h"
#include "core/utils/json_reader.h"
#include "core/utils/logger.h"

namespace brelmx {

namespace {

const Logger& sshLog() {
  static const Logger logger(QStringLiteral("SshService"));
  return logger;
}

void info(const QString& line) { sshLog().info(QStringLiteral("SSH_SERVICE: ") + line); }
void fault(const QString& line) { sshLog().error(QStringLiteral("SSH_SERVICE ERROR: ") + line); }

using Values = TunnelValues;

}  // namespace

SshService::SshService(std::unique_ptr<ControlPlaneClient> controlPlane, QObject* parent)
    : QObject(parent), m_controlPlane(std::move(controlPlane)) {}

SshService::~SshService() = default;

std::unique_ptr<ControlPlaneClient> SshService::buildControlPlaneClient() {
  info(QStringLiteral("Control-plane HTTP client created (30 s connect, 30 s receive)"));
  return std::make_unique<ControlPlaneClient>(
      sshLog(), HttpTimeouts{std::chrono::seconds(30), std::chrono::seconds(30), std::chrono::seconds(30)});
}

QCoro::Task<SshConfig> SshService::connect(ConnectRequest request) {
  const BrelmXServer& server = request.server;
  const QString host = server.endpointForRegion(request.userCountryCode);
  try {
    info(QStringLiteral("Connecting to %1 (transport=%2, host=%3)").arg(server.name, request.transport, host));
    if (request.authToken.isEmpty()) throw PlainException(QStringLiteral("Authentication token is empty"));
    info(QStringLiteral("Access token length: %1").arg(request.authToken.size()));

    const QByteArray body = QByteArray::fromStdString(nlohmann::json{{"transport", request.transport.toStdString()}}.dump());
    const QList<QUrl> urls = ControlPlaneClient::connectUrls(server, host, QStringLiteral("/ssh/connect"),
                                                             request.isIranDomestic, request.userCountryCode);
    const ControlPlaneAnswer reply = co_await m_controlPlane->postToFirst(
        urls, request.authToken, body, server.certSpkiSha256.value_or(QString()),
        QStringLiteral("SSH_SERVICE: auth attempt failed ("), ControlPlaneWording::ssh);
    const nlohmann::ordered_json answer = reply.decoded();
    if (!answer.is_object()) {
      throw PlainException(QStringLiteral("Server returned unexpected response type: %1. SSH may not be enabled on this server.")
                               .arg(Values::kindName(answer)));
    }
    ControlPlaneAnswer::requireSuccess(answer);

    const JsonReader reader(answer);
    SshConfig config;
    config.serverEndpoint = host;
    config.port = Values::port(Values::required(reader.wholeNumber({"port"}), "port"), "SSH port");
    if (const auto ossh = reader.wholeNumber({"osshPort"})) config.osshPort = Values::port(*ossh, "OSSH port");
    config.hostKeyFingerprint = Values::required(reader.text({"hostKeyFingerprint"}), "hostKeyFingerprint");
    config.username = Values::required(reader.text({"username"}), "username");
    config.allocatedIp = Values::address(Values::required(reader.text({"allocatedIp"}), "allocatedIp"), "tunnel address");
    config.gateway = Values::address(Values::required(reader.text({"gateway"}), "gateway"), "gateway", false);
    config.dns = Values::dnsServers(
        reader.textList({"dns"}).value_or(QStringList{QStringLiteral("1.1.1.1"), QStringLiteral("8.8.8.8")}));
    config.mtu = Values::mtu(reader.wholeNumber({"mtu"}).value_or(1400));
    config.authToken = request.authToken;
    config.transport = request.transport;
    config.protocol = request.protocol;
    config.osshEnabled = reader.flag({"osshEnabled"}).value_or(false);
    config.osshKeyword = reader.text({"osshKeyword"});
    if (const auto wsPath = reader.text({"wsPath"})) config.wsPath = Values::path(*wsPath, "WebSocket path");

    if (request.transport == QLatin1String("ossh_cdn") || request.transport == QLatin1String("ossh_ws")) {
      config.cdnHost = request.isIranDomestic
                           ? CdnFrontingConfig::getIranDomesticCdnHost(server.id, server.ipAddress, request.cdnDomainIndex)
                           : CdnFrontingConfig::getCdnHost(server.id, server.ipAddress, request.cdnDomainIndex);
      if (!config.cdnHost) throw PlainException(QStringLiteral("CDN domain not available for server ") + server.name);
      config.cdnPath = QStringLiteral("/api/v2/terminal");
      info(QStringLiteral("Front host %1:443, path %2").arg(*config.cdnHost, *config.cdnPath) +
           (request.transport == QLatin1String("ossh_ws") ? QStringLiteral(", standing for ") + host : QString()));
    }
    config.cdnDomainIndex = request.cdnDomainIndex;
    config.certSpkiSha256 = server.certSpkiSha256;

    const bool connected = co_await SshChannel::connect(config);
    if (!connected) throw PlainException(QStringLiteral("Failed to establish SSH tunnel"));
    m_config = config;
    m_server = server;
    info(QStringLiteral("SSH Connection Established! (transport=%1)").arg(request.transport));
    co_return config;
  } catch (const ControlPlaneFailure& failure) {
    fault(QStringLiteral("connect failed: ") + failure.text(ControlPlaneWording::ssh));
    throw PlainException(QStringLiteral("SSH connection failed: ") + failure.text(ControlPlaneWording::ssh));
  } catch (const std::exception& e) {
    fault(QStringLiteral("connect failed: ") + causeOf(e));
    throw PlainException(QStringLiteral("SSH connection failed: ") + causeOf(e));
  }
}

QCoro::Task<void> SshService::disconnect() {
  try {
    const bool disconnected = co_await SshChannel::disconnect();
    if (!disconnected) info(QStringLiteral("Native disconnect returned false"));
    if (m_server && m_config) {
      m_controlPlane->notifyDisconnect(QUrl(QStringLiteral("https://%1:8443/ssh/disconnect").arg(m_server->endpoint())),
                                       m_config->authToken, QByteArray(), m_server->certSpkiSha256.value_or(QString()),
                                       QStringLiteral("SSH_SERVICE: Server notified of disconnection"));
    }
    info(QStringLiteral("Disconnected successfully"));
  } catch (const std::exception& e) {
    fault(QStringLiteral("Disconnect error: ") + causeOf(e));
  }
  m_config.reset();
  m_server.reset();
}

QCoro::Task<QVariantMap> SshService::getStatistics() {
  try {
    QVariantMap statistics = co_await SshChannel::getStatistics();
    co_return statistics;
  } catch (const std::exception&) {
    co_return ChannelAnswers::zeroStatistics();
  }
}

}  // namespace brelmx
