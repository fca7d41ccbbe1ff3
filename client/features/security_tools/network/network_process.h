#pragma once

#include <QString>

namespace brelmx::security_tools {

// One made-up process of the network monitor, with figures of its own (not summed from the
// connections).
struct NetworkProcess {
  QString name;
  int pid = 0;
  int connectionCount = 0;
  qint64 bytesReceived = 0;
  qint64 bytesSent = 0;
  QString icon;  // an icon name of the UI kit
};

}  // namespace brelmx::security_tools
