#pragma once

#include <stdexcept>

#include "core/platform/device_authentication.h"

namespace brelmx::testing {

// A device that says what the test sets, or fails to answer.
class FakeDeviceAuthentication final : public DeviceAuthentication {
 public:
  QCoro::Task<bool> canAuthenticate() override {
    ++asked;
    if (fails) throw std::runtime_error("the device did not answer");
    co_return available;
  }

  bool available = true;
  bool fails = false;
  int asked = 0;
};

}  // namespace brelmx::testing
