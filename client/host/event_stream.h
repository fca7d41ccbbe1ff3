#pragma once

#include <QObject>
#include <QVariant>

namespace brelmx {

// The broadcast side of one event channel: every listener gets every event, in order.
class EventStream : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  void add(const QVariant& value) { emit published(value); }

 signals:
  void published(const QVariant& value);
};

}  // namespace brelmx
