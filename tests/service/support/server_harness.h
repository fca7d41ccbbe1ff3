#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include <memory>
#include <string>
#include <thread>

#include "internal/core/manual_clock.h"
#include "internal/ipc/server.h"
#include "temp_dir.h"

namespace brelmvpn::testing {

// A control-socket server on a real Unix socket in a fresh temporary directory, its
// io_context on a thread of its own, deadlines on a ManualClock.
class ServerHarness {
 public:
  explicit ServerHarness(ipc::MessageHandler handler, ipc::ServerOptions options = {});
  ~ServerHarness();

  ipc::Server& server() { return *m_server; }
  core::ManualClock& clock() { return m_clock; }
  std::string dir() const { return m_dir.path().string(); }
  const std::string& socketPath() const { return m_path; }
  // Waits (bounded) until at least `n` coroutines sleep on the clock.
  bool waitForSleepers(std::size_t n);

 private:
  boost::asio::io_context m_io;
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> m_work;
  core::ManualClock m_clock;
  brelm::testing::TempDir m_dir{"brelmvpn-ipc"};
  std::string m_path;
  std::unique_ptr<ipc::Server> m_server;
  std::thread m_thread;
};

}  // namespace brelmvpn::testing
