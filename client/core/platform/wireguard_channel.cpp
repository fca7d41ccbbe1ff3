#include "core/platform/wireguard_channel.h"

#include <exception>
#include <memory>

#include "core/error/plain_exception.h"
#include "core/platform/channel_answers.h"
#include "core/platform/channel_call.h"
#include "core/utils/clock.h"
#include "core/utils/logger.h"
#include "core/utils/shared_completion.h"

namespace brelmx {

namespace {

const Logger& log() {
  static const Logger logger(QStringLiteral("WireGuardChannel"));
  return logger;
}

const QString kConnectPrefix = QStringLiteral("Failed to connect: ");

// The host's answer racing the time limit; shared so that a late answer has somewhere to land.
struct ConnectRace {
  SharedCompletion done;
  bool answered = false;
  QVariant answer;
  std::exception_ptr failure;
};

QCoro::Task<void> relayConnect(std::shared_ptr<ConnectRace> race, QVariantMap arguments) {
  try {
    race->answer = co_await callVpnChannel(QString::fromUtf8("connect"), std::move(arguments), kConnectPrefix);
  } catch (...) {
    race->failure = std::current_exception();
  }
  race->answered = true;
  race->done.complete();
}

}  // namespace

QCoro::Task<bool> WireGuardChannel::connect(QVariantMap arguments) {
  auto race = std::make_shared<ConnectRace>();
  std::unique_ptr<ClockTimer> timer = Clock::current().createTimer();
  timer->setSingleShot(true);
  QObject::connect(timer.get(), &ClockTimer::timeout, &race->done, [done = &race->done] { done->complete(); });
  timer->start(kConnectTimeout);
  relayConnect(race, std::move(arguments));
  co_await race->done.wait();
  if (!race->answered) {
    log().warning(QString::fromUtf8("Native connect timed out after 45s"));
    disconnect();
    throw PlainException(kConnectPrefix + QString::fromUtf8("Connection timed out - native layer did not respond"));
  }
  if (race->failure) std::rethrow_exception(race->failure);
  try {
    co_return ChannelAnswers::wireGuardConnected(race->answer);
  } catch (const PlainException& e) {
    throw PlainException(kConnectPrefix + e.message());
  }
}

QCoro::Task<bool> WireGuardChannel::disconnect() {
  try {
    const QVariant answer = co_await callVpnChannel(QString::fromUtf8("disconnect"), QVariant(), QString());
    co_return ChannelAnswers::disconnected(answer);
  } catch (const std::exception& e) {
    log().warning(QString::fromUtf8("Failed to disconnect: ") + causeOf(e));
    co_return false;
  }
}

}  // namespace brelmx
