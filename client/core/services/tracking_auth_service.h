#pragma once

#include <QCoroTask>

namespace brelmx {

enum class TrackingStatus { notSupported };

// The one-time tracking-permission request of the root view. A desktop has no such
// permission, so nobody is asked and every call answers notSupported.
class TrackingAuthService {
 public:
  TrackingAuthService() = delete;

  static QCoro::Task<TrackingStatus> requestIfNeeded();
};

}  // namespace brelmx
