/*
 * Carries calls to the host's method channel and settles what callers see when one fails.
 * callVpnChannel rethrows failures under a prefix, while the disconnect and statistics helpers
 * build on it with an empty prefix and swallow the failure into a fixed result. On the way out,
 * connectArguments adds the user's setting to a JSON map and converts it to the QVariant form the
 * channel takes.
 */
#include "core/platform/channel_call.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "core/error/plain_exception.h"
#include "core/platform/channel_answers.h"
#include "core/services/preferences_helper.h"
#include "core/utils/logger.h"
#include "host/method_channel.h"
#include "host/platform_error.h"
#include "host/vpn_channel_names.h"

namespace brelmx {

// The two known exception types are asked for their message() first; what() is only the fallback
// for the rest.
QString causeOf(const std::exception& e) {
  if (const auto* platform = dynamic_cast<const PlatformError*>(&e)) return platform->message();
  if (const auto* plain = dynamic_cast<const PlainException*>(&e)) return plain->message();
  return QString::fromUtf8(e.what());
}

// The parameters are taken by value so that they live in the coroutine frame; references could
// dangle once the call suspends.
QCoro::Task<QVariant> callVpnChannel(QString method, QVariant arguments, QString failurePrefix) {
  const MethodChannel channel(QString::fromLatin1(vpn_channels::kMethods));
  try {
    QVariant answer = co_await channel.invokeMethod(std::move(method), std::move(arguments));
    co_return answer;
  } catch (const std::exception& e) {
    throw PlainException(failurePrefix + causeOf(e));
  }
}

QCoro::Task<bool> callVpnDisconnect(QString method, bool (*read)(const QVariant&), QString module) {
  try {
    // The method name is copied, not moved, because the log line in the handler still needs it.
    const QVariant answer = co_await callVpnChannel(method, QVariant(), QString());
    co_return read(answer);
  } catch (const std::exception& e) {
    Logger(module).warning(QStringLiteral("Failed to %1: %2").arg(method, causeOf(e)));
    co_return false;
  }
}

QCoro::Task<QVariantMap> callVpnStatistics(QString method) {
  try {
    const QVariant answer = co_await callVpnChannel(method, QVariant(), QString());
    co_return ChannelAnswers::statistics(answer);
  } catch (const std::exception&) {
    co_return ChannelAnswers::zeroStatistics();
  }
}

QVariant toChannelValue(const nlohmann::ordered_json& json) {
  const QByteArray text = QByteArray::fromStdString(json.dump());
  // QJsonDocument parses only an object or array at the top level, so the value is wrapped in a
  // list and taken out again: 5 becomes [5], then 5.
  return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().first().toVariant();
}

QVariant connectArguments(nlohmann::ordered_json map) {
  // Without the key the service leaves the switch as it is; it cannot be raised before a
  // first connect has told the service which server to let through.
  if (PreferencesHelper::loadKillSwitch()) map["killSwitch"] = true;
  return toChannelValue(map);
}

}  // namespace brelmx
