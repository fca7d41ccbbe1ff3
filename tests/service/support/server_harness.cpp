/*
 * Runs an IPC server on its own io_context thread, with a work guard that keeps run() from
 * returning while nothing is pending.
 */
#include "server_harness.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace brelmvpn::testing {

ServerHarness::ServerHarness(ipc::MessageHandler handler, ipc::ServerOptions options)
    : m_work(boost::asio::make_work_guard(m_io)) {
  m_path = dir() + "/run/brelmvpn.sock";
  m_server = std::make_unique<ipc::Server>(m_io, m_path, std::move(handler), m_clock, options);
  // The test's own clients connect under this uid.
  m_server->SetAllowedUIDs({static_cast<std::uint32_t>(::getuid())});
  m_thread = std::thread([this] { m_io.run(); });
  auto started = m_server->Start();
  if (!started) throw std::runtime_error(started.error().message());
}

ServerHarness::~ServerHarness() {
  m_server->Stop();
  m_server.reset();
  m_work.reset();
  // Makes run() return even with handlers still queued, so the join does not wait for them.
  m_io.stop();
  m_thread.join();
}

// Sleeps at most 2000 times 5 ms, about 10 s, before giving up.
bool ServerHarness::waitForSleepers(std::size_t n) {
  for (int i = 0; i < 2000; ++i) {
    if (m_clock.sleepers() >= n) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

}  // namespace brelmvpn::testing
