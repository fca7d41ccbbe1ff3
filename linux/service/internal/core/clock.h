#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/system/error_code.hpp>
#include <chrono>

namespace brelmvpn::core {

// Time source of the service. Everything that waits or reads "now" goes through it,
// so tests can run minutes of back-off and time-outs in milliseconds with ManualClock.
class Clock {
 public:
  using Duration = std::chrono::steady_clock::duration;
  using TimePoint = std::chrono::steady_clock::time_point;

  virtual ~Clock() = default;

  virtual TimePoint now() const = 0;
  virtual std::chrono::system_clock::time_point wallNow() const = 0;

  // Completes after `d` with no error, or with operation_aborted when the awaiting
  // coroutine's cancellation slot fires first.
  virtual boost::asio::awaitable<boost::system::error_code> sleep(Duration d) = 0;
};

// The real clock: steady time for waits, system time for timestamps.
class SystemClock final : public Clock {
 public:
  TimePoint now() const override;
  std::chrono::system_clock::time_point wallNow() const override;
  boost::asio::awaitable<boost::system::error_code> sleep(Duration d) override;

  static SystemClock& instance();
};

}  // namespace brelmvpn::core
