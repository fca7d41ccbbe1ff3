#include "host/netlink_connectivity_monitor.h"

#include <QFile>
#include <QNetworkInterface>

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>

namespace brelmx {

namespace {

ConnectivityResult kindOf(const QNetworkInterface& iface) {
  switch (iface.type()) {
    case QNetworkInterface::Wifi:
    case QNetworkInterface::Ieee80216:
      return ConnectivityResult::wifi;
    case QNetworkInterface::Ethernet:
      // A bridge or veth also reports Ethernet; a wireless device has a "wireless" directory.
      if (QFile::exists(QStringLiteral("/sys/class/net/") + iface.name() + QStringLiteral("/wireless"))) {
        return ConnectivityResult::wifi;
      }
      return ConnectivityResult::ethernet;
    case QNetworkInterface::Virtual:
      return ConnectivityResult::vpn;
    case QNetworkInterface::Ppp:
    case QNetworkInterface::Phonet:
      return ConnectivityResult::mobile;
    default:
      return ConnectivityResult::other;
  }
}

}  // namespace

NetlinkConnectivityMonitor::NetlinkConnectivityMonitor(QObject* parent) : ConnectivityMonitor(parent) {
  m_current = readInterfaces();
  m_fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
  if (m_fd < 0) return;
  sockaddr_nl address{};
  address.nl_family = AF_NETLINK;
  address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
  if (::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    ::close(m_fd);
    m_fd = -1;
    return;
  }
  m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
  connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { onReadable(); });
}

NetlinkConnectivityMonitor::~NetlinkConnectivityMonitor() {
  m_notifier.reset();
  if (m_fd >= 0) ::close(m_fd);
}

void NetlinkConnectivityMonitor::onReadable() {
  // The messages only say that something changed; the kinds are read afresh.
  std::array<char, 8192> buffer{};
  while (::recv(m_fd, buffer.data(), buffer.size(), 0) > 0) {
  }
  const QList<ConnectivityResult> now = readInterfaces();
  if (now == m_current) return;
  m_current = now;
  emit changed(m_current);
}

QList<ConnectivityResult> NetlinkConnectivityMonitor::readInterfaces() {
  QList<ConnectivityResult> kinds;
  for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
    const auto flags = iface.flags();
    if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
        flags.testFlag(QNetworkInterface::IsLoopBack) || iface.addressEntries().isEmpty()) {
      continue;
    }
    const ConnectivityResult kind = kindOf(iface);
    if (!kinds.contains(kind)) kinds.append(kind);
  }
  std::sort(kinds.begin(), kinds.end());
  if (kinds.isEmpty()) kinds.append(ConnectivityResult::none);
  return kinds;
}

}  // namespace brelmx
