#include "features/support/records/vpn_diagnostics.h"

#include "core/utils/json_reader.h"

namespace brelmx {

VPNDiagnostics VPNDiagnostics::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  VPNDiagnostics d;
  d.connectionStatus = r.text({"connection_status"}).value_or(QStringLiteral("unknown"));
  d.currentServer = r.text({"current_server"});
  d.protocol = r.text({"protocol"});
  d.mimicry = r.text({"mimicry"});
  d.latencyMs = r.integer({"latency_ms"});
  d.downloadSpeed = r.number({"download_speed"});
  d.uploadSpeed = r.number({"upload_speed"});
  d.lastError = r.text({"last_error"});
  d.lastErrorTime = r.dateOrNone({"last_error_time"});
  d.recentErrors = r.textList({"recent_errors"}).value_or(QStringList());
  d.platform = r.text({"platform"}).value_or(QStringLiteral("unknown"));
  d.osVersion = r.text({"os_version"}).value_or(QString());
  d.appVersion = r.text({"app_version"}).value_or(QString());
  d.deviceModel = r.text({"device_model"}).value_or(QString());
  d.networkType = r.text({"network_type"}).value_or(QStringLiteral("unknown"));
  d.carrierName = r.text({"carrier_name"});
  d.isVpnBlocked = r.flag({"is_vpn_blocked"}).value_or(false);
  d.subscriptionPlan = r.text({"subscription_plan"}).value_or(QStringLiteral("free"));
  d.expiryDate = r.dateOrNone({"expiry_date"});
  d.devicesUsed = r.integer({"devices_used"}).value_or(0);
  d.devicesAllowed = r.integer({"devices_allowed"}).value_or(1);
  return d;
}

nlohmann::ordered_json VPNDiagnostics::toJson() const {
  nlohmann::ordered_json errors = nlohmann::ordered_json::array();
  for (const QString& error : recentErrors) errors.push_back(error.toStdString());
  return {{"connection_status", connectionStatus.toStdString()},
          {"current_server", toJsonOrNull(currentServer)},
          {"protocol", toJsonOrNull(protocol)},
          {"mimicry", toJsonOrNull(mimicry)},
          {"latency_ms", toJsonOrNull(latencyMs)},
          {"download_speed", toJsonOrNull(downloadSpeed)},
          {"upload_speed", toJsonOrNull(uploadSpeed)},
          {"last_error", toJsonOrNull(lastError)},
          {"last_error_time", toJsonOrNull(lastErrorTime)},
          {"recent_errors", errors},
          {"platform", platform.toStdString()},
          {"os_version", osVersion.toStdString()},
          {"app_version", appVersion.toStdString()},
          {"device_model", deviceModel.toStdString()},
          {"network_type", networkType.toStdString()},
          {"carrier_name", toJsonOrNull(carrierName)},
          {"is_vpn_blocked", isVpnBlocked},
          {"subscription_plan", subscriptionPlan.toStdString()},
          {"expiry_date", toJsonOrNull(expiryDate)},
          {"devices_used", devicesUsed},
          {"devices_allowed", devicesAllowed}};
}

}  // namespace brelmx
