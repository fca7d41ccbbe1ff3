#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// One connection event; its JSON form is the diagnostic report the backend receives.
struct DebugLogEntry {
  using Json = nlohmann::ordered_json;

  QString reportType;
  QString severity;
  QDateTime timestamp;
  std::optional<QString> protocol;
  std::optional<QString> mimicry;
  std::optional<qint64> serverId;
  std::optional<QString> serverName;
  std::optional<QString> country;
  std::optional<QString> region;
  std::optional<QString> ispName;
  std::optional<QString> errorMessage;
  std::optional<QString> stackTrace;
  std::optional<Json> metadata;
  std::optional<bool> bridgeMode;
  std::optional<QString> exitServer;
  std::optional<qint64> connectionDurationSecs;
  std::optional<bool> connectionSuccess;

  // "report_type", "severity", "timestamp" and "protocol" always; the rest only when set.
  Json toJson() const;
  QString description() const;

  // "45s", "5m 3s", "2h 15m".
  static QString formatDuration(qint64 seconds);
  // A server id text as a number, or nothing when it is not numeric.
  static std::optional<qint64> numericServerId(const std::optional<QString>& id);
};

}  // namespace brelmx
