#pragma once

#include <QCoroTask>

namespace brelmx {

// Set once at start-up; the platform facts themselves are read where they are needed.
class PlatformInfo {
 public:
  PlatformInfo() = delete;

  static QCoro::Task<void> initialize();
  static bool isInitialized();
};

}  // namespace brelmx
