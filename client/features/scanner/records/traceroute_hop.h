#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

namespace brelmx {

// One hop of a traceroute, as the scanner host reports it.
struct TracerouteHop {
  qint64 hop = 0;
  std::optional<QString> ip;
  std::optional<QString> hostname;
  qint64 latency = -1;
  bool timeout = false;

  // Throws JsonTypeError for a value of another kind.
  static TracerouteHop fromMap(const QVariantMap& map);
  // "TracerouteHop(3: * * *)" or "TracerouteHop(3: 10.0.0.1 [router] 4ms)".
  QString text() const;
};

}  // namespace brelmx
