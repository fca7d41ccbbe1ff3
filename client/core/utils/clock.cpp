#include "core/utils/clock.h"

#include <QCoroSignal>

#include "core/utils/system_clock.h"

namespace brelmx {

namespace {
Clock* g_current = nullptr;
}

QCoro::Task<void> Clock::sleep(std::chrono::milliseconds duration) {
  std::unique_ptr<ClockTimer> timer = createTimer();
  timer->setSingleShot(true);
  timer->start(duration);
  co_await qCoro(timer.get(), &ClockTimer::timeout);
}

Clock& Clock::current() {
  if (g_current) return *g_current;
  static SystemClock systemClock;
  return systemClock;
}

void Clock::setCurrent(Clock* clock) { g_current = clock; }

}  // namespace brelmx
