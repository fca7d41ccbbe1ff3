#pragma once

#include <QString>
#include <chrono>
#include <optional>

namespace brelmx {

// One connection outcome for the backend's Smart Connect telemetry.
struct TelemetryReport {
  std::optional<QString> country;
  std::chrono::microseconds duration{0};
  std::optional<QString> errorCode;
  std::optional<QString> mimicry;
  QString protocol;
  QString serverId;
  bool success = false;
  bool usedBridge = false;
  // "anonymous" when nobody is signed in.
  QString userId;
  std::optional<qint64> asn = std::nullopt;
  std::optional<qint64> bridgeServerId = std::nullopt;
  std::optional<QString> cdnDomain = std::nullopt;
  std::optional<int> clientLocalHour = std::nullopt;
  std::optional<QString> dpiSig = std::nullopt;
  std::optional<QString> isp = std::nullopt;
  std::optional<QString> networkFp = std::nullopt;
  std::optional<QString> transport = std::nullopt;
};

}  // namespace brelmx
