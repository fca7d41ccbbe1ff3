#pragma once

#include <QCoroTask>

namespace brelmx {

// Whether the device can authenticate its user itself (biometrics or a device credential),
// which passkeys need.
class DeviceAuthentication {
 public:
  virtual ~DeviceAuthentication() = default;

  // Never fails; false when the device cannot say.
  virtual QCoro::Task<bool> canAuthenticate() = 0;

  // This platform's: Linux has no user-authentication component we can ask, so never.
  static DeviceAuthentication& platform();
};

}  // namespace brelmx
