/*
 * Checks a limiter that counts failures per key in a sliding window, with the time passed in by
 * the caller.
 */
#include "core/attempt_limiter.h"

#include <gtest/gtest.h>

namespace brelmvpn::devserver {
namespace BRELM_TEST_FILE {

TEST(AttemptLimiterTest, BlocksAfterTooManyFailuresUntilTheWindowMovesOn) {
  AttemptLimiter limiter(3, 60);
  for (std::int64_t t : {100, 110, 120}) {
    EXPECT_EQ(limiter.retryAfter("a", t), 0) << t;
    limiter.fail("a", t);
  }
  EXPECT_EQ(limiter.retryAfter("a", 130), 30);  // the failure at 100 leaves the window at 160
  EXPECT_EQ(limiter.retryAfter("b", 130), 0);   // other keys are not affected
  // A failure exactly 60 old no longer counts, leaving 110 and 120, below the limit of 3.
  EXPECT_EQ(limiter.retryAfter("a", 160), 0);
}

TEST(AttemptLimiterTest, SuccessClearsTheCount) {
  AttemptLimiter limiter(2, 60);
  limiter.fail("a", 0);
  // Without this reset the failures at 0 and 1 would reach the limit of 2.
  limiter.succeed("a");
  limiter.fail("a", 1);
  EXPECT_EQ(limiter.retryAfter("a", 2), 0);
  limiter.fail("a", 2);
  EXPECT_GT(limiter.retryAfter("a", 3), 0);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::devserver
