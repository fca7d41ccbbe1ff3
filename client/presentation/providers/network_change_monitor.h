#pragma once

#include <QList>
#include <QObject>
#include <chrono>
#include <memory>
#include <optional>

#include "core/platform/connectivity_monitor.h"

namespace brelmx {

class Clock;
class ClockTimer;

// Tells the connection engine that the device's networks changed: one `networkChanged` 500 ms
// after the last change of a burst. The kind "vpn" is dropped before lists are compared, so our
// own tunnel coming or going is never a change.
class NetworkChangeMonitor : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kDebounce{500};

  NetworkChangeMonitor(ConnectivityMonitor& connectivity, Clock& clock, QObject* parent = nullptr);
  ~NetworkChangeMonitor() override;

  // Once, and never after dispose: reads the current kinds and starts listening.
  void start();
  // Once: stops the timer and the listening; no event follows.
  void dispose();

 signals:
  void networkChanged();

 private:
  void onConnectivity(const QList<ConnectivityResult>& results);

  ConnectivityMonitor& m_connectivity;
  Clock& m_clock;
  std::unique_ptr<ClockTimer> m_debounce;
  std::optional<QList<ConnectivityResult>> m_lastKinds;
  QMetaObject::Connection m_subscription;
  bool m_started = false;
  bool m_disposed = false;
};

}  // namespace brelmx
