#include "core/platform/vless_channel.h"

#include "core/error/plain_exception.h"
#include "core/platform/channel_answers.h"
#include "core/platform/channel_call.h"
#include "core/utils/logger.h"

namespace brelmx {

namespace {

const Logger& log() {
  static const Logger logger(QStringLiteral("VlessChannel"));
  return logger;
}

}  // namespace

QCoro::Task<bool> VlessChannel::connect(QVariantMap arguments) {
  const QVariant answer =
      co_await callVpnChannel(QString::fromUtf8("connectVless"), std::move(arguments), QString::fromUtf8("Failed to connect VLESS: "));
  co_return ChannelAnswers::vlessConnected(answer);
}

QCoro::Task<bool> VlessChannel::disconnect() {
  try {
    const QVariant answer = co_await callVpnChannel(QString::fromUtf8("disconnectVless"), QVariant(), QString());
    co_return ChannelAnswers::disconnected(answer);
  } catch (const std::exception& e) {
    log().warning(QString::fromUtf8("Failed to disconnect VLESS: ") + causeOf(e));
    co_return false;
  }
}

}  // namespace brelmx
