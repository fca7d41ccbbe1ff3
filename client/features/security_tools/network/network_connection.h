#pragma once

#include <QString>

namespace brelmx::security_tools {

// One made-up socket of the network monitor; only the byte counters change, on each tick.
struct NetworkConnection {
  QString id;
  QString processName;
  int pid = 0;
  QString localAddress;
  int localPort = 0;
  QString remoteAddress;
  int remotePort = 0;
  QString remoteHost;
  QString protocol;
  QString state;
  qint64 bytesReceived = 0;
  qint64 bytesSent = 0;
  QString country;
  bool isSuspicious = false;
};

}  // namespace brelmx::security_tools
