#pragma once

#include "data/api/rest/app_version_api.h"
#include "data/models/app_version_check_result.h"

namespace brelmx {

// Asks the backend about this build's version; never fails (the neutral result instead).
class AppVersionService {
 public:
  explicit AppVersionService(RestApiClient& client) : m_api(client) {}

  QCoro::Task<AppVersionCheckResult> check();

 private:
  AppVersionApi m_api;
};

}  // namespace brelmx
