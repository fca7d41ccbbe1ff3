/*
 * Implements the clock on the standard library's clocks and a Boost.Asio timer, with one shared
 * instance.
 */
#include "internal/core/clock.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace brelmvpn::core {

Clock::TimePoint SystemClock::now() const { return std::chrono::steady_clock::now(); }

std::chrono::system_clock::time_point SystemClock::wallNow() const { return std::chrono::system_clock::now(); }

boost::asio::awaitable<boost::system::error_code> SystemClock::sleep(Duration d) {
  // The timer lives in the coroutine frame, so it remains valid while the wait is suspended.
  boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor, d);
  // as_tuple returns the error as a value; use_awaitable alone would throw on cancellation.
  auto [ec] = co_await timer.async_wait(boost::asio::as_tuple(boost::asio::use_awaitable));
  co_return ec;
}

SystemClock& SystemClock::instance() {
  static SystemClock clock;
  return clock;
}

}  // namespace brelmvpn::core
