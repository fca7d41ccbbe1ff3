/*
 * Relays a host event channel as text; with `this` as connection context, Qt disconnects the
 * lambda when the object is destroyed.
 */
#include "core/platform/state_text_stream.h"

#include "host/channel_registry.h"
#include "host/event_stream.h"

namespace brelmx {

StateTextStream::StateTextStream(const char* channel, Reader read, QObject* parent) : QObject(parent) {
  EventStream& events = ChannelRegistry::instance().eventStream(QString::fromLatin1(channel));
  connect(&events, &EventStream::published, this, [this, read](const QVariant& event) { emit state(read(event)); });
}

}  // namespace brelmx
