#include "data/services/app_version_service.h"

#include "core/config/app_info.h"

namespace brelmx {

QCoro::Task<AppVersionCheckResult> AppVersionService::check() {
  AppVersionCheckResult result = AppVersionCheckResult::neutral();
  try {
    const RestApiClient::Json answer = co_await m_api.checkVersion(AppInfo::version());
    if (!answer.is_null() && !answer.empty()) result = AppVersionCheckResult::fromJson(answer);
  } catch (const std::exception&) {
    result = AppVersionCheckResult::neutral();
  }
  co_return result;
}

}  // namespace brelmx
