#pragma once

#include <QSocketNotifier>
#include <memory>

#include "core/platform/connectivity_monitor.h"

namespace brelmx {

// Linux connectivity changes from a NETLINK_ROUTE socket (links and addresses); the kinds are
// read from the interfaces that are up, running and hold a non-loopback address. Qt's network
// information does not tell connection kinds on Linux, hence our own.
class NetlinkConnectivityMonitor final : public ConnectivityMonitor {
  Q_OBJECT

 public:
  explicit NetlinkConnectivityMonitor(QObject* parent = nullptr);
  ~NetlinkConnectivityMonitor() override;

  QList<ConnectivityResult> current() const override { return m_current; }
  // True when the netlink socket is open; without it `current` is still read once.
  bool isWatching() const { return m_fd >= 0; }

  // The kinds of the device's interfaces now.
  static QList<ConnectivityResult> readInterfaces();

 private:
  void onReadable();

  int m_fd = -1;
  std::unique_ptr<QSocketNotifier> m_notifier;
  QList<ConnectivityResult> m_current;
};

}  // namespace brelmx
