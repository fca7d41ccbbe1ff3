#pragma once

#include <QCoroTask>

#include "core/di/injection.h"

namespace brelmx {

// The start-up steps before the root view. Each step is awaited before the next and
// catches and logs its own failure, so one failing step never stops the ones after it.
class Startup {
 public:
  Startup() = delete;

  static QCoro::Task<void> run(PlatformParts parts = {});

  // A preferences file that cannot be parsed is deleted and the store opened again.
  static void repairCorruptPreferences();
};

}  // namespace brelmx
