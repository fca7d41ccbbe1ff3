/*
 * Keeps a queue of failure times per key, oldest first, under one mutex; old times are dropped
 * when a key is next looked at, not by a timer.
 */
#include "core/attempt_limiter.h"

namespace brelmvpn::devserver {

void AttemptLimiter::prune(std::deque<std::int64_t>& times, std::int64_t now) const {
  while (!times.empty() && times.front() <= now - m_window) times.pop_front();
}

std::int64_t AttemptLimiter::retryAfter(const std::string& key, std::int64_t now) {
  std::lock_guard lock(m_mutex);
  const auto it = m_failures.find(key);
  if (it == m_failures.end()) return 0;
  prune(it->second, now);
  if (static_cast<int>(it->second.size()) < m_max) return 0;
  // Counts down to the moment the oldest kept failure leaves the window. With a window of 60, a
  // front of 100 and now at 130, the answer is 30; pruning keeps it above 0.
  return it->second.front() + m_window - now;
}

void AttemptLimiter::fail(const std::string& key, std::int64_t now) {
  std::lock_guard lock(m_mutex);
  if (m_failures.size() >= kMaxKeys && !m_failures.count(key)) {
    for (auto it = m_failures.begin(); it != m_failures.end();) {
      prune(it->second, now);
      it = it->second.empty() ? m_failures.erase(it) : std::next(it);
    }
    if (m_failures.size() >= kMaxKeys) m_failures.erase(m_failures.begin());
  }
  auto& times = m_failures[key];
  prune(times, now);
  times.push_back(now);
}

void AttemptLimiter::succeed(const std::string& key) {
  std::lock_guard lock(m_mutex);
  m_failures.erase(key);
}

}  // namespace brelmvpn::devserver
