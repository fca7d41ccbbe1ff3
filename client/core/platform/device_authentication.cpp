/*
 * Answers false through one shared object, created on the first platform() call and kept for the
 * life of the process.
 */
#include "core/platform/device_authentication.h"

namespace brelmx {

namespace {

class LinuxDeviceAuthentication final : public DeviceAuthentication {
 public:
  QCoro::Task<bool> canAuthenticate() override { co_return false; }
};

}  // namespace

DeviceAuthentication& DeviceAuthentication::platform() {
  static LinuxDeviceAuthentication linux;
  return linux;
}

}  // namespace brelmx
