/*
 * Implements a clock whose time is a counter moved by advance(). sleep() puts a record with its
 * deadline and timer on a shared list and waits; advance() marks the due records and cancels their
 * timers, and a sleeper takes itself off the list when it resumes. One mutex guards the time, the
 * list and the marks.
 */
#include "internal/core/manual_clock.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace brelmvpn::core {

// Lives in the frame of the sleeping coroutine, so the list must not hold it past the end of
// sleep().
struct ManualClock::Sleeper {
  TimePoint deadline;
  boost::asio::steady_timer* timer;
  bool woken = false;
};

ManualClock::ManualClock(std::chrono::system_clock::time_point wallStart) : m_wallStart(wallStart) {}

Clock::TimePoint ManualClock::now() const {
  std::lock_guard lock(m_mutex);
  return m_now;
}

std::chrono::system_clock::time_point ManualClock::wallNow() const {
  std::lock_guard lock(m_mutex);
  // The counter starts at zero, so after advance(5s) this is the wall start plus 5 s.
  return m_wallStart + std::chrono::duration_cast<std::chrono::system_clock::duration>(m_now.time_since_epoch());
}

boost::asio::awaitable<boost::system::error_code> ManualClock::sleep(Duration d) {
  // The timer never expires by itself; advance() cancels it to wake the sleeper, and the
  // `woken` flag tells that wake-up apart from a real cancellation.
  boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor, TimePoint::max());
  Sleeper sleeper{{}, &timer};
  {
    std::lock_guard lock(m_mutex);
    sleeper.deadline = m_now + d;
    if (d <= Duration::zero()) co_return boost::system::error_code{};
    m_sleepers.push_back(&sleeper);
  }
  auto [ec] = co_await timer.async_wait(boost::asio::as_tuple(boost::asio::use_awaitable));
  std::lock_guard lock(m_mutex);
  m_sleepers.remove(&sleeper);
  // Tested before the timer's code, which reports an abort for both kinds of wake-up.
  if (sleeper.woken) co_return boost::system::error_code{};
  co_return ec ? ec : boost::asio::error::operation_aborted;
}

void ManualClock::advance(Duration d) {
  std::lock_guard lock(m_mutex);
  m_now += d;
  for (Sleeper* s : m_sleepers) {
    // After sleep(10s) at time 0, advance(4s) leaves the sleeper waiting and a further advance(6s)
    // wakes it, as 10 <= 10.
    if (!s->woken && s->deadline <= m_now) {
      s->woken = true;
      s->timer->cancel();
    }
  }
}

std::size_t ManualClock::sleepers() const {
  std::lock_guard lock(m_mutex);
  std::size_t n = 0;
  // A woken sleeper stays on the list until its coroutine runs again, so the list's size would
  // count too many.
  for (const Sleeper* s : m_sleepers) n += s->woken ? 0 : 1;
  return n;
}

}  // namespace brelmvpn::core
