#pragma once

#include <QCoroTask>
#include <QString>
#include <QVariant>

namespace brelmx {

class ChannelRegistry;

// A named method channel; a call goes to whatever handler the registry holds for the name.
class MethodChannel {
 public:
  explicit MethodChannel(QString name);
  MethodChannel(QString name, ChannelRegistry& registry);

  const QString& name() const { return m_name; }
  // Throws PlatformError with code kNotImplemented when nothing serves the channel.
  QCoro::Task<QVariant> invokeMethod(QString method, QVariant arguments = {}) const;

 private:
  QString m_name;
  ChannelRegistry* m_registry;
};

}  // namespace brelmx
