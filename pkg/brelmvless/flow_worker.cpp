#include "brelmvless/flow_worker.h"

#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/post.hpp>

#include <pthread.h>
#include <signal.h>

#include <exception>

#include "brelmvless/log.h"
#include "brelmvless/thread_name.h"

namespace brelmvless {

namespace asio = boost::asio;

FlowWorker::FlowWorker() { m_work.emplace(m_io.get_executor()); }

FlowWorker::~FlowWorker() { finish(); }

void FlowWorker::start(const std::string& name) {
  m_thread = std::thread([this, name] {
    nameThisThread(name);
    // A splice into a socket whose peer is gone raises SIGPIPE in the thread that made it
    // (splice has no MSG_NOSIGNAL); blocked here, it stays an EPIPE.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    m_io.run();
  });
}

void FlowWorker::spawn(std::function<asio::awaitable<void>()> make) {
  if (m_cancelled) return;
  auto task = std::make_shared<Task>();
  auto it = m_tasks.insert(m_tasks.end(), task);
  asio::co_spawn(m_io, make(), asio::bind_cancellation_slot(task->signal.slot(), [this, it](std::exception_ptr e) {
                   if (e && !m_cancelled) {
                     try {
                       std::rethrow_exception(e);
                     } catch (const std::exception& ex) {
                       logLine(std::string("[brelmvless] flow task failed: ") + ex.what());
                     }
                   }
                   // Not here: the signal must outlive the completion that it is part of.
                   asio::post(m_io, [this, it] { m_tasks.erase(it); });
                 }));
}

void FlowWorker::cancelTasks() {
  m_cancelled = true;
  for (auto& task : m_tasks) task->signal.emit(asio::cancellation_type::terminal);
}

void FlowWorker::finish() {
  if (!m_work) return;
  m_work.reset();
  if (m_thread.joinable()) {
    m_thread.join();
  } else {
    m_io.run();
  }
}

}  // namespace brelmvless
