#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "internal/core/result.h"

namespace brelmvpn::tunnel {

// The user-space WireGuard engine (Debian's wireguard-go) as a child process in the foreground,
// given the TUN descriptor through WG_TUN_FD. Its own thread forks it, logs its output and
// reaps it; PR_SET_PDEATHSIG ties the child to that thread, so the engine dies with the
// service even after a crash.
class WireGuardProcess {
 public:
  // Starts `program -f interfaceName`; `tunFd` is duplicated into the child as descriptor 3.
  static core::Result<std::unique_ptr<WireGuardProcess>> start(const std::string& program,
                                                               const std::string& interfaceName, int tunFd);
  ~WireGuardProcess();
  WireGuardProcess(const WireGuardProcess&) = delete;
  WireGuardProcess& operator=(const WireGuardProcess&) = delete;

  // SIGTERM, then SIGKILL once `grace` has passed; returns when the child is reaped.
  void Stop(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));
  bool exited() const;
  pid_t pid() const { return m_pid; }
  // "exit status N" or "killed by signal N" once exited.
  std::string exitText() const;

 private:
  WireGuardProcess() = default;
  void run(std::vector<std::string> argv, std::vector<std::string> env, int tunFd);

  mutable std::mutex m_mu;
  std::condition_variable m_cv;
  bool m_started = false;  // the fork was tried
  bool m_exited = false;
  int m_status = 0;
  std::string m_startError;
  pid_t m_pid = -1;
  std::thread m_thread;
};

}  // namespace brelmvpn::tunnel
