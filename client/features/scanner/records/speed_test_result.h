#pragma once

#include <QString>
#include <QVariantMap>

namespace brelmx {

// The host's speed test: Mbps both ways and the ping in milliseconds (-1 when missing).
struct SpeedTestResult {
  double downloadSpeed = 0;
  double uploadSpeed = 0;
  qint64 ping = -1;

  // "87.5 Mbps", or "1.2 Gbps" from 1000 Mbps on (the unit follows the unrounded value).
  static QString formatSpeed(double mbps);

  // Throws JsonTypeError for a value of another kind or a timestamp that is no instant.
  static SpeedTestResult fromMap(const QVariantMap& map);
  QString text() const;
};

}  // namespace brelmx
