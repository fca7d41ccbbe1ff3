#pragma once

#include <QList>
#include <QObject>

namespace brelmx {

// The kinds of connection the device has at a moment; `none` alone when it has none.
enum class ConnectivityResult { wifi, ethernet, mobile, vpn, other, none };

// Watches the device's network connections. `changed` carries the current kinds after every
// change that alters them (an event equal to the one before is not sent).
class ConnectivityMonitor : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  virtual QList<ConnectivityResult> current() const = 0;

 signals:
  void changed(const QList<ConnectivityResult>& results);
};

}  // namespace brelmx
