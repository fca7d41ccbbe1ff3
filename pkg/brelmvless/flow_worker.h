#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace brelmvless {

// One flow thread: an io_context of its own run by one thread, and the tasks spawned on it,
// counted so that its end waits for every one. A task and everything it makes on `io()` are
// touched by this thread only; other threads reach it through `io()` (post, channels).
class FlowWorker {
 public:
  FlowWorker();
  ~FlowWorker();
  FlowWorker(const FlowWorker&) = delete;
  FlowWorker& operator=(const FlowWorker&) = delete;

  boost::asio::io_context& io() { return m_io; }

  // Starts the thread, named `name` and with SIGPIPE blocked in it.
  void start(const std::string& name);
  // On this worker's thread: runs a task, counted; none once cancelled.
  void spawn(std::function<boost::asio::awaitable<void>()> make);
  // On this worker's thread: cancels every task and refuses new ones.
  void cancelTasks();
  bool cancelled() const { return m_cancelled; }  // this worker's thread only
  // From another thread: returns once every task has ended (the caller has had `cancelTasks`
  // posted). A worker whose thread never started runs its loop on the caller's thread.
  void finish();

 private:
  struct Task {
    boost::asio::cancellation_signal signal;
  };

  boost::asio::io_context m_io{1};
  std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> m_work;
  std::list<std::shared_ptr<Task>> m_tasks;  // this worker's thread only
  bool m_cancelled = false;                  // this worker's thread only
  std::thread m_thread;
};

}  // namespace brelmvless
