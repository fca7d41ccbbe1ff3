#pragma once

#include <QDateTime>
#include <vector>

#include "core/utils/clock.h"

namespace brelmx::testing {

// A clock that moves only when told to: advance() fires every timer that falls due, in
// deadline order, re-arming repeating timers, so minutes of timers run in microseconds.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(QDateTime start = QDateTime::fromSecsSinceEpoch(1'700'000'000));
  ~ManualClock() override;

  QDateTime now() const override;
  qint64 monotonicMs() const override;
  std::unique_ptr<ClockTimer> createTimer(QObject* parent = nullptr) override;

  void advance(std::chrono::milliseconds by);
  // Timers that are running now.
  int activeTimers() const;

 private:
  class Timer;
  friend class Timer;

  QDateTime m_start;
  qint64 m_elapsedMs = 0;
  std::vector<Timer*> m_timers;
};

}  // namespace brelmx::testing
