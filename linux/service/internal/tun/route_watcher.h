#pragma once

#include <functional>
#include <thread>

namespace brelmvpn::tun {

// Calls `onChange` on a task of its own after the kernel's links or routes changed (a link
// that went down took its routes along, one that came back brought others), once the burst of
// changes has settled. Stops and joins in its destructor.
class RouteWatcher {
 public:
  explicit RouteWatcher(std::function<void()> onChange);
  ~RouteWatcher();
  RouteWatcher(const RouteWatcher&) = delete;
  RouteWatcher& operator=(const RouteWatcher&) = delete;

  // False when the kernel's notifications could not be subscribed to.
  bool watching() const { return m_socket >= 0; }

 private:
  enum class Wait { stopped, quiet, changed };
  // Waits up to `ms` (-1: no limit) and reads every notification that came.
  Wait wait(int ms);
  void run();

  std::function<void()> m_onChange;
  int m_socket = -1;
  int m_stop = -1;
  std::thread m_thread;
};

}  // namespace brelmvpn::tun
