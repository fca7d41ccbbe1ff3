#include <gtest/gtest.h>

#include <chrono>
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
    std::lock_guard lock(m_mu);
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

 private:
  std::mutex m_mu;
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
// were put in, all by its writer's thread, and the three writers are three threads.
TEST(TunWriters, EachFlowsPacketsAreWrittenInOrderByItsWritersThreadAndTheWritersRunApart) {
  constexpr std::uint8_t kFlows = 6;
  constexpr std::size_t kWriters = 3;
  constexpr std::uint32_t kEach = 5000;
  RecordingDevice device;
  TunWriters writers(kWriters, 64, 64 * PacketPool::kPooledSize);
  writers.start(device, [](const Error& e) { ADD_FAILURE() << e.message(); });
  std::vector<std::thread> producers;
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
  }
  for (auto& p : producers) p.join();
  ASSERT_TRUE(eventually([&] { return device.written().size() == std::size_t{kFlows} * kEach; }))
      << device.written().size();
  writers.close();

  std::vector<std::uint32_t> next(kFlows, 0);
  std::map<std::size_t, std::set<std::thread::id>> threadsOfWriter;
  for (const auto& w : device.written()) {
    ASSERT_EQ(w.packet.size(), 5u);
    const std::uint8_t flow = w.packet[0];
    std::uint32_t seq = 0;
    std::memcpy(&seq, w.packet.data() + 1, 4);
    EXPECT_EQ(seq, next[flow]) << "flow " << int{flow};
    next[flow] = seq + 1;
    threadsOfWriter[flow % kWriters].insert(w.thread);
  }
  std::set<std::thread::id> all;
  for (const auto& [writer, threads] : threadsOfWriter) {
    EXPECT_EQ(threads.size(), 1u) << "writer " << writer << " wrote from more than one thread";
    all.insert(threads.begin(), threads.end());
  }
  EXPECT_EQ(all.size(), kWriters);
  EXPECT_FALSE(writers.push(0, {}, flowPacket(0, 0))) << "a closed writer takes no more packets";
}

// A failed write ends its writer only, after saying why; the others go on.
TEST(TunWriters, AFailedWriteEndsItsWriterAfterSayingWhyAndTheOthersGoOn) {
  RecordingDevice device;
  device.failOn(flowPacket(0, 7));
  TunWriters writers(2, 64, 1 << 20);
  std::mutex mu;
  std::vector<std::string> errors;
  writers.start(device, [&](const Error& e) {
    std::lock_guard lock(mu);
    errors.push_back(e.message());
  });
  ASSERT_TRUE(writers.push(0, {}, flowPacket(0, 7)));
  ASSERT_TRUE(eventually([&] {
    std::lock_guard lock(mu);
    return !errors.empty();
  }));
  ASSERT_TRUE(writers.push(1, {}, flowPacket(1, 1)));
  ASSERT_TRUE(eventually([&] { return device.written().size() == 1; }));
  EXPECT_EQ(device.written()[0].packet, flowPacket(1, 1));
  writers.push(0, {}, flowPacket(0, 8));  // queued, never written: its writer has ended
  writers.close();
  EXPECT_EQ(device.written().size(), 1u);
  std::lock_guard lock(mu);
  EXPECT_EQ(errors, std::vector<std::string>{"no room on the device"});
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvless
