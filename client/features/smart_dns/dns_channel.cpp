/*
 * Asks the host over the method channel whether DNS protection is on or to turn it off, and
 * translates its state events. The query turns every failure into false, while the disable call
 * reports failure by throwing, so a caller can tell a refusal from a broken call.
 */
#include "features/smart_dns/dns_channel.h"

#include "features/smart_dns/dns_state_stream.h"

#include <stdexcept>

#include "host/channel_registry.h"
#include "host/dns_channel_names.h"
#include "host/method_channel.h"

namespace brelmx {

namespace {

// The type is compared because QVariant::toBool converts: the number 1 or the text "yes" would
// count as true.
bool isBool(const QVariant& value) { return value.typeId() == QMetaType::Bool; }

}  // namespace

QCoro::Task<bool> DnsChannel::isDnsEnabled(ChannelRegistry& registry) {
  try {
    const MethodChannel channel(QString::fromLatin1(dns_channels::kMethods), registry);
    const QVariant answer = co_await channel.invokeMethod(QStringLiteral("isDnsEnabled"));
    co_return isBool(answer) && answer.toBool();
  } catch (const std::exception&) {
    co_return false;
  }
}

QCoro::Task<bool> DnsChannel::disableDns(ChannelRegistry& registry) {
  // Both kinds of failure are gathered here and thrown once after the try block; a throw inside it
  // would be caught by its own handler.
  QString failure;
  try {
    const MethodChannel channel(QString::fromLatin1(dns_channels::kMethods), registry);
    const QVariant answer = co_await channel.invokeMethod(QStringLiteral("disableDns"));
    // False is a valid answer here and is returned, not thrown.
    if (isBool(answer)) co_return answer.toBool();
    const QString kind = answer.isNull() ? QStringLiteral("null") : QString::fromLatin1(answer.typeName());
    failure = QStringLiteral("the host answered %1, not a bool").arg(kind);
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  }
  throw std::runtime_error(("Failed to disable DNS: " + failure).toStdString());
}

std::optional<bool> DnsChannel::stateOf(const QVariant& event) {
  if (isBool(event)) return event.toBool();
  if (event.typeId() == QMetaType::QVariantMap) {
    // A missing key yields an invalid variant and so false, whereas {"enabled": 1} passes that
    // test, is no bool, and gives none.
    const QVariant enabled = event.toMap().value(QStringLiteral("enabled"));
    if (!enabled.isValid() || enabled.isNull()) return false;
    if (isBool(enabled)) return enabled.toBool();
    return std::nullopt;
  }
  return false;
}

std::unique_ptr<DnsStateStream> DnsChannel::dnsStateStream(ChannelRegistry& registry) {
  return std::make_unique<DnsStateStream>(registry);
}

}  // namespace brelmx
