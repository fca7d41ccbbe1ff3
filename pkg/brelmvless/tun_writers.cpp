#include "brelmvless/tun_writers.h"

#include <algorithm>
#include <string>

#include "brelmvless/thread_name.h"

namespace brelmvless {

TunWriters::TunWriters(std::size_t count, std::size_t packets, std::size_t bytes) {
  for (std::size_t i = 0; i < std::max<std::size_t>(count, 1); ++i) {
    m_queues.push_back(std::make_unique<PacketQueue>(packets, bytes));
  }
}

TunWriters::~TunWriters() { close(); }

void TunWriters::start(TunDevice& device, std::function<void(const Error&)> onError) {
  for (std::size_t i = 0; i < m_queues.size(); ++i) {
    m_threads.emplace_back([this, i, &device, onError] {
      nameThisThread("tun-writer-" + std::to_string(i));
      run(*m_queues[i], device, onError);
    });
  }
}

bool TunWriters::push(std::size_t writer, std::span<const std::uint8_t> prefix, std::span<const std::uint8_t> packet) {
  return queue(writer).push(prefix, packet);
}

bool TunWriters::hand(std::size_t writer, PacketBuffer& packet) { return queue(writer).hand(packet); }

void TunWriters::close() {
  for (auto& q : m_queues) q->close();
  for (auto& thread : m_threads) {
    if (thread.joinable()) thread.join();
  }
  m_threads.clear();
}

void TunWriters::run(PacketQueue& queue, TunDevice& device, const std::function<void(const Error&)>& onError) {
  for (;;) {
    auto packets = queue.takeAll();
    if (packets.empty()) return;  // closed
    for (const auto& p : packets) {
      const auto r = device.Write(p.bytes());
      if (!r) {
        onError(r.error());
        return;
      }
      if (r.value() == 0) return;  // the device is closed
    }
    m_pool.giveBack(packets);
  }
}

}  // namespace brelmvless
