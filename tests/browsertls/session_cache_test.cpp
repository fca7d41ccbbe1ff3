#include <gtest/gtest.h>

#include "browsertls/session_cache.h"

// The ticket store: per server, newest first, each ticket once, gone when the server's lifetime
// runs out, and bounded.
namespace browsertls {
namespace BRELM_TEST_FILE {

using Clock = std::chrono::steady_clock;
using std::chrono::seconds;

SessionTicket ticket(uint8_t id, Clock::time_point issued, seconds lifetime) {
  SessionTicket t;
  t.ticket = {id};
  t.psk = Bytes(32, id);
  t.suite = 0x1301;
  t.issued = issued;
  t.lifetime = lifetime;
  return t;
}

TEST(SessionCache, NewestFirstOnceEachUntilExpired) {
  SessionCache cache;
  const auto t0 = Clock::now();
  cache.store("a", ticket(1, t0, seconds(100)));
  cache.store("a", ticket(2, t0, seconds(10)));
  cache.store("a", ticket(3, t0, seconds(0)));  // a lifetime of 0: not to be kept
  EXPECT_FALSE(cache.take("b", t0));
  // Ticket 2 is newest but has run out at t0 + 50 s: ticket 1 comes, then nothing.
  auto got = cache.take("a", t0 + seconds(50));
  ASSERT_TRUE(got);
  EXPECT_EQ(got->ticket, Bytes{1});
  EXPECT_FALSE(cache.take("a", t0 + seconds(50)));
  EXPECT_EQ(cache.servers(), 0u);
  // Never past 7 days, whatever the server says.
  cache.store("a", ticket(4, t0, seconds(30 * 24 * 3600)));
  EXPECT_FALSE(cache.take("a", t0 + seconds(8 * 24 * 3600)));
}

TEST(SessionCache, BoundedPerServerAndInServers) {
  SessionCache cache(2, 2);
  const auto t0 = Clock::now();
  for (uint8_t i = 1; i <= 3; ++i) cache.store("a", ticket(i, t0, seconds(100)));
  EXPECT_EQ(cache.take("a", t0)->ticket, Bytes{3});
  EXPECT_EQ(cache.take("a", t0)->ticket, Bytes{2});
  EXPECT_FALSE(cache.take("a", t0)) << "the oldest was dropped";
  cache.store("a", ticket(1, t0, seconds(100)));
  cache.store("b", ticket(2, t0, seconds(100)));
  cache.store("a", ticket(3, t0, seconds(100)));  // "a" is now used more recently than "b"
  cache.store("c", ticket(4, t0, seconds(100)));
  EXPECT_EQ(cache.servers(), 2u);
  EXPECT_FALSE(cache.take("b", t0)) << "the server used longest ago goes first";
  EXPECT_TRUE(cache.take("a", t0));
  EXPECT_TRUE(cache.take("c", t0));
}

}  // namespace BRELM_TEST_FILE
}  // namespace browsertls
