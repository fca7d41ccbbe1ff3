#include <gtest/gtest.h>

#include "brelmvless/dns_round_trip.h"
#include "memory_connection.h"
#include "run_coroutine.h"

namespace brelmvless {
namespace BRELM_TEST_FILE {

using Bytes = std::vector<std::uint8_t>;

// A dial function that hands out one scripted connection and notes what was dialled.
struct ScriptedDial {
  std::deque<Bytes> reads;
  std::string failure;
  std::vector<Bytes> writes;  // of the last connection, once it is gone
  int closes = 0;
  std::string network, destination;

  DialFunc func() {
    return [this](const std::string& n, const std::string& d,
                  std::chrono::steady_clock::duration) -> boost::asio::awaitable<Result<std::unique_ptr<Connection>>> {
      network = n;
      destination = d;
      if (!failure.empty()) co_return Error(failure);
      auto conn = std::make_unique<testing::MemoryConnection>();
      conn->reads = reads;
      conn->onDestroy = [this](const testing::MemoryConnection& c) {
        writes = c.writes;
        closes = c.closes;
      };
      co_return std::unique_ptr<Connection>(std::move(conn));
    };
  }
};

TEST(DnsRoundTrip, AQueryTravelsBehindItsLengthAndTheReplyComesBackWhole) {
  ScriptedDial dial;
  dial.reads = {{0, 4}, {'a', 'b'}, {'c', 'd'}};
  const Bytes query(33, 0x42);
  auto reply = testing::runCoroutine(dnsTCPRoundTrip(dial.func(), "[2001:db8::53]:53", query));
  ASSERT_TRUE(reply.ok()) << reply.error().message();
  EXPECT_EQ(reply.value(), (Bytes{'a', 'b', 'c', 'd'}));
  EXPECT_EQ(dial.network, "tcp");
  EXPECT_EQ(dial.destination, "[2001:db8::53]:53");
  ASSERT_EQ(dial.writes.size(), 1u);
  Bytes expected(2 + query.size(), 0x42);
  expected[0] = 0x00;
  expected[1] = 0x21;
  EXPECT_EQ(dial.writes[0], expected);
  EXPECT_EQ(dial.closes, 1);
}

TEST(DnsRoundTrip, FailuresSayWhichStepFailed) {
  struct Case {
    std::deque<Bytes> reads;
    std::string dialFailure;
    std::string error;
  };
  const std::vector<Case> cases = {
      {{}, "dial server: TCP dial failed: refused", "dial: dial server: TCP dial failed: refused"},
      {{{0, 0}}, "", "bad response length 0"},
      {{{0}}, "", "read len: EOF"},
      {{{0, 5, 'a'}}, "", "read body: EOF"},
  };
  for (const auto& c : cases) {
    ScriptedDial dial;
    dial.reads = c.reads;
    dial.failure = c.dialFailure;
    auto reply = testing::runCoroutine(dnsTCPRoundTrip(dial.func(), "10.251.0.1:53", Bytes(12, 1)));
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error().message(), c.error);
  }
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvless
