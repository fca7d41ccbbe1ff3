#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <stop_token>
#include <thread>

#include "internal/tunnel/receive_queue.h"

namespace brelmvpn::tunnel {
namespace BRELM_TEST_FILE {

using Packet = ReceiveQueue::Packet;

TEST(ReceiveQueue, KeepsOrderRefusesWhenFullAndHandsOverWhatIsLeftAfterClose) {
  ReceiveQueue queue(3);
  std::stop_source never;
  for (std::uint8_t i = 1; i <= 3; ++i) EXPECT_TRUE(queue.tryPush(Packet{i}));
  EXPECT_FALSE(queue.tryPush(Packet{4}));
  EXPECT_EQ(queue.pop(never.get_token()), Packet{1});
  EXPECT_TRUE(queue.tryPush(Packet{5}));

  queue.close();
  EXPECT_FALSE(queue.tryPush(Packet{6}));
  EXPECT_EQ(queue.pop(never.get_token()), Packet{2});
  EXPECT_EQ(queue.pop(never.get_token()), Packet{3});
  EXPECT_EQ(queue.pop(never.get_token()), Packet{5});
  EXPECT_EQ(queue.pop(never.get_token()), std::nullopt);
}

// A writer blocked on an empty queue must wake for a packet, for close and for its stop.
TEST(ReceiveQueue, AWaitingPopEndsOnAPacketOnCloseAndOnCancel) {
  using namespace std::chrono_literals;
  enum class Wake { kPacket, kClose, kCancel };
  for (const Wake wake : {Wake::kPacket, Wake::kClose, Wake::kCancel}) {
    SCOPED_TRACE(static_cast<int>(wake));
    ReceiveQueue queue(8);
    std::stop_source stop;
    auto popped = std::async(std::launch::async, [&] { return queue.pop(stop.get_token()); });
    ASSERT_EQ(popped.wait_for(50ms), std::future_status::timeout);
    switch (wake) {
      case Wake::kPacket:
        ASSERT_TRUE(queue.tryPush(Packet{7}));
        break;
      case Wake::kClose:
        queue.close();
        break;
      case Wake::kCancel:
        stop.request_stop();
        break;
    }
    ASSERT_EQ(popped.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(popped.get(), wake == Wake::kPacket ? std::optional{Packet{7}} : std::nullopt);
  }
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::tunnel
