#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace brelmvpn::tunnel {

// One thread running posted tasks in order, so callers never wait for them.
class SerialExecutor {
 public:
  SerialExecutor();
  // Runs what is queued, then stops the thread.
  ~SerialExecutor();
  SerialExecutor(const SerialExecutor&) = delete;
  SerialExecutor& operator=(const SerialExecutor&) = delete;

  void post(std::function<void()> task);
  // Returns once every task posted before the call has run.
  void drain();

 private:
  void run();

  std::mutex m_mu;
  std::condition_variable m_cv;
  std::deque<std::function<void()>> m_tasks;
  bool m_busy = false;
  bool m_stopping = false;
  std::thread m_thread;
};

}  // namespace brelmvpn::tunnel
