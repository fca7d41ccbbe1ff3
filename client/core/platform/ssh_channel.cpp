/*
 * Starts, stops and observes the SSH tunnel by calling the host. A configuration is flattened into
 * one map, sent with the kill switch setting added, and the answer is reduced to a boolean.
 * Connecting throws on failure, while disconnecting and reading statistics turn failures into
 * plain results. State changes come separately, through a stream object the caller owns.
 */
#include "core/platform/ssh_channel.h"

#include "core/error/plain_exception.h"
#include "core/platform/channel_answers.h"
#include "core/platform/channel_call.h"
#include "data/models/record_json.h"
#include "host/method_channel.h"
#include "host/platform_error.h"
#include "host/vpn_channel_names.h"

namespace brelmx {

nlohmann::ordered_json SshChannel::connectMap(const SshConfig& config) {
  // This one comparison drives three keys below: "ossh_cdn" gives mimicryProfile "none",
  // useHttpsTunnel false and cdnFronting true; any other transport gives the configured protocol,
  // true and false.
  const bool cdn = config.transport == QLatin1String("ossh_cdn");
  nlohmann::ordered_json map;
  map["vpnType"] = "ssh";
  map["protocol"] = "ssh";
  map["serverEndpoint"] = config.serverEndpoint.toStdString();
  map["serverAddress"] = config.serverEndpoint.toStdString();
  map["port"] = config.effectivePort();
  map["sshPort"] = config.port;
  // An unset port is sent as 0, which keeps null out of the map.
  map["osshPort"] = config.osshPort.value_or(0);
  map["hostKeyFingerprint"] = config.hostKeyFingerprint.toStdString();
  map["username"] = config.username.toStdString();
  map["authToken"] = config.authToken.toStdString();
  map["accessToken"] = config.authToken.toStdString();
  map["transport"] = config.transport.toStdString();
  map["osshEnabled"] = config.osshEnabled;
  map["osshKeyword"] = textOrEmpty(config.osshKeyword);
  map["allocatedIP"] = config.allocatedIp.toStdString();
  map["gateway"] = config.gateway.toStdString();
  map["dns"] = textListJson(config.dns);
  map["mtu"] = config.mtu;
  map["mimicryProfile"] = cdn ? std::string("none") : config.protocol.toStdString();
  map["useHttpsTunnel"] = !cdn;
  map["cdnFronting"] = cdn;
  map["cdnHost"] = textOrEmpty(config.cdnHost);
  map["certSpkiSha256"] = textOrEmpty(config.certSpkiSha256);
  map["cdnPath"] = textOrEmpty(config.cdnPath);
  // The default path applies only when none is set; a path set to an empty text is sent empty.
  map["wsPath"] = config.wsPath.value_or(QStringLiteral("/api/v2/terminal")).toStdString();
  return map;
}

QCoro::Task<bool> SshChannel::connect(SshConfig config) {
  // Calls the channel directly because callVpnChannel would already have turned a PlatformError
  // into a PlainException, and the two prefixes could no longer be told apart.
  const MethodChannel channel(QString::fromLatin1(vpn_channels::kMethods));
  try {
    const QVariant answer = co_await channel.invokeMethod(QStringLiteral("connectSsh"), connectArguments(connectMap(config)));
    co_return ChannelAnswers::sshSucceeded(answer);
  } catch (const PlatformError& e) {
    throw PlainException(QStringLiteral("SSH platform error: ") + e.message());
  } catch (const std::exception& e) {
    throw PlainException(QStringLiteral("Failed to connect SSH: ") + causeOf(e));
  }
}

QCoro::Task<bool> SshChannel::disconnect() {
  // Uses the same reader as connect, so only a bare true or a true "success" counts; a "state"
  // text is not looked at.
  return callVpnDisconnect(QStringLiteral("disconnectSsh"), &ChannelAnswers::sshSucceeded, QStringLiteral("SshChannel"));
}

QCoro::Task<QVariantMap> SshChannel::getStatistics() {
  try {
    const QVariant answer = co_await callVpnChannel(QStringLiteral("getSshStats"), QVariant(), QString());
    // Unlike callVpnStatistics, the map is not normalised: additional keys survive, and the three
    // usual ones may be missing.
    co_return answer.typeId() == QMetaType::QVariantMap ? answer.toMap() : ChannelAnswers::zeroStatistics();
  } catch (const std::exception&) {
    co_return ChannelAnswers::zeroStatistics();
  }
}

std::unique_ptr<StateTextStream> SshChannel::connectionStateStream() {
  return std::make_unique<StateTextStream>(vpn_channels::kSshState, &ChannelAnswers::sshStateText);
}

}  // namespace brelmx
