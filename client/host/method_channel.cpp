#include "host/method_channel.h"

#include "host/channel_registry.h"
#include "host/platform_error.h"

namespace brelmx {

MethodChannel::MethodChannel(QString name) : MethodChannel(std::move(name), ChannelRegistry::instance()) {}

MethodChannel::MethodChannel(QString name, ChannelRegistry& registry) : m_name(std::move(name)), m_registry(&registry) {}

QCoro::Task<QVariant> MethodChannel::invokeMethod(QString method, QVariant arguments) const {
  // Held for the whole call, so a handler replaced meanwhile finishes its own call.
  std::shared_ptr<MethodCallHandler> handler = m_registry->methodHandler(m_name);
  if (!handler) {
    throw PlatformError(QString::fromLatin1(PlatformError::kNotImplemented),
                        QStringLiteral("No implementation found for method %1 on channel %2").arg(method, m_name));
  }
  co_return co_await handler->handle(std::move(method), std::move(arguments));
}

}  // namespace brelmx
