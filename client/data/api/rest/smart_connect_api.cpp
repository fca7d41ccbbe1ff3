#include "data/api/rest/smart_connect_api.h"

#include <QUrlQuery>

#include "core/utils/logger.h"

namespace brelmx {

namespace {

using Json = RestApiClient::Json;

const Logger& smartConnectApiLog() {
  static const Logger logger(QStringLiteral("SmartConnectApi"));
  return logger;
}

void putText(Json& json, const char* key, const std::optional<QString>& value, bool skipEmpty) {
  if (value && !(skipEmpty && value->isEmpty())) json[key] = value->toStdString();
}

}  // namespace

QCoro::Task<std::optional<Json>> SmartConnectApi::getHints(std::optional<QString> country, std::optional<qint64> asn,
                                                          std::optional<QString> isp,
                                                          std::optional<QString> platform) {
  QUrlQuery query;
  if (country) query.addQueryItem(QStringLiteral("country"), *country);
  query.addQueryItem(QStringLiteral("platform"), platform.value_or(platformId()));
  if (isp) query.addQueryItem(QStringLiteral("isp"), *isp);
  if (asn) query.addQueryItem(QStringLiteral("asn"), QString::number(*asn));
  query.addQueryItem(QStringLiteral("v"), QStringLiteral("2"));
  try {
    Json answer = co_await m_client.get(QStringLiteral("/smartconnect/hints"), query);
    if (answer.is_object() && answer.contains("data")) answer = answer.at("data");
    if (!answer.is_object()) throw std::runtime_error("the hints are not a JSON object");
    co_return answer;
  } catch (const std::exception& e) {
    smartConnectApiLog().warning(QStringLiteral("Failed to fetch smart connect hints: ") + QString::fromUtf8(e.what()));
  }
  co_return std::nullopt;
}

QCoro::Task<void> SmartConnectApi::postTelemetry(Json payload) {
  co_await m_client.post(QStringLiteral("/smartconnect/telemetry"), std::move(payload));
}

Json SmartConnectApi::buildTelemetryPayload(const TelemetryReport& report, const QDateTime& now) {
  Json json;
  json["user_id"] = report.userId.toStdString();
  json["server_id"] = report.serverId.toStdString();
  json["protocol"] = report.protocol.toStdString();
  putText(json, "mimicry", report.mimicry, false);
  json["used_bridge"] = report.usedBridge;
  if (report.bridgeServerId) json["bridge_server_id"] = *report.bridgeServerId;
  json["success"] = report.success;
  json["duration_ms"] = std::chrono::duration_cast<std::chrono::milliseconds>(report.duration).count();
  putText(json, "error_code", report.errorCode, false);
  putText(json, "country", report.country, false);
  putText(json, "isp", report.isp, false);
  if (report.asn) json["asn"] = *report.asn;
  json["platform"] = platformId().toStdString();
  json["timestamp"] = now.toUTC().toString(Qt::ISODateWithMs).toStdString();
  putText(json, "transport", report.transport, true);
  putText(json, "cdn_domain", report.cdnDomain, true);
  putText(json, "network_fp", report.networkFp, true);
  putText(json, "dpi_sig", report.dpiSig, true);
  if (report.clientLocalHour && *report.clientLocalHour >= 0) json["client_local_hour"] = *report.clientLocalHour;
  return json;
}

}  // namespace brelmx
