/*
 * Looks channels up by exact name in two hashes; a second handler for a name replaces the first.
 */
#include "host/channel_registry.h"

namespace brelmx {

void ChannelRegistry::setMethodHandler(const QString& channel, std::shared_ptr<MethodCallHandler> handler) {
  m_handlers.insert(channel, std::move(handler));
}

std::shared_ptr<MethodCallHandler> ChannelRegistry::methodHandler(const QString& channel) const {
  return m_handlers.value(channel);
}

EventStream& ChannelRegistry::eventStream(const QString& channel) {
  auto it = m_streams.find(channel);
  // The hash stores pointers, so a returned reference survives later inserts that rehash the
  // table.
  if (it == m_streams.end()) it = m_streams.insert(channel, std::make_shared<EventStream>());
  return **it;
}

void ChannelRegistry::clearHandlers() { m_handlers.clear(); }

ChannelRegistry& ChannelRegistry::instance() {
  static ChannelRegistry registry;
  return registry;
}

}  // namespace brelmx
