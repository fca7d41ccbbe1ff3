#include "core/services/brelmconnect_service.h"

#include "core/error/plain_exception.h"
#include "core/network/cdn_fronting_config.h"
#include "core/network/http_client.h"
#include "core/network/iran_split_applier.h"
#include "core/platform/brelmconnect_channel.h"
#include "core/platform/channel_answers.h"
#include "core/platform/channel_call.h"
#include "core/services/tunnel_values.h"
#include "core/utils/json_reader.h"
#include "core/utils/logger.h"
#include "core/utils/value_text.h"

namespace brelmx {

namespace {

const Logger& brelmConnectLog() {
  static const Logger logger(QStringLiteral("BrelmConnectService"));
  return logger;
}

using Values = TunnelValues;
using Json = nlohmann::ordered_json;

std::optional<int> countAt(const JsonReader& reader, const char* key) {
  const std::optional<qint64> value = reader.wholeNumber({key});
  if (!value) return std::nullopt;
  return static_cast<int>(*value);
}

std::optional<QString> checked(const std::optional<QString>& value, QString (*check)(const QString&, const char*),
                               const char* what) {
  if (!value) return std::nullopt;
  return check(*value, what);
}

QString addressWithPrefix(const QString& value, const char* what) { return Values::address(value, what, true); }
QString plainAddress(const QString& value, const char* what) { return Values::address(value, what, false); }

}  // namespace

BrelmConnectService::BrelmConnectService(std::unique_ptr<ControlPlaneClient> controlPlane, Clock& clock, QObject* parent)
    : QObject(parent), m_controlPlane(std::move(controlPlane)), m_clock(clock) {}

BrelmConnectService::~BrelmConnectService() = default;

std::unique_ptr<ControlPlaneClient> BrelmConnectService::buildControlPlaneClient() {
  brelmConnectLog().info(QStringLiteral("Control-plane HTTP client created (30 s connect, 30 s receive)"));
  return std::make_unique<ControlPlaneClient>(
      brelmConnectLog(), HttpTimeouts{std::chrono::seconds(30), std::chrono::seconds(30), std::chrono::seconds(30)});
}

QCoro::Task<BrelmConnectConfig> BrelmConnectService::connect(ConnectRequest request) {
  // Any failure but the control plane's is logged with the host's diagnostics first.
  std::optional<QString> cause;
  try {
    BrelmConnectConfig config = co_await establish(request);
    co_return config;
  } catch (const ControlPlaneFailure& failure) {
    throw PlainException(QStringLiteral("BrelmConnect connection failed: ") + failure.text(ControlPlaneWording::standard));
  } catch (const std::exception& e) {
    cause = causeOf(e);
  }
  brelmConnectLog().error(QStringLiteral("BrelmConnect connect failed: ") + *cause);
  co_await m_clock.sleep(std::chrono::milliseconds(500));
  try {
    const QString lines = co_await BrelmConnectChannel::getDebugLogs();
    brelmConnectLog().info(QStringLiteral("=== BrelmConnect CDN Diagnostic Logs ==="));
    brelmConnectLog().info(lines);
    brelmConnectLog().info(QStringLiteral("=== End CDN Diagnostic Logs ==="));
  } catch (const std::exception&) {
  }
  throw PlainException(QStringLiteral("BrelmConnect connection failed: ") + *cause);
}

QCoro::Task<BrelmConnectConfig> BrelmConnectService::establish(const ConnectRequest& request) {
  const BrelmXServer& server = request.server;
  const bool fronted = request.transport != BrelmConnectTransport::direct;
  brelmConnectLog().info(kLogBanner);
  brelmConnectLog().info(QStringLiteral("BrelmConnect connect: %1, mimicry %2, FIPS %3, IPv6 %4, region %5")
                             .arg(server.name, request.protocol, boolText(request.fipsEnabled),
                                  boolText(request.ipv6Enabled), server.region.value_or(server.location)));
  brelmConnectLog().info(QStringLiteral("Anti-Censorship: false, transport: ") +
                         (fronted ? QStringLiteral("CDN (auto)") : QStringLiteral("Direct HTTPS")) +
                         (request.transport == BrelmConnectTransport::cdnFronting
                              ? QStringLiteral(", front domain %1").arg(request.cdnDomainIndex)
                              : QString()));
  brelmConnectLog().info(kLogBanner);
  const QString host = server.endpointForRegion(request.userCountryCode);
  if (request.authToken.isEmpty()) throw PlainException(QStringLiteral("Authentication token is empty"));
  brelmConnectLog().info(QStringLiteral("Access token length: %1").arg(request.authToken.size()));

  const Json body{{"fipsEnabled", request.fipsEnabled},
                  {"mimicry", request.protocol.toStdString()},
                  {"region", server.region ? Json(server.region->toStdString()) : Json(nullptr)},
                  {"useAntiCensorship", false}};
  const bool arvan = request.transport == BrelmConnectTransport::arvanCdn;
  const QList<QUrl> urls = ControlPlaneClient::connectUrls(server, host, QStringLiteral("/brelmconnect/connect"), arvan, std::nullopt);
  const ControlPlaneAnswer reply = co_await m_controlPlane->postToFirst(
      urls, request.authToken, QByteArray::fromStdString(body.dump()), server.certSpkiSha256.value_or(QString()),
      QStringLiteral("BrelmConnect auth attempt failed ("), ControlPlaneWording::standard);
  const Json answer = reply.decoded();
  if (!answer.is_null() && !answer.is_object()) {
    throw PlainException(QStringLiteral("Server returned unexpected response type: ") + Values::kindName(answer));
  }
  ControlPlaneAnswer::requireSuccess(answer);

  const JsonReader reader(answer);
  // The session values count from this answer on, whatever becomes of the tunnel.
  m_sessionCookie = reader.text({"sessionCookie"});
  m_reconnectToken = reader.text({"reconnectToken"});
  m_sessionId = reader.text({"sessionId"});

  BrelmConnectConfig config;
  config.serverAddr = Values::host(reader.text({"serverAddr"}).value_or(server.hostname.value_or(server.ipAddress)), "gateway host");
  config.serverPort = Values::portAt(reader, "serverPort", "TLS port").value_or(8443);
  config.dtlsPort = Values::portAt(reader, "dtlsPort", "DTLS port").value_or(8443);
  config.username = reader.text({"username", "display_name"}).value_or(QStringLiteral("user"));
  config.password = reader.text({"password"}).value_or(QString());
  brelmConnectLog().info(QStringLiteral("Session password length: %1 (empty: %2)")
                             .arg(config.password.size())
                             .arg(boolText(config.password.isEmpty())));
  config.allocatedIPv4 = checked(reader.text({"allocatedIPv4"}), addressWithPrefix, "IPv4 tunnel address");
  config.allocatedIPv6 = checked(reader.text({"allocatedIPv6"}), addressWithPrefix, "IPv6 tunnel address");
  config.gatewayIPv4 = plainAddress(reader.text({"gatewayIPv4"}).value_or(QStringLiteral("10.10.0.1")), "IPv4 gateway");
  config.gatewayIPv6 = checked(reader.text({"gatewayIPv6"}), plainAddress, "IPv6 gateway");
  config.fipsEnabled = request.fipsEnabled || reader.flag({"fipsEnabled"}).value_or(false);
  config.ipv6Enabled = request.ipv6Enabled && reader.flag({"ipv6Enabled"}).value_or(false);
  if (config.fipsEnabled) {
    config.dtlsCiphers = reader.text({"dtlsCiphers"}).value_or(QStringLiteral("OC-DTLS1_2-AES256-GCM:OC-DTLS1_2-AES128-GCM"));
  }
  config.mtu = Values::mtu(reader.wholeNumber({"mtu"}).value_or(1420));
  config.dns = Values::iranianDns(server).value_or(Values::dnsServers(
      reader.textList({"dns"}).value_or(QStringList{QStringLiteral("8.8.8.8"), QStringLiteral("8.8.4.4")})));
  config.utlsFingerprint = reader.text({"utlsFingerprint"});
  config.fakeSni = checked(reader.text({"fakeSni"}), Values::host, "cover server name");
  config.realHost = checked(reader.text({"realHost"}), Values::host, "real host");
  config.webSocketPath = checked(reader.text({"webSocketPath"}), Values::path, "WebSocket path");
  config.useWebSocket = reader.flag({"useWebSocket"}).value_or(false);
  config.enablePadding = reader.flag({"enablePadding"}).value_or(false);
  config.minPaddingBytes = countAt(reader, "minPaddingBytes");
  config.maxPaddingBytes = countAt(reader, "maxPaddingBytes");
  const bool splitExcludeIran = reader.flag({"splitExcludeIran"}).value_or(false);

  if (fronted) {
    config.cdnHost = arvan ? CdnFrontingConfig::getIranDomesticCdnHost(server.id, server.ipAddress, request.cdnDomainIndex)
                           : CdnFrontingConfig::getCdnHost(server.id, server.ipAddress, request.cdnDomainIndex);
    if (!config.cdnHost) throw PlainException(QStringLiteral("Server does not support CDN fronting (no subdomain mapping)"));
    config.cdnPath = QStringLiteral("/api/v2/events");
  }
  config.protocol = request.protocol;
  config.authToken = request.authToken;
  config.allowInsecureCerts = false;
  config.region = server.region;
  config.certSpkiSha256 = server.certSpkiSha256;
  config.cdnDomainIndex = request.cdnDomainIndex;
  config.sessionCookie = m_sessionCookie;
  config.reconnectToken = m_reconnectToken;
  config.previousSessionId = m_sessionId;

  if (config.cdnHost) co_await preflight(*config.cdnHost);

  const QStringList ranges = IranSplitApplier::androidExcludeCidrs(splitExcludeIran);
  const bool connected = co_await BrelmConnectChannel::connect(config, request.fragmentConfig, ranges);
  if (!connected) throw PlainException(QStringLiteral("Failed to establish BrelmConnect tunnel"));
  m_config = config;
  m_server = server;
  brelmConnectLog().info(kLogBanner);
  brelmConnectLog().info(QStringLiteral("BrelmConnect connected: FIPS %1, IPv6 %2, mimicry %3")
                             .arg(boolText(config.fipsEnabled), boolText(config.ipv6Enabled), config.protocol) +
                         (config.cdnHost ? QStringLiteral(", front host ") + *config.cdnHost : QString()));
  brelmConnectLog().info(kLogBanner);
  co_return config;
}

QCoro::Task<void> BrelmConnectService::preflight(QString frontHost) {
  HttpClient http(HttpTimeouts{std::chrono::seconds(15), std::chrono::seconds(15), std::chrono::seconds(15)}, m_clock);
  const QUrl url(QStringLiteral("https://") + frontHost + QStringLiteral("/health"));
  const HttpClient::Result result = co_await http.get(url);
  if (result.answered()) {
    brelmConnectLog().info(QStringLiteral("CDN pre-flight: %1 returned %2").arg(url.toString()).arg(result.status));
  } else {
    brelmConnectLog().warning(
        QStringLiteral("CDN pre-flight: front host %1 is not reachable (%2)").arg(frontHost, result.errorString));
  }
}

QCoro::Task<void> BrelmConnectService::disconnect() {
  try {
    const bool disconnected = co_await BrelmConnectChannel::disconnect();
    if (!disconnected)
      brelmConnectLog().warning(QStringLiteral("Native disconnect returned false (may already be disconnected)"));
    if (m_server && m_config) {
      const Json body{{"sessionId", m_sessionId ? Json(m_sessionId->toStdString()) : Json(nullptr)}, {"preserveSession", false}};
      m_controlPlane->notifyDisconnect(
          QUrl(QStringLiteral("https://%1:8443/brelmconnect/disconnect").arg(m_server->endpoint())), m_config->authToken,
          QByteArray::fromStdString(body.dump()), m_server->certSpkiSha256.value_or(QString()),
          QStringLiteral("BrelmConnect server notified of disconnection"));
    }
    brelmConnectLog().info(QStringLiteral("BrelmConnect disconnected"));
  } catch (const std::exception& e) {
    brelmConnectLog().error(QStringLiteral("Error during BrelmConnect disconnect: ") + causeOf(e));
  }
  m_sessionCookie.reset();
  m_reconnectToken.reset();
  m_sessionId.reset();
  m_config.reset();
  m_server.reset();
}

QCoro::Task<QVariantMap> BrelmConnectService::getStatistics() {
  try {
    QVariantMap statistics = co_await BrelmConnectChannel::getStatistics();
    co_return statistics;
  } catch (const std::exception&) {
    co_return ChannelAnswers::zeroStatistics();
  }
}

}  // namespace brelmx
