#pragma once

#include <QVariantMap>

namespace brelmx {

// One latency probe of the internet information.
struct LatencyResult {
  qint64 latency = -1;
  bool reachable = false;

  static LatencyResult fromMap(const QVariantMap& map);
};

}  // namespace brelmx
