#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "brelmvless/tun_writers.h"

namespace brelmvless {
namespace BRELM_TEST_FILE {

// Keeps what each write was given and on which thread; a write of the packet `failOn` fails.
class RecordingDevice final : public TunDevice {
 public:
  struct Written {
    std::thread::id thread;
    std::vector<std::uint8_t> packet;
  };

  Result<std::size_t> Read(std::span<std::uint8_t>) override { return std::size_t{0}; }
  Result<std::size_t> Write(std::span<const std::uint8_t> packet) override {
    std::unique_lock lock(m_mu);
    if (m_hold) {
      ++m_held;
      m_released.wait(lock, [this] { return !m_hold; });
      --m_held;
    }
    if (!m_failOn.empty() && std::equal(packet.begin(), packet.end(), m_failOn.begin(), m_failOn.end())) {
      return Error("no room on the device");
    }
    m_written.push_back({std::this_thread::get_id(), {packet.begin(), packet.end()}});
    return packet.size();
  }
  void Close() override {}
  std::int64_t mtu() const override { return 1500; }
  std::string name() const override { return "recording"; }

  void failOn(std::vector<std::uint8_t> packet) {
    std::lock_guard lock(m_mu);
    m_failOn = std::move(packet);
  }
  std::vector<Written> written() {
    std::lock_guard lock(m_mu);
    return m_written;
  }
  // Writes wait from now until `releaseWrites`; `heldWrites` counts those waiting.
  void holdWrites() {
    std::lock_guard lock(m_mu);
    m_hold = true;
  }
  int heldWrites() {
    std::lock_guard lock(m_mu);
    return m_held;
  }
  void releaseWrites() {
    {
      std::lock_guard lock(m_mu);
      m_hold = false;
    }
    m_released.notify_all();
  }

