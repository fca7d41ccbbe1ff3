#include "core/smart_connect/connection_result.h"

#include <algorithm>
#include <initializer_list>

#include "core/constants/mimicry_protocols.h"
#include "core/constants/vpn_protocols.h"

namespace brelmx {

namespace {

ConnectionResult failure(ConnectionResultType type, QString message, std::optional<QString> code,
                         std::chrono::milliseconds duration) {
  ConnectionResult result;
  result.type = type;
  result.errorMessage = std::move(message);
  result.errorCode = std::move(code);
  result.duration = duration;
  return result;
}

template <typename T>
void replace(std::optional<T>& field, const std::optional<T>& value) {
  if (value) field = value;
}

}  // namespace

ConnectionResult ConnectionResult::succeeded(std::optional<MimicryProtocol> mimicry, std::optional<VPNProtocol> protocol,
                                             std::chrono::milliseconds duration, bool usedBridge) {
  ConnectionResult result;
  result.success = true;
  result.type = ConnectionResultType::success;
  result.duration = duration;
  result.protocol = protocol;
  result.mimicry = mimicry;
  result.usedBridge = usedBridge;
  return result;
}

ConnectionResult ConnectionResult::timeout(std::chrono::milliseconds duration) {
  return failure(ConnectionResultType::timeout, QStringLiteral("Connection timed out"), QStringLiteral("TIMEOUT"),
                 duration);
}

ConnectionResult ConnectionResult::rejected(std::chrono::milliseconds duration) {
  return failure(ConnectionResultType::rejected, QStringLiteral("Connection was rejected"), QStringLiteral("REJECTED"),
                 duration);
}

ConnectionResult ConnectionResult::networkError(QString message, std::chrono::milliseconds duration) {
  return failure(ConnectionResultType::networkError, std::move(message), QStringLiteral("NETWORK_ERROR"), duration);
}

ConnectionResult ConnectionResult::authError(QString message, std::chrono::milliseconds duration) {
  return failure(ConnectionResultType::authError, std::move(message), QStringLiteral("AUTH_ERROR"), duration);
}

ConnectionResult ConnectionResult::error(QString message, std::chrono::milliseconds duration) {
  return failure(ConnectionResultType::unknownError, std::move(message), std::nullopt, duration);
}

ConnectionResult ConnectionResult::fromFailure(const QString& failure, std::chrono::milliseconds duration) {
  const QString text = failure.toLower();
  const auto mentions = [&text](std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [&text](const char* w) { return text.contains(QLatin1String(w)); });
  };
  if (mentions({"network", "socket", "connection refused"})) return networkError(failure, duration);
  if (mentions({"auth", "unauthorized", "401"})) return authError(failure, duration);
  return error(failure, duration);
}

ConnectionResult ConnectionResult::allAttemptsFailed(std::optional<QString> lastError, int totalAttempts,
                                                     std::chrono::milliseconds duration) {
  ConnectionResult result =
      failure(ConnectionResultType::allAttemptsFailed,
              lastError.value_or(QStringLiteral("All connection attempts failed")), QStringLiteral("ALL_FAILED"), duration);
  result.totalAttempts = totalAttempts;
  return result;
}

ConnectionResult ConnectionResult::copyWith(const Changes& changes) const {
  ConnectionResult result = *this;
  if (changes.success) result.success = *changes.success;
  replace(result.errorMessage, changes.errorMessage);
  if (changes.duration) result.duration = *changes.duration;
  replace(result.successfulAttemptIndex, changes.successfulAttemptIndex);
  if (changes.totalAttempts) result.totalAttempts = *changes.totalAttempts;
  replace(result.connectedVlessTransport, changes.connectedVlessTransport);
  replace(result.connectedWireguardTransport, changes.connectedWireguardTransport);
  replace(result.connectedBrelmconnectTransport, changes.connectedBrelmconnectTransport);
  replace(result.connectedSshTransport, changes.connectedSshTransport);
  return result;
}

QString ConnectionResult::toString() const {
  const auto ms = QString::number(duration.count());
  if (success) {
    return QStringLiteral("ConnectionResult.success(protocol: %1, mimicry: %2, bridge: %3, duration: %4ms)")
        .arg(protocol ? name(*protocol) : QStringLiteral("null"), mimicry ? name(*mimicry) : QStringLiteral("null"),
             usedBridge ? QStringLiteral("true") : QStringLiteral("false"), ms);
  }
  return QStringLiteral("ConnectionResult.%1(error: %2, code: %3, duration: %4ms)")
      .arg(valueName(type), errorMessage.value_or(QStringLiteral("null")), errorCode.value_or(QStringLiteral("null")),
           ms);
}

QString valueName(ConnectionResultType type) {
  switch (type) {
    case ConnectionResultType::success:
      return QStringLiteral("success");
    case ConnectionResultType::timeout:
      return QStringLiteral("timeout");
    case ConnectionResultType::networkError:
      return QStringLiteral("networkError");
    case ConnectionResultType::authError:
      return QStringLiteral("authError");
    case ConnectionResultType::rejected:
      return QStringLiteral("rejected");
    case ConnectionResultType::allAttemptsFailed:
      return QStringLiteral("allAttemptsFailed");
    case ConnectionResultType::unknownError:
      break;
  }
  return QStringLiteral("unknownError");
}

QString textForm(ConnectionResultType type) { return QStringLiteral("ConnectionResultType.") + valueName(type); }

}  // namespace brelmx
