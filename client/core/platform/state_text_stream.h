#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

namespace brelmx {

// One listener of a protocol's state channel: every event of the host becomes one state text.
// Dropping the object ends the subscription.
class StateTextStream : public QObject {
  Q_OBJECT

 public:
  using Reader = QString (*)(const QVariant& event);

  StateTextStream(const char* channel, Reader read, QObject* parent = nullptr);

 signals:
  void state(const QString& text);
};

}  // namespace brelmx
