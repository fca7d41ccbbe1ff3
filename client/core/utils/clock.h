#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <chrono>
#include <memory>

#include "core/utils/clock_timer.h"

namespace brelmx {

// Every timer and every "now" of the client goes through a Clock, so tests can replace it
// with a manual one and run minutes of back-off in milliseconds.
class Clock {
 public:
  virtual ~Clock() = default;

  virtual QDateTime now() const = 0;
  // Milliseconds on a monotonic scale, for measuring durations.
  virtual qint64 monotonicMs() const = 0;
  virtual std::unique_ptr<ClockTimer> createTimer(QObject* parent = nullptr) = 0;

  // Completes after `duration` on this clock's time.
  QCoro::Task<void> sleep(std::chrono::milliseconds duration);

  // The clock used where none is injected: the system clock unless a test installed another.
  static Clock& current();
  static void setCurrent(Clock* clock);
};

}  // namespace brelmx
