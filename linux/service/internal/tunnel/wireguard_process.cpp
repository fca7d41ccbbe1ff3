/*
 * Runs the WireGuard engine as a child process on a dedicated thread. start builds the
 * environment, launches the thread and blocks until run reports whether the fork worked; run then
 * logs the child's output until the pipe closes, reaps it and publishes the exit status. m_mu
 * guards the shared state and m_cv signals both moments, the fork result to start and the exit to
 * Stop.
 */
#include "internal/tunnel/wireguard_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "internal/core/logger.h"

extern char** environ;

namespace brelmvpn::tunnel {
namespace {

constexpr int kChildTunFd = 3;

void logLine(const std::string& line) {
  if (line.empty()) return;
  if (line.rfind("ERROR", 0) == 0) {
    BRELM_LOG("[WG ERROR] %s", line.c_str());
  } else {
    BRELM_LOG("[WG] %s", line.c_str());
  }
}

}  // namespace

core::Result<std::unique_ptr<WireGuardProcess>> WireGuardProcess::start(const std::string& program,
                                                                        const std::string& interfaceName, int tunFd) {
  if (tunFd < 0) return core::Error("no TUN descriptor to hand to " + program);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    // Inherited WG_ and LOG_LEVEL entries are dropped so that the values appended below are the
    // sole ones the child sees.
    if (entry.rfind("WG_", 0) == 0 || entry.rfind("LOG_LEVEL=", 0) == 0) continue;
    env.push_back(entry);
  }
  env.push_back("WG_TUN_FD=" + std::to_string(kChildTunFd));
  env.push_back("WG_PROCESS_FOREGROUND=1");
  env.push_back("LOG_LEVEL=verbose");
  std::unique_ptr<WireGuardProcess> process(new WireGuardProcess());
  WireGuardProcess* p = process.get();
  // The lambda holds a raw pointer, so the object must outlive the thread; the destructor ensures
  // this by joining through Stop.
  process->m_thread = std::thread([p, argv = std::vector<std::string>{program, "-f", interfaceName},
                                   env = std::move(env), tunFd]() mutable { p->run(std::move(argv), std::move(env), tunFd); });
  std::unique_lock lock(process->m_mu);
  // The predicate covers the case where the thread reports before this wait begins.
  process->m_cv.wait(lock, [p] { return p->m_started; });
  if (!process->m_startError.empty()) {
    const std::string why = process->m_startError;
    lock.unlock();
    process->m_thread.join();
    return core::Error(why);
  }
  return process;
}

void WireGuardProcess::run(std::vector<std::string> argv, std::vector<std::string> env, int tunFd) {
  auto report = [this](pid_t pid, std::string error) {
    std::lock_guard lock(m_mu);
    m_pid = pid;
    m_startError = std::move(error);
    m_started = true;
    m_cv.notify_all();
  };
  // Everything the child needs is made before the fork: after it only async-signal-safe calls.
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  int out[2];
  // Close-on-exec keeps these pipe ends out of other programs the service may execute; dup2 clears
  // the flag on the child's copies.
  if (::pipe2(out, O_CLOEXEC) != 0) return report(-1, std::string("pipe: ") + std::strerror(errno));
  const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const pid_t parent = ::getpid();

  const pid_t pid = ::fork();
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died before prctl took effect, no death signal would come, so the child
    // notices its changed parent and quits.
    if (::getppid() != parent) ::_exit(127);
    if (devNull >= 0) ::dup2(devNull, 0);
    ::dup2(out[1], 1);
    ::dup2(out[1], 2);
    // dup2 onto the same number does nothing and would leave close-on-exec set, hence the flag is
    // cleared by hand in that case.
    if (tunFd == kChildTunFd) {
      ::fcntl(kChildTunFd, F_SETFD, 0);
    } else {
      ::dup2(tunFd, kChildTunFd);
    }
    ::close_range(kChildTunFd + 1, ~0U, 0);
    ::execve(args[0], args.data(), envp.data());
    ::_exit(127);
  }
  // Saved at once because the close calls below may overwrite errno.
  const int forkErr = errno;
  ::close(out[1]);
  if (devNull >= 0) ::close(devNull);
  if (pid < 0) {
    ::close(out[0]);
    return report(-1, std::string("fork: ") + std::strerror(forkErr));
  }
  report(pid, {});
  BRELM_LOG("Started %s (pid %d)", argv[0].c_str(), static_cast<int>(pid));

  // The output ends when the child does; then it is reaped here, on the thread it is tied to.
  std::string pending;
  char buf[1024];
  for (;;) {
    const ssize_t n = ::read(out[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    pending.append(buf, static_cast<std::size_t>(n));
    // A read can end mid-line: "ab\ncd" logs "ab" and keeps "cd" until its line feed arrives or
    // the output ends.
    for (auto nl = pending.find('\n'); nl != std::string::npos; nl = pending.find('\n')) {
      logLine(pending.substr(0, nl));
      pending.erase(0, nl + 1);
    }
  }
  logLine(pending);
  ::close(out[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  std::lock_guard lock(m_mu);
  m_status = status;
  m_exited = true;
  m_cv.notify_all();
}

bool WireGuardProcess::exited() const {
  std::lock_guard lock(m_mu);
  return m_exited;
}

std::string WireGuardProcess::exitText() const {
  std::lock_guard lock(m_mu);
  if (!m_exited) return "running";
  if (WIFSIGNALED(m_status)) return "killed by signal " + std::to_string(WTERMSIG(m_status));
  return "exit status " + std::to_string(WEXITSTATUS(m_status));
}

void WireGuardProcess::Stop(std::chrono::milliseconds grace) {
  {
    std::unique_lock lock(m_mu);
    if (!m_exited && m_pid > 0) {
      ::kill(m_pid, SIGTERM);
      // Waiting releases m_mu, which run needs to record the exit.
      if (!m_cv.wait_for(lock, grace, [this] { return m_exited; })) {
        BRELM_LOG("wireguard-go (pid %d) did not exit after SIGTERM, killing it", static_cast<int>(m_pid));
        ::kill(m_pid, SIGKILL);
      }
    }
  }
  // Joining also applies when the child exited by itself; a second Stop finds nothing to join.
  if (m_thread.joinable()) m_thread.join();
}

WireGuardProcess::~WireGuardProcess() { Stop(); }

}  // namespace brelmvpn::tunnel
