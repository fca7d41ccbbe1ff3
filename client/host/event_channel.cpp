/*
 * Resolves a channel name to its registry stream on every call, using the process-wide registry
 * unless one is passed in.
 */
#include "host/event_channel.h"

#include "host/channel_registry.h"

namespace brelmx {

EventChannel::EventChannel(QString name) : EventChannel(std::move(name), ChannelRegistry::instance()) {}

EventChannel::EventChannel(QString name, ChannelRegistry& registry) : m_name(std::move(name)), m_registry(&registry) {}

EventStream& EventChannel::receiveBroadcastStream() const { return m_registry->eventStream(m_name); }

}  // namespace brelmx
