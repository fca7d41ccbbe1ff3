#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "features/scanner/records/latency_result.h"

namespace brelmx {

// The path to the internet as the scanner host sees it: the external address and who holds it.
struct InternetInfo {
  QString connectionType = QStringLiteral("Unknown");
  std::optional<QString> externalIp;
  std::optional<QString> isp;
  std::optional<QString> country;
  std::optional<QString> city;
  std::vector<LatencyResult> latencies;
  // The host reached the internet, whether or not a geo-IP service named the address.
  bool hasInternet = false;

  // The mean of the reachable latencies, the fraction dropped; 0 without any.
  qint64 averageLatency() const;

  // Throws JsonTypeError for a value of another kind, also of the keys it does not keep.
  static InternetInfo fromMap(const QVariantMap& map);
  QString text() const;
};

}  // namespace brelmx
