#pragma once

#include <QHash>
#include <QString>
#include <memory>

#include "host/event_stream.h"
#include "host/method_call_handler.h"

namespace brelmx {

// The named channels of the process: one handler per method channel and one broadcast
// stream per event channel. The host registers its implementations; tests register fakes.
class ChannelRegistry {
 public:
  void setMethodHandler(const QString& channel, std::shared_ptr<MethodCallHandler> handler);
  // Null when nothing serves the channel.
  std::shared_ptr<MethodCallHandler> methodHandler(const QString& channel) const;
  // Made on first use and kept, so listeners and the host meet on the same object.
  EventStream& eventStream(const QString& channel);
  // Drops every handler; streams stay so that listeners keep their connections.
  void clearHandlers();

  static ChannelRegistry& instance();

 private:
  QHash<QString, std::shared_ptr<MethodCallHandler>> m_handlers;
  QHash<QString, std::shared_ptr<EventStream>> m_streams;
};

}  // namespace brelmx
