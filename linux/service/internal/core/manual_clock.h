#pragma once

#include <list>
#include <mutex>

#include "internal/core/clock.h"

namespace brelmvpn::core {

// A clock that moves only when told to. Sleepers wake when advance() passes
// their deadline; cancellation of a sleeper still works as with the real clock.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(std::chrono::system_clock::time_point wallStart = std::chrono::system_clock::time_point{});

  TimePoint now() const override;
  std::chrono::system_clock::time_point wallNow() const override;
  boost::asio::awaitable<boost::system::error_code> sleep(Duration d) override;

  // Moves time forward and wakes every sleeper whose deadline has been reached.
  void advance(Duration d);
  // Number of coroutines currently sleeping on this clock.
  std::size_t sleepers() const;

 private:
  struct Sleeper;

  mutable std::mutex m_mutex;
  TimePoint m_now{};
  std::chrono::system_clock::time_point m_wallStart;
  std::list<Sleeper*> m_sleepers;
};

}  // namespace brelmvpn::core
