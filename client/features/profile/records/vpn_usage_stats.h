#pragma once

#include <QString>
#include <chrono>
#include <nlohmann/json.hpp>

namespace brelmx {

// The account's VPN use: connections, time and traffic.
struct VpnUsageStats {
  qint64 totalConnections = 0;
  std::chrono::seconds totalDuration{0};
  qint64 bytesDownloaded = 0;
  qint64 bytesUploaded = 0;

  // Strict: a present value of the wrong type throws JsonTypeError.
  static VpnUsageStats fromJson(const nlohmann::ordered_json& json);

  QString formattedUpload() const;
  QString formattedDownload() const;
  // "45m" below an hour, else "2h 5m".
  QString formattedDuration() const;
};

}  // namespace brelmx
