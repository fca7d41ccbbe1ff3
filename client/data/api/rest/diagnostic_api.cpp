#include "data/api/rest/diagnostic_api.h"

namespace brelmx {

QCoro::Task<BatchUploadResponse> DiagnosticApi::uploadDebugLogs(std::vector<DebugLogEntry> entries) {
  if (entries.empty()) co_return BatchUploadResponse{};
  RestApiClient::Json reports = RestApiClient::Json::array();
  for (const DebugLogEntry& entry : entries) reports.push_back(entry.toJson());
  RestApiClient::Json body{{"reports", std::move(reports)}};
  const RestApiClient::Json answer = co_await m_client.post(QStringLiteral("/diagnostic/batch"), std::move(body));
  const auto data = answer.is_object() ? answer.find("data") : answer.end();
  co_return BatchUploadResponse::fromJson(data != answer.end() && data->is_object() ? *data : answer);
}

}  // namespace brelmx
