/*
 * Checks sleeps on a clock that moves only when the test advances it, so no real time has to pass.
 * A test spawns a sleeping coroutine, polls the io_context so that it reaches its sleep, then
 * advances or cancels and polls again to let it resume.
 */
#include "internal/core/manual_clock.h"

#include <gtest/gtest.h>

#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <chrono>
#include <optional>

namespace brelmvpn::core {
namespace BRELM_TEST_FILE {

using namespace std::chrono_literals;
namespace asio = boost::asio;

struct Sleep {
  // Empty while the sleep lasts. A normal end stores an error code that tests false, so result and
  // *result are checked separately.
  std::optional<boost::system::error_code> result;
};

// The coroutine keeps references to clock and out, so both must outlive it.
void spawnSleep(asio::io_context& io, Clock& clock, Clock::Duration d, Sleep& out,
                asio::cancellation_slot slot = {}) {
  asio::co_spawn(
      io, [&clock, d, &out]() -> asio::awaitable<void> { out.result = co_await clock.sleep(d); },
      asio::bind_cancellation_slot(slot, [](std::exception_ptr) {}));
}

TEST(ManualClock, SleepersWakeOnlyWhenTimeReachesTheirDeadline) {
  asio::io_context io;
  ManualClock clock;
  Sleep shortSleep;
  Sleep longSleep;
  spawnSleep(io, clock, 2s, shortSleep);
  spawnSleep(io, clock, 60s, longSleep);
  // co_spawn only queues the coroutine. Without this poll no sleep would be registered before the
  // time moves.
  io.poll();
  EXPECT_EQ(clock.sleepers(), 2u);

  clock.advance(1999ms);
  io.poll();
  EXPECT_FALSE(shortSleep.result);

  clock.advance(1ms);
  io.poll();
  ASSERT_TRUE(shortSleep.result);
  EXPECT_FALSE(*shortSleep.result);
  EXPECT_FALSE(longSleep.result);

  // 1999 ms + 1 ms + 58 s make exactly 60 s, so reaching the deadline is enough to wake.
  clock.advance(58s);
  io.poll();
  ASSERT_TRUE(longSleep.result);
  EXPECT_FALSE(*longSleep.result);
  EXPECT_EQ(clock.now().time_since_epoch(), 60s);
  EXPECT_EQ(clock.sleepers(), 0u);
}

TEST(ManualClock, CancellationEndsASleepWithOperationAborted) {
  asio::io_context io;
  ManualClock clock;
  asio::cancellation_signal cancel;
  Sleep sleep;
  spawnSleep(io, clock, 30s, sleep, cancel.slot());
  io.poll();
  // Terminal is the type a co_spawn coroutine reacts to by default.
  cancel.emit(asio::cancellation_type::terminal);
  io.poll();
  ASSERT_TRUE(sleep.result);
  EXPECT_EQ(*sleep.result, asio::error::operation_aborted);
  EXPECT_EQ(clock.sleepers(), 0u);
}

TEST(ManualClock, WallTimeFollowsTheManualTime) {
  const auto start = std::chrono::system_clock::time_point(1'700'000'000s);
  ManualClock clock(start);
  clock.advance(90s);
  EXPECT_EQ(clock.wallNow(), start + 90s);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::core
