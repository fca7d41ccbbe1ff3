#include "features/smart_dns/dns_state_stream.h"

#include "features/smart_dns/dns_channel.h"
#include "host/channel_registry.h"
#include "host/dns_channel_names.h"
#include "host/event_channel.h"

namespace brelmx {

DnsStateStream::DnsStateStream(ChannelRegistry& registry, QObject* parent) : QObject(parent) {
  EventStream& events = EventChannel(QString::fromLatin1(dns_channels::kState), registry).receiveBroadcastStream();
  connect(&events, &EventStream::published, this, [this](const QVariant& event) {
    if (const std::optional<bool> enabled = DnsChannel::stateOf(event)) emit state(*enabled);
  });
}

}  // namespace brelmx
