#include "internal/tunnel/serial_executor.h"

namespace brelmvpn::tunnel {

SerialExecutor::SerialExecutor() : m_thread([this] { run(); }) {}

SerialExecutor::~SerialExecutor() {
  {
    std::lock_guard lock(m_mu);
    m_stopping = true;
  }
  m_cv.notify_all();
  m_thread.join();
}

void SerialExecutor::post(std::function<void()> task) {
  {
    std::lock_guard lock(m_mu);
    m_tasks.push_back(std::move(task));
  }
  m_cv.notify_all();
}

void SerialExecutor::drain() {
  std::unique_lock lock(m_mu);
  m_cv.wait(lock, [this] { return m_tasks.empty() && !m_busy; });
}

void SerialExecutor::run() {
  std::unique_lock lock(m_mu);
  for (;;) {
    m_cv.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
    if (m_tasks.empty()) return;
    auto task = std::move(m_tasks.front());
    m_tasks.pop_front();
    m_busy = true;
    lock.unlock();
    task();
    lock.lock();
    m_busy = false;
    m_cv.notify_all();
  }
}

}  // namespace brelmvpn::tunnel
