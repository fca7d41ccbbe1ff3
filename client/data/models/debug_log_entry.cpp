#include "data/models/debug_log_entry.h"

#include "core/utils/value_text.h"

namespace brelmx {

DebugLogEntry::Json DebugLogEntry::toJson() const {
  Json json = Json::object();
  json["report_type"] = utf8(reportType);
  json["severity"] = utf8(severity);
  // Local time without zone, microseconds as the backend expects.
  json["timestamp"] = utf8(timestamp.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QStringLiteral("000"));
  json["protocol"] = protocol ? Json(utf8(*protocol)) : Json(nullptr);
  const auto putText = [&json](const char* key, const std::optional<QString>& value) {
    if (value) json[key] = utf8(*value);
  };
  putText("mimicry", mimicry);
  if (serverId) json["server_id"] = *serverId;
  putText("server_name", serverName);
  putText("country", country);
  putText("region", region);
  putText("isp_name", ispName);
  putText("error_message", errorMessage);
  putText("stack_trace", stackTrace);
  if (metadata) json["metadata"] = *metadata;
  if (bridgeMode) json["bridge_mode"] = *bridgeMode;
  putText("exit_server", exitServer);
  if (connectionDurationSecs) json["connection_duration_secs"] = *connectionDurationSecs;
  if (connectionSuccess) json["connection_success"] = *connectionSuccess;
  return json;
}

QString DebugLogEntry::formatDuration(qint64 seconds) {
  if (seconds < 60) return QStringLiteral("%1s").arg(seconds);
  if (seconds < 3600) return QStringLiteral("%1m %2s").arg(seconds / 60).arg(seconds % 60);
  return QStringLiteral("%1h %2m").arg(seconds / 3600).arg((seconds % 3600) / 60);
}

std::optional<qint64> DebugLogEntry::numericServerId(const std::optional<QString>& id) {
  if (!id) return std::nullopt;
  bool ok = false;
  const qint64 value = id->toLongLong(&ok);
  if (!ok) return std::nullopt;
  return value;
}

QString DebugLogEntry::description() const {
  const QString proto = protocol.value_or(QString());
  const QString server = serverName.value_or(QStringLiteral("server"));
  if (reportType == QLatin1String("connection_attempt")) {
    return QStringLiteral("Attempting %1 connection to %2").arg(proto, server);
  }
  if (reportType == QLatin1String("connection_success")) return QStringLiteral("Connected via %1 to %2").arg(proto, server);
  if (reportType == QLatin1String("connection_failure")) {
    return QStringLiteral("Failed to connect via %1: %2").arg(proto, errorMessage.value_or(QStringLiteral("Unknown error")));
  }
  if (reportType == QLatin1String("traffic_lost")) {
    return QStringLiteral("No traffic through %1 on %2: %3").arg(proto, server, errorMessage.value_or(QStringLiteral("Unknown error")));
  }
  if (reportType == QLatin1String("disconnection")) {
    QString line = QStringLiteral("Disconnected after ") + formatDuration(connectionDurationSecs.value_or(0));
    if (errorMessage) line += QStringLiteral(": ") + *errorMessage;
    return line;
  }
  return reportType;
}

}  // namespace brelmx
