/*
 * Starts, stops and observes the VLESS tunnel by calling the host, and fetches or clears its
 * diagnostic lines. The configuration, fragmentation settings and excluded address ranges become
 * one map, which gains the kill switch setting before it is sent. Connecting and reading the
 * status throw on failure; the other calls turn a failure into a log entry, a text or zero
 * statistics. State changes reach the caller through a separate stream object.
 */
#include "core/platform/vless_channel.h"

#include "core/platform/channel_answers.h"
#include "core/platform/channel_call.h"
#include "core/utils/logger.h"
#include "data/models/record_json.h"
#include "host/vpn_channel_names.h"

namespace brelmx {

namespace {

const QString kVlessModule = QStringLiteral("VlessChannel");

const Logger& vlessLog() {
  static const Logger logger(kVlessModule);
  return logger;
}

}  // namespace

nlohmann::ordered_json VlessChannel::connectMap(const VlessConfig& config, const FragmentConfig& fragmentConfig,
                                                const QStringList& iranExcludeCidrs) {
  // A CDN host switches several keys together: with one set, REALITY, both tunnel flags and the
  // mimicry profile are turned off and cdnFronting is on.
  const bool fronted = hasText(config.cdnHost);
  nlohmann::ordered_json map;
  map["vpnType"] = "vless";
  map["protocol"] = "vless";
  map["vlessUuid"] = config.vlessUuid.toStdString();
  map["uuid"] = config.vlessUuid.toStdString();
  map["serverEndpoint"] = config.serverEndpoint.toStdString();
  map["serverAddress"] = config.serverEndpoint.toStdString();
  map["serverPort"] = config.serverPort;
  // Needs both a public key and no CDN host. The key itself is still sent below in either case, so
  // the flag, not the key, carries the decision.
  map["realityEnabled"] = !config.realityPublicKey.isEmpty() && !fronted;
  map["realityPublicKey"] = config.realityPublicKey.toStdString();
  map["realitySni"] = config.realitySni.toStdString();
  map["realitySNI"] = config.realitySni.toStdString();
  // An absent list and an empty one both give an empty text; ["a1", "b2"] gives "a1". The
  // "shortIds" key further down carries the list, or null when it is absent.
  map["realityShortId"] = config.shortIds && !config.shortIds->isEmpty() ? config.shortIds->first().toStdString() : "";
  map["flow"] = config.flow.toStdString();
  map["encryption"] = config.encryption.toStdString();
  map["transport"] = config.transport.toStdString();
  map["wsPath"] = config.wsPath.value_or(QStringLiteral("/vless-ws")).toStdString();
  map["grpcServiceName"] = config.grpcServiceName.toStdString();
  map["mimicryProfile"] = fronted ? std::string("none") : config.protocol.toStdString();
  map["authToken"] = config.authToken.toStdString();
  map["accessToken"] = config.authToken.toStdString();
  map["shortIds"] = textListJsonOrNull(config.shortIds);
  map["alpn"] = nullptr;
  map["fingerprint"] = config.fingerprint.toStdString();
  map["allocatedIP"] = config.allocatedIP.toStdString();
  map["dns"] = textListJson(config.dns);
  map["useHttpsTunnel"] = !fronted;
  map["useTcpTunnel"] = !fronted;
  map["cdnFronting"] = fronted;
  map["cdnHost"] = textOrEmpty(config.cdnHost);
  map["certSpkiSha256"] = textOrEmpty(config.certSpkiSha256);
  map["cdnPath"] = textOrEmpty(config.cdnPath);
  map["tunnelPort"] = 8443;
  // Three-valued: an unset option goes out as null, so the host can tell it from an explicit
  // false.
  map["useMimicryTunnel"] = config.useMimicryTunnel ? nlohmann::ordered_json(*config.useMimicryTunnel) : nullptr;
  map["splitExcludeIran"] = config.splitExcludeIran;
  map["iranExcludeCidrs"] = textListJson(iranExcludeCidrs);
  // Merged last, so a fragmentation key replaces an equal key set above. For a configuration that
  // reports CDN fronting, the caller's settings are ignored and the off preset is sent.
  map.update((config.isCdnFronting() ? FragmentConfig::preset(TlsFragmentMode::off) : fragmentConfig).toMap());
  return map;
}

QCoro::Task<bool> VlessChannel::connect(VlessConfig config, FragmentConfig fragmentConfig, QStringList iranExcludeCidrs) {
  const QVariant answer = co_await callVpnChannel(QStringLiteral("connectVless"),
                                                  connectArguments(connectMap(config, fragmentConfig, iranExcludeCidrs)),
                                                  QStringLiteral("Failed to connect VLESS: "));
  // A false result is not a failure: the host may have answered "connecting", and the later state
  // then comes through the stream.
  co_return ChannelAnswers::vlessConnected(answer);
}

QCoro::Task<bool> VlessChannel::disconnect() {
  return callVpnDisconnect(QStringLiteral("disconnectVless"), &ChannelAnswers::disconnected, kVlessModule);
}

QCoro::Task<QVariantMap> VlessChannel::getStatus() {
  const QVariant answer =
      co_await callVpnChannel(QStringLiteral("getVlessStatus"), QVariant(), QStringLiteral("Failed to get VLESS status: "));
  // An answer that is not a map becomes an empty map, so callers must expect keys to be absent.
  co_return answer.toMap();
}

QCoro::Task<QVariantMap> VlessChannel::getStatistics() {
  return callVpnStatistics(QStringLiteral("getVlessStatistics"));
}

QCoro::Task<QString> VlessChannel::getDebugLogs() {
  try {
    const QVariant answer = co_await callVpnChannel(QStringLiteral("getVlessDebugLogs"), QVariant(), QString());
    co_return ChannelAnswers::debugLines(answer);
  } catch (const std::exception& e) {
    // The failure is returned as the log text itself, so a caller cannot tell it from real lines
    // except by its wording.
    co_return QStringLiteral("Error getting logs: ") + causeOf(e);
  }
}

QCoro::Task<void> VlessChannel::clearDebugLogs() {
  // The host's answer is ignored and a failure only logged, so completion does not prove that the
  // lines are gone.
  try {
    co_await callVpnChannel(QStringLiteral("clearVlessDebugLogs"), QVariant(), QString());
  } catch (const std::exception& e) {
    vlessLog().warning(QStringLiteral("Error clearing logs: ") + causeOf(e));
  }
}

std::unique_ptr<StateTextStream> VlessChannel::connectionStateStream() {
  // Uses stateText, so an event without a state text arrives as "unknown" rather than as raw JSON.
  return std::make_unique<StateTextStream>(vpn_channels::kVlessState, &ChannelAnswers::stateText);
}

}  // namespace brelmx
