#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace brelmvpn::devserver {

// Counts failed attempts per key (an address, a code kind) in a sliding window, so that
// passwords and short codes cannot be guessed at full speed.
class AttemptLimiter {
 public:
  AttemptLimiter(int maxFailures, std::int64_t windowSeconds) : m_max(maxFailures), m_window(windowSeconds) {}

  // Seconds until the next attempt is allowed; 0 when it is allowed now.
  std::int64_t retryAfter(const std::string& key, std::int64_t now);
  void fail(const std::string& key, std::int64_t now);
  void succeed(const std::string& key);

 private:
  static constexpr std::size_t kMaxKeys = 10000;
  void prune(std::deque<std::int64_t>& times, std::int64_t now) const;

  int m_max;
  std::int64_t m_window;
  std::mutex m_mutex;
  std::map<std::string, std::deque<std::int64_t>> m_failures;
};

}  // namespace brelmvpn::devserver
