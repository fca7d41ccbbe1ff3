/*
 * Controls the BrelmConnect tunnel through named calls on the VPN channel. connect flattens the
 * config, the fragment settings and the excluded ranges into one JSON map and sends it; the other
 * calls carry no such map. Answers arrive as QVariant and are reduced to a bool, a map or text.
 * connect and getStatus let an exception reach the caller, while getDebugLogs turns it into text.
 * State changes come separately, through the stream.
 */
#include "core/platform/brelmconnect_channel.h"

#include "core/platform/channel_answers.h"
#include "core/platform/channel_call.h"
#include "core/utils/json_reader.h"
#include "data/models/record_json.h"
#include "host/vpn_channel_names.h"

namespace brelmx {

// The map contains the password and the token, so it must not be logged as a whole.
nlohmann::ordered_json BrelmConnectChannel::connectMap(const BrelmConnectConfig& config,
                                                       const std::optional<FragmentConfig>& fragmentConfig,
                                                       const QStringList& iranExcludeCidrs) {
  nlohmann::ordered_json map;
  map["vpnType"] = "brelmconnect";
  map["protocol"] = "brelmconnect";
  // The address goes out under two keys, as does the token below. Each pair is filled from one
  // field, so its two values cannot differ.
  map["serverAddr"] = config.serverAddr.toStdString();
  map["serverAddress"] = config.serverAddr.toStdString();
  map["serverPort"] = config.serverPort;
  map["dtlsPort"] = config.dtlsPort;
  map["username"] = config.username.toStdString();
  map["password"] = config.password.toStdString();
  map["authToken"] = config.authToken.toStdString();
  map["accessToken"] = config.authToken.toStdString();
  // The key is assigned whether or not the config has a value, so its presence tells the receiver
  // nothing; the value has to be looked at.
  map["allocatedIPv4"] = toJsonOrNull(config.allocatedIPv4);
  map["allocatedIPv6"] = toJsonOrNull(config.allocatedIPv6);
  map["gatewayIPv4"] = config.gatewayIPv4.toStdString();
  map["gatewayIPv6"] = toJsonOrNull(config.gatewayIPv6);
  map["fipsEnabled"] = config.fipsEnabled;
  map["dtlsCiphers"] = toJsonOrNull(config.dtlsCiphers);
  map["ipv6Enabled"] = config.ipv6Enabled;
  map["mtu"] = config.mtu;
  map["dns"] = textListJson(config.dns);
  // The config's protocol travels under this key; the "protocol" key above is a constant.
  map["mimicryProfile"] = config.protocol.toStdString();
  // This and the next entry are fixed, so no config value can change them.
  map["serverCert"] = nullptr;
  map["allowInsecureCerts"] = false;
  // Only the exact text "none" gives false; an empty protocol or "None" gives true.
  map["useTcpTunnel"] = config.protocol != QLatin1String("none");
  map["utlsFingerprint"] = toJsonOrNull(config.utlsFingerprint);
  map["useWebSocket"] = config.useWebSocket;
  map["webSocketPath"] = toJsonOrNull(config.webSocketPath);
  map["enablePadding"] = config.enablePadding;
  map["minPaddingBytes"] = toJsonOrNull(config.minPaddingBytes);
  map["maxPaddingBytes"] = toJsonOrNull(config.maxPaddingBytes);
  map["fakeSni"] = toJsonOrNull(config.fakeSni);
  map["realHost"] = toJsonOrNull(config.realHost);
  map["region"] = toJsonOrNull(config.region);
  map["iranExcludeCidrs"] = textListJson(iranExcludeCidrs);
  map["cdnFronting"] = config.isCdnFronting();
  map["cdnHost"] = textOrEmpty(config.cdnHost);
  map["certSpkiSha256"] = textOrEmpty(config.certSpkiSha256);
  map["cdnPath"] = textOrEmpty(config.cdnPath);
  map["cdnDomainIndex"] = config.cdnDomainIndex;
  // Merged last, because update overwrites keys that already exist. With CDN fronting the caller's
  // settings are replaced by the off preset, so those keys are still sent. Without a
  // fragmentConfig nothing is merged, fronting or not.
  if (fragmentConfig) {
    map.update((config.isCdnFronting() ? FragmentConfig::preset(TlsFragmentMode::off) : *fragmentConfig).toMap());
  }
  return map;
}

QCoro::Task<bool> BrelmConnectChannel::connect(BrelmConnectConfig config, std::optional<FragmentConfig> fragmentConfig,
                                               QStringList iranExcludeCidrs) {
  // The map is built in full before the call is awaited, from parameters the coroutine holds by
  // value, so the caller's own objects may change or go away meanwhile.
  const QVariant answer = co_await callVpnChannel(QStringLiteral("connectOpenConnect"),
                                                  connectArguments(connectMap(config, fragmentConfig, iranExcludeCidrs)),
                                                  QStringLiteral("Failed to connect BrelmConnect: "));
  co_return ChannelAnswers::brelmConnectConnected(answer);
}

QCoro::Task<bool> BrelmConnectChannel::disconnect() {
  // Not a coroutine itself: it hands on the helper's task, as getStatistics does.
  return callVpnDisconnect(QStringLiteral("disconnectOpenConnect"), &ChannelAnswers::disconnected,
                           QStringLiteral("BrelmConnectChannel"));
}

QCoro::Task<QVariantMap> BrelmConnectChannel::getStatus() {
  const QVariant answer = co_await callVpnChannel(QStringLiteral("getOpenConnectStatus"), QVariant(),
                                                  QStringLiteral("Failed to get BrelmConnect status: "));
  // An answer that cannot be read as a map, a null one included, becomes an empty map.
  co_return answer.toMap();
}

QCoro::Task<QVariantMap> BrelmConnectChannel::getStatistics() {
  return callVpnStatistics(QStringLiteral("getOpenConnectStatistics"));
}

QCoro::Task<QString> BrelmConnectChannel::getDebugLogs() {
  try {
    const QVariant answer = co_await callVpnChannel(QStringLiteral("getOpenConnectDebugLogs"), QVariant(), QString());
    // A null answer means there are no logs and gets a text of its own, so a viewer does not show
    // a blank page.
    co_return answer.isNull() ? QStringLiteral("No logs available") : ChannelAnswers::textForm(answer);
  } catch (const std::exception& e) {
    // The failure is returned as ordinary text, so a caller can tell it from real logs only by its
    // wording.
    co_return QStringLiteral("Error getting logs: ") + causeOf(e);
  }
}

std::unique_ptr<StateTextStream> BrelmConnectChannel::connectionStateStream() {
  // Each call creates a new stream, owned by the caller.
  return std::make_unique<StateTextStream>(vpn_channels::kBrelmConnectState, &ChannelAnswers::stateText);
}

}  // namespace brelmx
