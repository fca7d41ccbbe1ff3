#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "brelmvless/packet_queue.h"

namespace brelmvless {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(PacketQueue, APacketTakesItsPrefixAndTheQueueIsBoundedInPacketsAndInBytes) {
  const Bytes header{1, 2};
  const Bytes small{9, 9, 9};
  PacketQueue byCount(2, 1000);
  EXPECT_TRUE(byCount.push(header, small));
  EXPECT_TRUE(byCount.push({}, small));
  EXPECT_FALSE(byCount.push({}, small));
  auto taken = byCount.takeAll();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0], (Bytes{1, 2, 9, 9, 9}));
  EXPECT_EQ(taken[1], small);
  EXPECT_TRUE(byCount.push({}, small));  // a take makes room again

  PacketQueue byBytes(100, 10);
  EXPECT_TRUE(byBytes.push(header, small));  // 5 bytes
  EXPECT_TRUE(byBytes.push(header, small));  // 10
  EXPECT_FALSE(byBytes.push({}, Bytes{1}));  // 11 would be over
  EXPECT_EQ(byBytes.takeAll().size(), 2u);
  EXPECT_TRUE(byBytes.push({}, Bytes(10, 0)));
  EXPECT_FALSE(byBytes.push({}, Bytes(11, 0)));
}

TEST(PacketQueue, CloseWakesTheWriterAndRefusesLaterPackets) {
  PacketQueue queue(8, 1 << 20);
  std::atomic<bool> woke{false};
  std::thread writer([&] {
    EXPECT_TRUE(queue.takeAll().empty());
    woke = true;
  });
  queue.close();
  writer.join();
  EXPECT_TRUE(woke);
  EXPECT_FALSE(queue.push({}, Bytes{1}));
  EXPECT_TRUE(queue.takeAll().empty());
}

// Several producers against one writer, as the reader and the flow thread share the queue:
// every packet arrives once, each producer's in its own order, and no wake-up is lost (a
// lost one leaves the writer asleep and the test hanging).
TEST(PacketQueue, PacketsOfSeveralProducersEachArriveOnceAndInOrder) {
  constexpr int kProducers = 4;
  constexpr std::uint32_t kEach = 20000;
  PacketQueue queue(64, 1 << 20);
  std::vector<std::thread> producers;
  for (int id = 0; id < kProducers; ++id) {
    producers.emplace_back([&queue, id] {
      for (std::uint32_t seq = 0; seq < kEach; ++seq) {
        std::uint8_t packet[5] = {static_cast<std::uint8_t>(id)};
        std::memcpy(packet + 1, &seq, 4);
        while (!queue.push({}, packet)) std::this_thread::yield();  // full: the writer is behind
      }
    });
  }
  std::vector<std::uint32_t> next(kProducers, 0);
  std::uint64_t received = 0;
  while (received < std::uint64_t{kProducers} * kEach) {
    for (const auto& p : queue.takeAll()) {
      std::uint32_t seq = 0;
      std::memcpy(&seq, p.data() + 1, 4);
      const int id = p[0] % kProducers;
      EXPECT_EQ(seq, next[id]) << "producer " << id;
      next[id] = seq + 1;
      ++received;
    }
  }
  for (auto& t : producers) t.join();
  for (int id = 0; id < kProducers; ++id) EXPECT_EQ(next[id], kEach);
  EXPECT_EQ(received, std::uint64_t{kProducers} * kEach);
  queue.close();
}

}  // namespace
}  // namespace brelmvless
