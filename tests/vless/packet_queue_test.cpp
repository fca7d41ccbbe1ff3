#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "brelmvless/packet_pool.h"
#include "brelmvless/packet_queue.h"

namespace brelmvless {
namespace BRELM_TEST_FILE {

using Bytes = std::vector<std::uint8_t>;

Bytes contents(const PacketBuffer& packet) { return Bytes(packet.bytes().begin(), packet.bytes().end()); }

TEST(PacketQueue, APacketTakesItsPrefixAndTheQueueIsBoundedInPacketsAndInBytes) {
  const Bytes header{1, 2};
  const Bytes small{9, 9, 9};
  PacketQueue byCount(2, 1000);
  EXPECT_TRUE(byCount.push(header, small));
  EXPECT_TRUE(byCount.push({}, small));
  EXPECT_FALSE(byCount.push({}, small));
  auto taken = byCount.takeAll();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(contents(taken[0]), (Bytes{1, 2, 9, 9, 9}));
  EXPECT_EQ(contents(taken[1]), small);
  EXPECT_TRUE(byCount.push({}, small));  // a take makes room again

  PacketQueue byBytes(100, 10);
  EXPECT_TRUE(byBytes.push(header, small));  // 5 bytes
  EXPECT_TRUE(byBytes.push(header, small));  // 10
  EXPECT_FALSE(byBytes.push({}, Bytes{1}));  // 11 would be over
  EXPECT_EQ(byBytes.takeAll().size(), 2u);
  EXPECT_TRUE(byBytes.push({}, Bytes(10, 0)));
  EXPECT_FALSE(byBytes.push({}, Bytes(11, 0)));
}

// The reader's segments: handed over whole, counted by what they hold in memory, left with
// the reader when refused, and reused once the writer gives them back.
TEST(PacketQueue, AHandedBufferIsCountedByItsCapacityAndComesBackThroughThePool) {
  PacketQueue queue(8, 3 * PacketPool::kPooledSize);
  PacketPool pool;
  PacketBuffer first = pool.acquire(PacketPool::kPooledSize);
  ASSERT_EQ(first.size(), PacketPool::kPooledSize);
  first.data()[0] = 7;
  first.resize(100);
  const std::uint8_t* firstStorage = first.data();
  ASSERT_TRUE(queue.hand(first));
  EXPECT_EQ(first.data(), nullptr);
  EXPECT_EQ(first.size(), 0u);
  PacketBuffer second = pool.acquire(PacketPool::kPooledSize);
  EXPECT_NE(second.data(), firstStorage);  // the first is still queued
  ASSERT_TRUE(queue.hand(second));
  // 100 bytes each, but two buffers of the pooled size: a third does not fit the byte bound.
  PacketBuffer third = pool.acquire(2 * PacketPool::kPooledSize);
  const std::uint8_t* thirdStorage = third.data();
  EXPECT_FALSE(queue.hand(third));
  EXPECT_EQ(third.data(), thirdStorage);      // still the caller's
  EXPECT_TRUE(queue.push({}, Bytes(10, 1)));  // a copy counts by its size

  auto taken = queue.takeAll();
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_EQ(taken[0].size(), 100u);
  EXPECT_EQ(taken[0].data()[0], 7);
  EXPECT_EQ(contents(taken[2]), Bytes(10, 1));
  pool.giveBack(taken);
  EXPECT_TRUE(taken.empty());
  // The pool gives back only what is large enough; the small copy was not kept.
  PacketBuffer again = pool.acquire(PacketPool::kPooledSize);
  PacketBuffer againToo = pool.acquire(PacketPool::kPooledSize);
  EXPECT_TRUE((again.data() == firstStorage) != (againToo.data() == firstStorage));
  EXPECT_EQ(again.size(), PacketPool::kPooledSize);
  PacketBuffer fresh = pool.acquire(PacketPool::kPooledSize);
  EXPECT_NE(fresh.data(), firstStorage);
  PacketBuffer larger = pool.acquire(4 * PacketPool::kPooledSize);
  EXPECT_GE(larger.capacity(), 4 * PacketPool::kPooledSize);
}

TEST(PacketPool, ThePoolKeepsABoundedNumberOfLargeBuffers) {
  PacketPool pool;
  std::deque<PacketBuffer> written;
  for (std::size_t i = 0; i < 3 * PacketPool::kPoolBuffers; ++i) {
    written.push_back(pool.acquire(PacketPool::kPooledSize));
  }
  written.push_back(pool.acquire(PacketPool::kPooledSize - 1));
  pool.giveBack(written);
  EXPECT_EQ(pool.pooled(), PacketPool::kPoolBuffers);
  PacketBuffer taken = pool.acquire(PacketPool::kPooledSize);
  EXPECT_EQ(pool.pooled(), PacketPool::kPoolBuffers - 1);
  // Smaller buffers are never kept, whatever room the pool has.
  written.push_back(pool.acquire(100));
  pool.giveBack(written);
  EXPECT_EQ(pool.pooled(), PacketPool::kPoolBuffers - 1);
  // None in the pool is large enough: a new one, and the pool keeps what it had.
  PacketBuffer larger = pool.acquire(2 * PacketPool::kPooledSize);
  EXPECT_EQ(larger.size(), 2 * PacketPool::kPooledSize);
  EXPECT_EQ(pool.pooled(), PacketPool::kPoolBuffers - 1);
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
  PacketBuffer handed(64);
  EXPECT_FALSE(queue.hand(handed));
  EXPECT_NE(handed.data(), nullptr);
  EXPECT_TRUE(queue.takeAll().empty());
}

// Several producers against one writer, as the reader and the flow thread share the queue:
// every packet arrives once, each producer's in its own order, and no wake-up is lost (a
// lost one leaves the writer asleep and the test hanging). Half the producers hand over
// pooled buffers, as the reader does, while the writer gives the written ones back.
TEST(PacketQueue, PacketsOfSeveralProducersEachArriveOnceAndInOrder) {
  constexpr int kProducers = 4;
  constexpr std::uint32_t kEach = 20000;
  PacketQueue queue(64, 64 * PacketPool::kPooledSize);
  PacketPool pool;
  std::vector<std::thread> producers;
  for (int id = 0; id < kProducers; ++id) {
    producers.emplace_back([&queue, &pool, id] {
      for (std::uint32_t seq = 0; seq < kEach; ++seq) {
        std::uint8_t packet[5] = {static_cast<std::uint8_t>(id)};
        std::memcpy(packet + 1, &seq, 4);
        if (id % 2 == 0) {
          while (!queue.push({}, packet)) std::this_thread::yield();  // full: the writer is behind
          continue;
        }
        PacketBuffer buffer = pool.acquire(PacketPool::kPooledSize);
        std::memcpy(buffer.data(), packet, sizeof packet);
        buffer.resize(sizeof packet);
        while (!queue.hand(buffer)) std::this_thread::yield();
      }
    });
  }
  std::vector<std::uint32_t> next(kProducers, 0);
  std::uint64_t received = 0;
  while (received < std::uint64_t{kProducers} * kEach) {
    auto taken = queue.takeAll();
    for (const auto& p : taken) {
      ASSERT_EQ(p.size(), 5u);
      std::uint32_t seq = 0;
      std::memcpy(&seq, p.data() + 1, 4);
      const int id = p.data()[0] % kProducers;
      EXPECT_EQ(seq, next[id]) << "producer " << id;
      next[id] = seq + 1;
      ++received;
    }
    pool.giveBack(taken);
  }
  for (auto& t : producers) t.join();
  for (int id = 0; id < kProducers; ++id) EXPECT_EQ(next[id], kEach);
  EXPECT_EQ(received, std::uint64_t{kProducers} * kEach);
  queue.close();
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvless
