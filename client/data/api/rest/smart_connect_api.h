#pragma once

#include <QDateTime>
#include <optional>

#include "data/api/rest/rest_api_client.h"
#include "data/models/telemetry_report.h"

namespace brelmx {

// "/smartconnect/hints" and "/smartconnect/telemetry".
class SmartConnectApi {
 public:
  explicit SmartConnectApi(RestApiClient& client) : m_client(client) {}

  static QString platformId() { return QStringLiteral("linux"); }

  // The hints object ("data" when the answer has it), or nothing on any failure. The bearer
  // token goes with the request when there is one; the user is never named in the query.
  QCoro::Task<std::optional<RestApiClient::Json>> getHints(std::optional<QString> country,
                                                           std::optional<qint64> asn = std::nullopt,
                                                           std::optional<QString> isp = std::nullopt,
                                                           std::optional<QString> platform = std::nullopt);
  // Failures reach the caller as the REST client's exceptions.
  QCoro::Task<void> postTelemetry(RestApiClient::Json payload);

  static RestApiClient::Json buildTelemetryPayload(const TelemetryReport& report, const QDateTime& now);

 private:
  RestApiClient& m_client;
};

}  // namespace brelmx
