#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace brelmvpn::testing {

// Polls `ready` until it holds or `bound` has passed (a loaded machine may be slow, never wrong);
// the last answer.
inline bool eventually(const std::function<bool()>& ready, std::chrono::seconds bound = std::chrono::seconds(30)) {
  for (auto end = std::chrono::steady_clock::now() + bound; std::chrono::steady_clock::now() < end;) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return ready();
}

}  // namespace brelmvpn::testing
