#pragma once

#include <QString>

namespace brelmx {

class ChannelRegistry;
class EventStream;

// A named event channel; every EventChannel of one name shares the registry's stream.
class EventChannel {
 public:
  explicit EventChannel(QString name);
  EventChannel(QString name, ChannelRegistry& registry);

  const QString& name() const { return m_name; }
  EventStream& receiveBroadcastStream() const;

 private:
  QString m_name;
  ChannelRegistry* m_registry;
};

}  // namespace brelmx
