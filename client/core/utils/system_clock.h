/*
 * Declares the real-time implementation of the clock interface, including the timers it hands out.
 */
#pragma once

#include "core/utils/clock.h"

namespace brelmx {

class SystemClock final : public Clock {
 public:
  QDateTime now() const override;
  qint64 monotonicMs() const override;
  std::unique_ptr<ClockTimer> createTimer(QObject* parent = nullptr) override;
};

}  // namespace brelmx
