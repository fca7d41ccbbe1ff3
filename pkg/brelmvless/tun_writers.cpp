#include "brelmvless/tun_writers.h"

#include <algorithm>
#include <array>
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
  m_device = &device;
  m_onError = std::move(onError);
  for (std::size_t i = 0; i < m_queues.size(); ++i) {
    m_threads.emplace_back([this, i] {
      nameThisThread("tun-writer-" + std::to_string(i));
      run(*m_queues[i]);
    });
  }
}

bool TunWriters::push(std::size_t writer, std::span<const std::uint8_t> prefix, std::span<const std::uint8_t> packet) {
  auto& q = queue(writer);
  if (m_device != nullptr && prefix.size() + packet.size() <= kLargestDirectWrite && q.claimIdle()) {
    return writeNow(q, prefix, packet);
  }
  return q.push(prefix, packet);
}

bool TunWriters::writeNow(PacketQueue& q, std::span<const std::uint8_t> prefix, std::span<const std::uint8_t> packet) {
  std::array<std::uint8_t, kLargestDirectWrite> joined;
  std::copy(prefix.begin(), prefix.end(), joined.begin());
  std::copy(packet.begin(), packet.end(), joined.begin() + static_cast<std::ptrdiff_t>(prefix.size()));
  const bool written = write(q, std::span(joined.data(), prefix.size() + packet.size()));
  q.release();
  return written;
}

bool TunWriters::hand(std::size_t writer, PacketBuffer& packet) { return queue(writer).hand(packet); }

void TunWriters::close() {
  for (auto& q : m_queues) q->close();
  for (auto& thread : m_threads) {
    if (thread.joinable()) thread.join();
  }
  m_threads.clear();
}

bool TunWriters::write(PacketQueue& q, std::span<const std::uint8_t> packet) {
  const auto r = m_device->Write(packet);
  if (r && r.value() != 0) return true;
  if (!r) m_onError(r.error());
  q.close();  // the device failed or is closed: nothing more is written through this queue
  return false;
}

void TunWriters::run(PacketQueue& queue) {
  for (;;) {
    auto packets = queue.takeAll();
    if (packets.empty()) return;  // closed
    for (const auto& p : packets) {
      if (!write(queue, p.bytes())) return;
    }
    m_pool.giveBack(packets);
  }
}

}  // namespace brelmvless
