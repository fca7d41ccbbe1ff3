#include "core/platform/channel_call.h"

#include "core/error/plain_exception.h"
#include "host/method_channel.h"
#include "host/platform_error.h"
#include "host/vpn_channel_names.h"

namespace brelmx {

QString causeOf(const std::exception& e) {
  if (const auto* platform = dynamic_cast<const PlatformError*>(&e)) return platform->message();
  if (const auto* plain = dynamic_cast<const PlainException*>(&e)) return plain->message();
  return QString::fromUtf8(e.what());
}

QCoro::Task<QVariant> callVpnChannel(QString method, QVariant arguments, QString failurePrefix) {
  const MethodChannel channel(QString::fromLatin1(vpn_channels::kMethods));
  try {
    co_return co_await channel.invokeMethod(std::move(method), std::move(arguments));
  } catch (const std::exception& e) {
    throw PlainException(failurePrefix + causeOf(e));
  }
}

}  // namespace brelmx
