#include "core/services/tracking_auth_service.h"

namespace brelmx {

QCoro::Task<TrackingStatus> TrackingAuthService::requestIfNeeded() { co_return TrackingStatus::notSupported; }

}  // namespace brelmx
