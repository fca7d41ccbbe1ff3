#pragma once

#include <QTest>

#include "startup.h"

namespace brelmx::testing {

// Runs the program's start-up with `parts` and waits up to `ms` for it to finish; false when it
// did not.
inline bool runStartup(PlatformParts parts, int ms = 60000) {
  bool started = false;
  [](PlatformParts p, bool& done) -> QCoro::Task<void> {
    co_await Startup::run(std::move(p));
    done = true;
  }(std::move(parts), started);
  return QTest::qWaitFor([&] { return started; }, ms);
}

}  // namespace brelmx::testing
