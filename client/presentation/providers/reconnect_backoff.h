/*
 * Hands out reconnect delays from a fixed table, indexed by how many were handed out before; a new
 * object starts again at the shortest.
 */
#pragma once

#include <algorithm>
#include <array>
#include <chrono>

namespace brelmx {

// The waits between failed auto-reconnect attempts: 2, 5, 15, 30 s, then 60 s for ever.
class ReconnectBackoff {
 public:
  std::chrono::seconds nextDelay() {
    static constexpr std::array<std::chrono::seconds, 5> kDelays{std::chrono::seconds(2), std::chrono::seconds(5),
                                                                 std::chrono::seconds(15), std::chrono::seconds(30),
                                                                 std::chrono::seconds(60)};
    // The index stops at 4: the eighth call, with m_attempts 7, still gives 60 s.
    const std::chrono::seconds delay = kDelays[static_cast<size_t>(std::clamp(m_attempts, 0, 4))];
    ++m_attempts;
    return delay;
  }
  int attempts() const { return m_attempts; }

 private:
  int m_attempts = 0;
};

}  // namespace brelmx
