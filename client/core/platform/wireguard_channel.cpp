/*
 * Sends WireGuard requests to the host as named calls on the VPN channel and turns its loosely
 * typed answers into plain results. Other operations simply await a channel helper, but connecting
 * races that helper against a clock timer, with both sides reporting into one shared record. The
 * methods keep no state between calls. Failures come out as exceptions that carry the operation's
 * prefix, except for disconnecting and the kill switch, which report them in their result.
 */
#include "core/platform/wireguard_channel.h"

#include <exception>

#include "core/error/plain_exception.h"
#include "core/platform/channel_answers.h"
#include "core/platform/channel_call.h"
#include "core/utils/clock.h"
#include "core/utils/logger.h"
#include "core/utils/shared_completion.h"
#include "data/models/record_json.h"
#include "host/vpn_channel_names.h"

namespace brelmx {

namespace {

const QString kWireGuardModule = QStringLiteral("WireGuardChannel");

const Logger& wireGuardChannelLog() {
  static const Logger logger(kWireGuardModule);
  return logger;
}

const QString kConnectPrefix = QStringLiteral("Failed to connect: ");

// The host's answer racing the time limit; shared so that a late answer has somewhere to land.
struct ConnectRace {
  // Completed by the relay or by the timer, whichever comes first, so completion alone does not
  // say which of them it was.
  SharedCompletion done;
  // Set for an answer and for a failure alike; it stays false only while the host is silent.
  bool answered = false;
  QVariant answer;
  // Keeps a failed call until connect() rethrows it. Nothing awaits the relay, so an exception
  // leaving it would reach no one.
  std::exception_ptr failure;
};

// Takes the shared pointer by value, so the record outlives a connect() that gave up: an answer
// after 50 s is still written to a live record, which then goes away with this coroutine.
QCoro::Task<void> relayConnect(std::shared_ptr<ConnectRace> race, QVariant arguments) {
  try {
    race->answer = co_await callVpnChannel(QString::fromUtf8("connect"), std::move(arguments), kConnectPrefix);
  } catch (...) {
    race->failure = std::current_exception();
  }
  // The result is stored before the flag, and the flag before the completion, because completing
  // lets connect() go on and read both.
  race->answered = true;
  race->done.complete();
}

QVariantMap enabledArgument(bool enabled) { return {{QStringLiteral("enabled"), enabled}}; }

}  // namespace

nlohmann::ordered_json WireGuardChannel::connectMap(const WireGuardConfig& config,
                                                    const std::optional<FragmentConfig>& fragmentConfig) {
  nlohmann::ordered_json map;
  map["configFile"] = config.toConfigFile().toStdString();
  map["privateKey"] = config.privateKey.toStdString();
  map["publicKey"] = config.publicKey.toStdString();
  map["serverPublicKey"] = config.serverPublicKey.toStdString();
  map["serverEndpoint"] = config.serverEndpoint.toStdString();
  map["allocatedIp"] = config.allocatedIp.toStdString();
  map["allowedIPs"] = "0.0.0.0/0, ::/0";
  map["gateway"] = config.gateway.toStdString();
  map["dns"] = textListJson(config.dns);
  map["mtu"] = config.mtu;
  map["protocol"] = "wireguard";
  // The tunnel kind above is fixed; config.protocol travels as the mimicry profile instead.
  map["mimicryProfile"] = config.protocol.toStdString();
  map["authToken"] = config.authToken.toStdString();
  // The same token goes out under two names, so a change to one line has to be made to the other.
  map["accessToken"] = config.authToken.toStdString();
  map["refreshToken"] = textOrEmpty(config.refreshToken);
  // The opposite of cdnFronting, so exactly one of the two is true.
  map["useHttpsTunnel"] = !config.isCdnFronting();
  map["cdnFronting"] = config.isCdnFronting();
  map["cdnHost"] = textOrEmpty(config.cdnHost);
  map["certSpkiSha256"] = textOrEmpty(config.certSpkiSha256);
  map["cdnPath"] = textOrEmpty(config.cdnPath);
  // No setting means no fragmentation keys, which is not the same as sending the off preset.
  // update() would overwrite a key of the same name set above.
  if (fragmentConfig) {
    const FragmentConfig sent = config.isCdnFronting() ? FragmentConfig::preset(TlsFragmentMode::off) : *fragmentConfig;
    map.update(sent.toMap());
  }
  return map;
}

QCoro::Task<bool> WireGuardChannel::connect(WireGuardConfig config, std::optional<FragmentConfig> fragmentConfig) {
  auto race = std::make_shared<ConnectRace>();
  std::unique_ptr<ClockTimer> timer = Clock::current().createTimer();
  timer->setSingleShot(true);
  // race->done is also the context object, so the connection ends with it and the raw pointer is
  // not used after the record is gone.
  QObject::connect(timer.get(), &ClockTimer::timeout, &race->done, [done = &race->done] { done->complete(); });
  timer->start(kConnectTimeout);
  // Not awaited, so that the wait below can also be ended by the timer. The timer is already
  // running, so the limit covers the sending too.
  relayConnect(race, connectArguments(connectMap(config, fragmentConfig)));
  co_await race->done.wait();
  // Tests for an answer, not for the timer: a reply that lands after the limit fired but before
  // this line still counts.
  if (!race->answered) {
    wireGuardChannelLog().warning(QString::fromUtf8("Native connect timed out after 45s"));
    disconnect();
    throw PlainException(kConnectPrefix + QString::fromUtf8("Connection timed out - native layer did not respond"));
  }
  if (race->failure) std::rethrow_exception(race->failure);
  try {
    co_return ChannelAnswers::wireGuardConnected(race->answer);
  } catch (const PlainException& e) {
    // Reading the answer fails without the prefix, so it is added here. A failure rethrown above
    // was given it by the relay's call.
    throw PlainException(kConnectPrefix + e.message());
  }
}

QCoro::Task<bool> WireGuardChannel::disconnect() {
  return callVpnDisconnect(QStringLiteral("disconnect"), &ChannelAnswers::disconnected, kWireGuardModule);
}

QCoro::Task<QVariantMap> WireGuardChannel::getStatus() {
  const QVariant answer = co_await callVpnChannel(QStringLiteral("getStatus"), QVariant(), QStringLiteral("Failed to get status: "));
  co_return answer.toMap();
}

QCoro::Task<QVariantMap> WireGuardChannel::getStatistics() {
  const QVariant answer =
      co_await callVpnChannel(QStringLiteral("getStatistics"), QVariant(), QStringLiteral("Failed to get statistics: "));
  co_return ChannelAnswers::statistics(answer);
}

QCoro::Task<QVariantMap> WireGuardChannel::generateKeypair() {
  const QString prefix = QStringLiteral("Failed to generate keypair: ");
  const QVariant answer = co_await callVpnChannel(QStringLiteral("generateKeypair"), QVariant(), prefix);
  const QVariantMap keys = answer.toMap();
  const QVariant privateKey = keys.value(QStringLiteral("privateKey"));
  const QVariant publicKey = keys.value(QStringLiteral("publicKey"));
  // Both halves must be texts. A missing member or a number has another type id and fails here,
  // before it can pass for a key.
  if (privateKey.typeId() != QMetaType::QString || publicKey.typeId() != QMetaType::QString) {
    throw PlainException(prefix + QStringLiteral("the host's answer holds no key pair"));
  }
  co_return QVariantMap{{QStringLiteral("privateKey"), privateKey}, {QStringLiteral("publicKey"), publicKey}};
}

QCoro::Task<bool> WireGuardChannel::setKillSwitchEnabled(bool enabled) {
  const KillSwitchAnswer answer = co_await answerKillSwitch(enabled);
  co_return answer.outcome == KillSwitchAnswer::Outcome::applied;
}

QCoro::Task<KillSwitchAnswer> WireGuardChannel::answerKillSwitch(bool enabled) {
  QVariant answer;
  try {
    // The empty prefix leaves the cause bare, since it goes both into the log line, which has its
    // own wording, and into the returned answer.
    const QVariant given = co_await callVpnChannel(QStringLiteral("setKillSwitch"), enabledArgument(enabled), QString());
    answer = given;
  } catch (const std::exception& e) {
    const QString cause = causeOf(e);
    wireGuardChannelLog().warning(QStringLiteral("Failed to set Kill Switch: ") + cause);
    co_return KillSwitchAnswer{KillSwitchAnswer::Outcome::refused, cause};
  }
  // The type is checked first because toBool() converts other types too: the text "yes" would
  // become true, but here it ends as refused.
  if (answer.typeId() == QMetaType::Bool) {
    if (answer.toBool()) co_return KillSwitchAnswer{KillSwitchAnswer::Outcome::applied, {}};
    co_return KillSwitchAnswer{KillSwitchAnswer::Outcome::refused, QStringLiteral("the host answered false")};
  }
  co_return KillSwitchAnswer{KillSwitchAnswer::Outcome::refused, QStringLiteral("the host gave no answer")};
}

QCoro::Task<void> WireGuardChannel::setSmartConnectEnabled(bool enabled) {
  co_await callVpnChannel(QStringLiteral("setSmartConnect"), enabledArgument(enabled), QStringLiteral("Failed to set Smart Connect: "));
}

std::unique_ptr<StateTextStream> WireGuardChannel::connectionStateStream() {
  return std::make_unique<StateTextStream>(vpn_channels::kWireGuardState, &ChannelAnswers::stateText);
}

}  // namespace brelmx
