#pragma once

#include <vector>

#include "data/api/rest/rest_api_client.h"
#include "data/models/batch_upload_response.h"
#include "data/models/debug_log_entry.h"

namespace brelmx {

// "/diagnostic/batch": the connection debug log as one batch of reports.
class DiagnosticApi {
 public:
  explicit DiagnosticApi(RestApiClient& client) : m_client(client) {}

  // An empty list sends nothing.
  QCoro::Task<BatchUploadResponse> uploadDebugLogs(std::vector<DebugLogEntry> entries);

 private:
  RestApiClient& m_client;
};

}  // namespace brelmx