 private:
  std::mutex m_mu;
  std::condition_variable m_released;
  bool m_hold = false;
  int m_held = 0;
  std::vector<Written> m_written;
  std::vector<std::uint8_t> m_failOn;
};

std::vector<std::uint8_t> flowPacket(std::uint8_t flow, std::uint32_t seq) {
  std::vector<std::uint8_t> packet(5, flow);
  std::memcpy(packet.data() + 1, &seq, 4);
  return packet;
}

template <class Predicate>
bool eventually(Predicate done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

// Six flows from a producer thread each, on three writers (flow % 3), half of them handing
// pooled buffers over as the reader does: each flow's packets are written in the order they
// were put in; a handed flow's all by its writer's thread, and the three writers are three
// threads; a copied flow's by its writer's thread or, when that writer was idle, by the
// producer itself.
TEST(TunWriters, EachFlowsPacketsAreWrittenInOrderByItsWritersThreadAndTheWritersRunApart) {
  constexpr std::uint8_t kFlows = 6;
  constexpr std::size_t kWriters = 3;
  constexpr std::uint32_t kEach = 5000;
  RecordingDevice device;
  TunWriters writers(kWriters, 64, 64 * PacketPool::kPooledSize);
  writers.start(device, [](const Error& e) { ADD_FAILURE() << e.message(); });
  std::vector<std::thread> producers;
  std::vector<std::thread::id> producerOf(kFlows);
  for (std::uint8_t flow = 0; flow < kFlows; ++flow) {
    producers.emplace_back([&writers, flow] {
      for (std::uint32_t seq = 0; seq < kEach; ++seq) {
        const auto packet = flowPacket(flow, seq);
        if (flow % 2 == 0) {
          while (!writers.push(flow, {}, packet)) std::this_thread::yield();  // full: the writer is behind
          continue;
        }
        PacketBuffer buffer = writers.pool().acquire(PacketPool::kPooledSize);
        std::memcpy(buffer.data(), packet.data(), packet.size());
        buffer.resize(packet.size());
        while (!writers.hand(flow, buffer)) std::this_thread::yield();
      }
    });
    producerOf[flow] = producers.back().get_id();
  }
  for (auto& p : producers) p.join();
  ASSERT_TRUE(eventually([&] { return device.written().size() == std::size_t{kFlows} * kEach; }))
      << device.written().size();
  writers.close();

  std::vector<std::uint32_t> next(kFlows, 0);
  std::map<std::size_t, std::set<std::thread::id>> threadsOfWriter;
  std::vector<std::set<std::thread::id>> threadsOfCopiedFlow(kFlows);
  for (const auto& w : device.written()) {
    ASSERT_EQ(w.packet.size(), 5u);
    const std::uint8_t flow = w.packet[0];
    std::uint32_t seq = 0;
    std::memcpy(&seq, w.packet.data() + 1, 4);
    EXPECT_EQ(seq, next[flow]) << "flow " << int{flow};
    next[flow] = seq + 1;
    if (flow % 2 == 1) {
      threadsOfWriter[flow % kWriters].insert(w.thread);
    } else {
      threadsOfCopiedFlow[flow].insert(w.thread);
    }
  }
  std::set<std::thread::id> all;
  for (const auto& [writer, threads] : threadsOfWriter) {
    EXPECT_EQ(threads.size(), 1u) << "writer " << writer << " wrote from more than one thread";
    all.insert(threads.begin(), threads.end());
  }
  EXPECT_EQ(all.size(), kWriters);
  for (std::uint8_t flow = 0; flow < kFlows; flow += 2) {
    const std::set<std::thread::id> allowed{*threadsOfWriter[flow % kWriters].begin(), producerOf[flow]};
    for (const auto& thread : threadsOfCopiedFlow[flow]) {
      EXPECT_TRUE(allowed.count(thread)) << "flow " << int{flow} << " written by a thread neither its writer's nor its own";
    }
  }
  EXPECT_FALSE(writers.push(0, {}, flowPacket(0, 0))) << "a closed writer takes no more packets";
}

// A lone small packet for an idle writer is on the device when `push` returns, written by the
// caller (a round trip's packet waits for no thread's wake-up); one put in while the writer
// holds a batch is queued behind it and written after it by the writer.
TEST(TunWriters, ALonePacketForAnIdleWriterIsWrittenAtOnceByTheCallerAndOneBehindABatchWaitsItsTurn) {
  RecordingDevice device;
  TunWriters writers(1, 64, 1 << 20);
  writers.start(device, [](const Error& e) { ADD_FAILURE() << e.message(); });
  ASSERT_TRUE(writers.push(0, std::vector<std::uint8_t>{0xAA}, flowPacket(1, 1)));
  ASSERT_EQ(device.written().size(), 1u);
  EXPECT_EQ(device.written()[0].thread, std::this_thread::get_id());
  auto prefixed = flowPacket(1, 1);
  prefixed.insert(prefixed.begin(), 0xAA);
  EXPECT_EQ(device.written()[0].packet, prefixed);

  // Larger than a direct write takes: the writer's, and the writer holds it while writing.
  device.holdWrites();
  const std::vector<std::uint8_t> large(TunWriters::kLargestDirectWrite + 1, 7);
  ASSERT_TRUE(writers.push(0, {}, large));
  ASSERT_TRUE(eventually([&] { return device.heldWrites() == 1; }));
  ASSERT_TRUE(writers.push(0, {}, flowPacket(1, 2)));  // the writer holds a batch: queued
  EXPECT_EQ(device.written().size(), 1u);
  device.releaseWrites();
  ASSERT_TRUE(eventually([&] { return device.written().size() == 3; }));
  writers.close();
  const auto written = device.written();
  EXPECT_EQ(written[1].packet, large);
  EXPECT_EQ(written[2].packet, flowPacket(1, 2));
  EXPECT_EQ(written[1].thread, written[2].thread);
  EXPECT_NE(written[2].thread, std::this_thread::get_id());
}

// A failed write ends its writer only, after saying why; the others go on. The write fails on
// the writer's thread (a handed buffer) or on the caller's (a copy for an idle writer, refused).
TEST(TunWriters, AFailedWriteEndsItsWriterAfterSayingWhyAndTheOthersGoOn) {
  for (const bool handed : {true, false}) {
    SCOPED_TRACE(handed ? "handed to the writer" : "written by the caller");
    RecordingDevice device;
    device.failOn(flowPacket(0, 7));
    TunWriters writers(2, 64, 1 << 20);
    std::mutex mu;
    std::vector<std::string> errors;
    writers.start(device, [&](const Error& e) {
      std::lock_guard lock(mu);
      errors.push_back(e.message());
    });
    if (handed) {
      PacketBuffer buffer = writers.pool().acquire(PacketPool::kPooledSize);
      const auto failing = flowPacket(0, 7);
      std::memcpy(buffer.data(), failing.data(), failing.size());
      buffer.resize(failing.size());
      ASSERT_TRUE(writers.hand(0, buffer));
    } else {
      EXPECT_FALSE(writers.push(0, {}, flowPacket(0, 7)));
    }
    ASSERT_TRUE(eventually([&] {
      std::lock_guard lock(mu);
      return !errors.empty();
    }));
    ASSERT_TRUE(writers.push(1, {}, flowPacket(1, 1)));
    ASSERT_TRUE(eventually([&] { return device.written().size() == 1; }));
    EXPECT_EQ(device.written()[0].packet, flowPacket(1, 1));
    EXPECT_FALSE(writers.push(0, {}, flowPacket(0, 8))) << "its writer has ended";
    writers.close();
    EXPECT_EQ(device.written().size(), 1u);
    std::lock_guard lock(mu);
    EXPECT_EQ(errors, std::vector<std::string>{"no room on the device"});
  }
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvless
