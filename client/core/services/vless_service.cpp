#include "core/services/vless_service.h"

#include "core/error/plain_exception.h"
#include "core/network/cdn_fronting_config.h"
#include "core/network/doh_service.h"
#include "core/network/iran_split_applier.h"
#include "core/platform/channel_answers.h"
#include "core/platform/channel_call.h"
#include "core/platform/vless_channel.h"
#include "core/services/tunnel_values.h"
#include "core/utils/json_reader.h"
#include "core/utils/logger.h"
#include "data/api/rest/rest_api_client.h"

namespace brelmx {

namespace {

const Logger& log() {
  static const Logger logger(QStringLiteral("VlessService"));
  return logger;
}

using Values = TunnelValues;
using Json = nlohmann::ordered_json;

const QString kBanner(50, QLatin1Char('='));
const QString kFrontedPath = QStringLiteral("/api/v2/data");

bool isOneOf(const QString& text, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (text == QLatin1String(name)) return true;
  }
  return false;
}

// What the transport selects besides the answer.
struct Dial {
  QString host;
  int port = 0;
  QString sni;
  QString fingerprint;
  QString flow;
  std::optional<QString> cdnHost;
};

struct Cover {
  QString sni;
  std::optional<int> port;
};

// The first cover profile whose name is `wanted`; else the answer's REALITY name, else the
// default cover.
Cover matchCover(const Json& answer, const QString& wanted, const QString& answeredSni, const QString& profile) {
  const char* listKey = answer.contains("realityProfiles") ? "realityProfiles" : "reality_profiles";
  if (answer.contains(listKey) && answer[listKey].is_array()) {
    for (const Json& entry : answer[listKey]) {
      if (!entry.is_object()) continue;
      const JsonReader cover(entry);
      const std::optional<QString> sni = cover.text({"sni", "server_name", "serverName"});
      if (!sni || *sni != wanted) continue;
      const std::optional<int> port = Values::portAt(cover, "port", "cover port");
      log().info(QStringLiteral("Reality cover matched to mimicry %1: %2 port %3")
                     .arg(profile, *sni, port ? QString::number(*port) : QStringLiteral("none")));
      return {*sni, port};
    }
  }
  return {answeredSni.isEmpty() ? VlessService::mimicryRealitySni(QString()) : answeredSni, std::nullopt};
}

}  // namespace

VlessService::VlessService(RestApiClient& rest, DohService& doh, std::unique_ptr<ControlPlaneClient> controlPlane,
                           QObject* parent)
    : QObject(parent), m_rest(rest), m_doh(doh), m_controlPlane(std::move(controlPlane)) {}

VlessService::~VlessService() = default;

std::unique_ptr<ControlPlaneClient> VlessService::buildControlPlaneClient() {
  log().info(QStringLiteral("Control-plane HTTP client created (30 s connect, 30 s receive)"));
  return std::make_unique<ControlPlaneClient>(
      log(), HttpTimeouts{std::chrono::seconds(30), std::chrono::seconds(30), std::chrono::seconds(30)});
}

QString VlessService::mimicryFingerprint(const QString& protocol) {
  const QString name = protocol.toLower();
  if (name == QLatin1String("shaparak")) return QStringLiteral("firefox");
  if (name == QLatin1String("facetime")) return QStringLiteral("safari");
  return QStringLiteral("chrome");
}

QString VlessService::mimicryRealitySni(const QString& protocol) {
  const QString name = protocol.toLower();
  if (name == QLatin1String("google")) return QStringLiteral(BRELMX_REALITY_COVER_GOOGLE);
  if (name == QLatin1String("doh")) return QStringLiteral(BRELMX_REALITY_COVER_DOH);
  return QStringLiteral(BRELMX_REALITY_COVER_DEFAULT);
}

QCoro::Task<QString> VlessService::resolveServerEndpointForPlainTcp(QString ipAddress, BrelmXServer server) {
  const QString region = server.region.value_or(QString());
  const QStringList domains = DohService::buildAllDomains(region);
  if (domains.isEmpty()) {
    log().info(QStringLiteral("No DNS domains available for region ") + region);
    co_return ipAddress;
  }
  for (const QString& domain : domains) {
    const std::optional<QString> address = co_await m_doh.resolve(domain);
    if (address) co_return *address;
    log().info(QStringLiteral("DoH resolution missed for ") + domain);
  }
  log().warning(QStringLiteral("All DoH resolution failed, using direct IP: ") + ipAddress);
  co_return ipAddress;
}

QCoro::Task<Json> VlessService::connectionInfo(const ConnectRequest& request, bool plainTcp) {
  try {
    const Json reply = co_await m_rest.get(QStringLiteral("/vless/connection-info"));
    const Json info = reply.is_object() && reply.contains("data") && reply["data"].is_object() ? reply["data"] : reply;
    if (!info.is_object() || !info.contains("vless_uuid") || !info["vless_uuid"].is_string() ||
        info["vless_uuid"].get<std::string>().empty()) {
      co_return Json();
    }
    const auto number = [&info](const char* key, int absent) -> Json {
      return info.contains(key) && info[key].is_number() ? info[key] : Json(absent);
    };
    Json made{{"success", true}, {"vlessUuid", info["vless_uuid"]}};
    if (plainTcp) {
      made["realityPublicKey"] = "";
      made["encryption"] = "none";
      made["serverPort"] = number("plain_tcp_port", 2096);
      made["realityPort"] = number("reality_port", 2083);
      log().info(QStringLiteral("plain-TCP: stable UUID via control plane (no :8443)"));
    } else {
      made["realityPublicKey"] = request.server.realityPublicKey.value_or(QString()).toStdString();
      made["realitySni"] = info.contains("reality_sni") && info["reality_sni"].is_string() ? info["reality_sni"] : Json("");
      if (info.contains("reality_short_id")) made["reality_short_id"] = info["reality_short_id"];
      made["encryption"] = "none";
      made["flow"] = "xtls-rprx-vision";
      made["serverPort"] = number("reality_port", 2083);
      made["realityPort"] = made["serverPort"];
      log().info(QStringLiteral("Reality: control-less via /servers pubkey + connection-info (no :8443)"));
    }
    co_return made;
  } catch (const std::exception& e) {
    log().warning(QStringLiteral("control-plane connection-info failed (%1); falling back to :8443 path").arg(causeOf(e)));
    co_return Json();
  }
}

QCoro::Task<Json> VlessService::askControlPlane(const ConnectRequest& request, const QString& host) {
  const QString transport = request.transport == QLatin1String("cdn_ws") ? QStringLiteral("ws") : request.transport;
  const QByteArray body = QByteArray::fromStdString(nlohmann::json{{"transport", transport.toStdString()}}.dump());
  const QString pin = request.server.certSpkiSha256.value_or(QString());
  // Direct first; the fronted URL once when the direct one fails.
  const QList<QUrl> urls =
      ControlPlaneClient::connectUrls(request.server, host, QStringLiteral("/vless/connect"), request.isIranDomestic, std::nullopt);
  std::optional<ControlPlaneAnswer> reply;
  try {
    reply = co_await m_controlPlane->post(urls.first(), request.authToken, body, pin);
  } catch (const ControlPlaneFailure&) {
    if (urls.size() < 2) {
      log().warning(QStringLiteral("Direct auth failed and no CDN subdomain for this server"));
      throw;
    }
    log().warning(QStringLiteral("Direct auth failed, trying CDN-fronted: ") + urls.last().toString());
  }
  if (!reply) reply = co_await m_controlPlane->post(urls.last(), request.authToken, body, pin);
  Json answer = reply->decoded();
  if (!answer.is_null() && !answer.is_object()) {
    const QString text = QString::fromUtf8(reply->body).left(200);
    throw PlainException(QStringLiteral("VLESS /vless/connect returned a non-JSON body (HTTP %1, content-type: %2): %3")
                             .arg(reply->status)
                             .arg(reply->contentType.isEmpty() ? QStringLiteral("unknown") : QString::fromUtf8(reply->contentType),
                                  text.trimmed().isEmpty() ? QStringLiteral("<empty body>") : text));
  }
  co_return answer;
}

QCoro::Task<VlessConfig> VlessService::connect(ConnectRequest request) {
  const BrelmXServer& server = request.server;
  const QString& transport = request.transport;
  const QString host = server.endpointForRegion(request.userCountryCode);
  try {
    log().info(kBanner);
    log().info(QStringLiteral("VLESS connect: %1, mimicry %2, region %3, host %4")
                   .arg(server.name, request.protocol, server.region.value_or(server.location), host));
    log().info(kBanner);
    if (request.authToken.isEmpty()) throw PlainException(QStringLiteral("Authentication token is empty"));
    log().info(QStringLiteral("Access token length: %1").arg(request.authToken.size()));

    const bool plainTcp = transport == QLatin1String("plain_tcp");
    const bool cdn = transport == QLatin1String("cdn_ws");
    const bool webSocket = isOneOf(transport, {"ws", "websocket"});
    const bool grpc = transport == QLatin1String("grpc");
    const bool reality = !plainTcp && !cdn && !webSocket && !grpc;

    Json answer;
    if (plainTcp || (reality && !server.realityPublicKey.value_or(QString()).isEmpty())) {
      answer = co_await connectionInfo(request, plainTcp);
    }
    if (answer.is_null()) answer = co_await askControlPlane(request, host);

    Dial dial;
    if (plainTcp) dial.host = co_await resolveServerEndpointForPlainTcp(server.ipAddress, server);

    if (answer.is_null()) throw PlainException(QStringLiteral("Server returned null response"));
    ControlPlaneAnswer::requireSuccess(answer);
    const JsonReader reader(answer);
    const QString uuid = Values::required(reader.text({"vlessUuid"}), "vlessUuid");
    const QString realityKey = reader.text({"realityPublicKey"}).value_or(QString());
    const QString encryption = reader.text({"encryption"}).value_or(QStringLiteral("none"));
    const int answeredPort = Values::portAt(reader, "serverPort", "server port").value_or(8443);
    const int realityPort = Values::portAt(reader, "realityPort", "REALITY port").value_or(2083);
    const QString allocated = Values::address(
        reader.text({"allocatedIP", "allocated_ip"}).value_or(QStringLiteral("10.0.0.2/32")), "tunnel address");
    const QStringList dns = Values::dnsServers(
        reader.textList({"dns"}).value_or(QStringList{QStringLiteral("1.1.1.1"), QStringLiteral("8.8.8.8")}));
    const bool splitExcludeIran = reader.flag({"splitExcludeIran"}).value_or(false);
    const QString answeredSni = reader.text({"realitySNI", "realitySni"}).value_or(QString());
    const QString shortId = reader.text({"reality_short_id", "shortId"}).value_or(QString());
    std::optional<QStringList> shortIds = reader.textList({"shortIds"});
    if (!shortIds && !shortId.isEmpty()) shortIds = QStringList{shortId};
    const std::optional<QString> answeredWsPath = reader.text({"wsPath"});
    const QString grpcService = Values::name(reader.text({"grpcServiceName"}).value_or(QStringLiteral("vless-grpc")),
                                             "gRPC service name");

    if (plainTcp) {
      dial.port = answeredPort == 8443 ? 2096 : answeredPort;
    } else if (cdn) {
      dial.cdnHost = request.isIranDomestic
                         ? CdnFrontingConfig::getIranDomesticCdnHost(server.id, server.ipAddress, request.cdnDomainIndex)
                         : CdnFrontingConfig::getCdnHost(server.id, server.ipAddress, request.cdnDomainIndex);
      if (!dial.cdnHost) throw PlainException(QStringLiteral("CDN fronting not available for server ") + server.name);
      dial.host = *dial.cdnHost;
      dial.port = 443;
    } else if (grpc || webSocket) {
      dial = {host, grpc ? answeredPort : 443, host, QStringLiteral("chrome"), QString(), std::nullopt};
    } else {
      const Cover cover = matchCover(answer, mimicryRealitySni(request.protocol), answeredSni, request.protocol);
      dial.host = host;
      dial.port = cover.port.value_or(realityPort);
      dial.sni = Values::host(cover.sni, "REALITY server name");
      dial.fingerprint = mimicryFingerprint(request.protocol);
      dial.flow = reader.text({"flow"}).value_or(QStringLiteral("xtls-rprx-vision"));
    }

    VlessConfig config;
    config.vlessUuid = uuid;
    config.serverEndpoint = dial.host;
    config.serverPort = dial.port;
    config.realityPublicKey = cdn ? QString() : realityKey;
    config.realitySni = dial.sni;
    config.fingerprint = dial.fingerprint;
    config.flow = dial.flow;
    config.encryption = encryption;
    config.protocol = request.protocol;
    config.authToken = request.authToken;
    config.transport = transport;
    config.wsPath = Values::path(cdn || webSocket ? kFrontedPath : answeredWsPath.value_or(QStringLiteral("/vless-ws")),
                                 "WebSocket path");
    config.grpcServiceName = grpcService;
    if (!cdn) config.shortIds = shortIds;
    config.allocatedIP = allocated;
    config.dns = dns;
    if (cdn) {
      config.cdnHost = dial.cdnHost;
      config.cdnPath = kFrontedPath;
    }
    config.cdnDomainIndex = request.cdnDomainIndex;
    config.certSpkiSha256 = server.certSpkiSha256;
    config.tunnelPort = 8443;
    config.splitExcludeIran = splitExcludeIran;
    if (transport == QLatin1String("tcp")) config.useMimicryTunnel = false;
    log().info(QStringLiteral("VLESS tunnel: %1:%2, transport %3, REALITY key %4, server name %5, fingerprint %6, flow %7")
                   .arg(config.serverEndpoint)
                   .arg(config.serverPort)
                   .arg(transport, config.realityPublicKey, config.realitySni, config.fingerprint, config.flow));

    const FragmentConfig fragmentation = FragmentConfig::forTransport(transport, request.fragmentConfig);
    const QStringList ranges = IranSplitApplier::androidExcludeCidrs(splitExcludeIran);
    const bool connected = co_await VlessChannel::connect(config, fragmentation, ranges);
    if (!connected) throw PlainException(QStringLiteral("Failed to establish VLESS tunnel"));
    m_config = config;
    m_server = server;
    log().info(kBanner);
    log().info(QStringLiteral("VLESS connected with mimicry ") + request.protocol);
    log().info(kBanner);
    co_return config;
  } catch (const ControlPlaneFailure& failure) {
    throw PlainException(QStringLiteral("VLESS connection failed: ") + failure.text(ControlPlaneWording::standard));
  } catch (const std::exception& e) {
    log().error(QStringLiteral("VLESS connect failed: ") + causeOf(e));
    throw PlainException(QStringLiteral("VLESS connection failed: ") + causeOf(e));
  }
}

QCoro::Task<void> VlessService::disconnect() {
  try {
    const bool disconnected = co_await VlessChannel::disconnect();
    if (!disconnected) log().warning(QStringLiteral("Native disconnect returned false (may already be disconnected)"));
    if (m_server && m_config) {
      m_controlPlane->notifyDisconnect(QUrl(QStringLiteral("https://%1:8443/vless/disconnect").arg(m_server->endpoint())),
                                       m_config->authToken, QByteArray(), m_server->certSpkiSha256.value_or(QString()),
                                       QStringLiteral("VLESS server notified of disconnection"));
    }
    log().info(QStringLiteral("VLESS disconnected"));
  } catch (const std::exception& e) {
    log().error(QStringLiteral("Error during VLESS disconnect: ") + causeOf(e));
  }
  m_config.reset();
  m_server.reset();
}

QCoro::Task<QVariantMap> VlessService::getStatistics() {
  try {
    QVariantMap statistics = co_await VlessChannel::getStatistics();
    co_return statistics;
  } catch (const std::exception&) {
    co_return ChannelAnswers::zeroStatistics();
  }
}

}  // namespace brelmx
