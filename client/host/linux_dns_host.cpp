/*
 * Answers the DNS methods with fixed results, without keeping state or contacting the service.
 */
#include "host/linux_dns_host.h"

#include <memory>

#include "host/channel_registry.h"
#include "host/dns_channel_names.h"
#include "host/platform_error.h"

namespace brelmx {

void LinuxDnsHost::install(ChannelRegistry& registry) {
  registry.setMethodHandler(QString::fromLatin1(dns_channels::kMethods), std::make_shared<LinuxDnsHost>());
}

// The arguments are ignored. The body is a coroutine, so a PlatformError thrown here surfaces
// where the caller awaits the task. A method name outside the three handled ones ends in
// kNotImplemented.
QCoro::Task<QVariant> LinuxDnsHost::handle(QString method, QVariant) {
  if (method == QLatin1String("isDnsEnabled")) co_return QVariant(false);
  // Already off: nothing to switch.
  if (method == QLatin1String("disableDns")) co_return QVariant(true);
  if (method == QLatin1String("enableDns")) {
    throw PlatformError(QStringLiteral("unavailable"), QString::fromLatin1(kEnableRefusal));
  }
  throw PlatformError(QString::fromLatin1(PlatformError::kNotImplemented),
                      QStringLiteral("%1 has no method %2").arg(QLatin1String(dns_channels::kMethods), method));
}

}  // namespace brelmx
