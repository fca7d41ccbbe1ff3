/*
 * Starts programs and callbacks inside one of two named network namespaces, and tells whether the
 * calling process is in one. Programs go through ip netns exec, either to completion with their
 * output collected (run) or left running under an object that stops them (BackgroundProcess).
 * Callbacks run in a forked child that joins the namespace itself (runInside). The namespaces have
 * to exist beforehand.
 */
#include "lab_host.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

extern char** environ;

namespace brelm::lab {

namespace {

// ip replaces itself with the program, so the spawned pid is the program's own and signals reach
// it. A spawn error therefore means that ip could not start; a missing program shows up as a
// non-zero exit of ip.
std::vector<std::string> insideNamespace(Host host, const std::vector<std::string>& argv) {
  std::vector<std::string> full{"ip", "netns", "exec", namespaceName(host)};
  full.insert(full.end(), argv.begin(), argv.end());
  return full;
}

// The pointers borrow from argv, so callers keep the vector in a named variable until the spawn is
// done.
std::vector<char*> cArgs(const std::vector<std::string>& argv) {
  std::vector<char*> out;
  for (const auto& a : argv) out.push_back(const_cast<char*>(a.c_str()));
  out.push_back(nullptr);
  return out;
}

// Death by signal follows the shell convention: SIGKILL (9) gives 137, the same value as a plain
// exit with 137.
int exitStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

const char* namespaceName(Host host) { return host == Host::cli ? "lab-cli" : "lab-srv"; }
const char* addressV4(Host host) { return host == Host::cli ? "10.250.0.2" : "10.250.0.1"; }

const char* publicAddressV4() { return "192.0.2.1"; }
const char* addressV6(Host host) { return host == Host::cli ? "fd00:250::2" : "fd00:250::1"; }

CommandResult run(Host host, const std::vector<std::string>& argv) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return {-1, "pipe failed"};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  const auto full = insideNamespace(host, argv);
  auto args = cArgs(full);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held this end open, the read loop would never see end of file.
  close(pipeFds[1]);
  CommandResult result;
  if (rc != 0) {
    close(pipeFds[0]);
    result.output = "cannot start " + full[0];
    return result;
  }
  // Reading to the end comes before waitpid: a program that fills the pipe blocks until someone
  // reads, and would never exit.
  char buffer[4096];
  ssize_t n;
  while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, static_cast<size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.exitCode = exitStatus(status);
  return result;
}

// bash itself interprets /dev/tcp and connects; the redirection's failure becomes the exit status.
// A silently dropped connection attempt blocks until the kernel gives up.
bool acceptsTcp(Host from, const std::string& address, int port) {
  return run(from, {"bash", "-c", "exec 3<>/dev/tcp/" + address + "/" + std::to_string(port)}).exitCode == 0;
}

// The fork confines the namespace change to the child, but also gives the body a copy of memory:
// what it assigns to captured variables is lost. Only the low 8 bits of its result survive, and
// 126 also means the namespace could not be entered.
int runInside(Host host, const std::function<int()>& body) {
  const std::string path = std::string("/var/run/netns/") + namespaceName(host);
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || setns(fd, CLONE_NEWNET) != 0) {
      std::perror(("enter " + path).c_str());
      _exit(126);
    }
    close(fd);
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return exitStatus(status);
}

BackgroundProcess::BackgroundProcess(Host host, const std::vector<std::string>& argv)
    : BackgroundProcess(host, argv, std::string{}) {}

BackgroundProcess::BackgroundProcess(Host host, const std::vector<std::string>& argv, const std::string& outputFile) {
  const auto full = insideNamespace(host, argv);
  auto args = cArgs(full);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!outputFile.empty()) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  }
  const int rc = posix_spawnp(&m_pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + argv.front() + " in " + namespaceName(host));
}

BackgroundProcess::~BackgroundProcess() { stop(); }

// waitpid returns 0 only while the child lives. The first call after its exit reaps it and drops
// the status; later calls get -1, which is still false.
bool BackgroundProcess::running() const {
  if (m_pid <= 0) return false;
  return waitpid(m_pid, nullptr, WNOHANG) == 0;
}

std::string awaitStart(const BackgroundProcess& process, const std::function<bool()>& up, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!up()) {
    if (!process.running()) return "it exited";
    if (std::chrono::steady_clock::now() > deadline) return "not up after " + std::to_string(limit.count()) + " s";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return {};
}

// The default 2000 ms allows 100 polls of 20 ms before SIGKILL; a grace of 0 goes straight from
// SIGTERM to SIGKILL. Resetting m_pid makes a second stop, or the destructor's, do nothing.
void BackgroundProcess::stop(int graceMs) {
  if (m_pid <= 0) return;
  kill(m_pid, SIGTERM);
  for (int waited = 0; waited < graceMs; waited += 20) {
    if (waitpid(m_pid, nullptr, WNOHANG) != 0) {
      m_pid = -1;
      return;
    }
    usleep(20 * 1000);
  }
  kill(m_pid, SIGKILL);
  waitpid(m_pid, nullptr, 0);
  m_pid = -1;
}

bool inLabNamespace() {
  // A named namespace is a bind mount of its nsfs file, so it has the namespace's inode.
  struct stat self {};
  if (stat("/proc/self/ns/net", &self) != 0) return false;
  for (Host host : {Host::cli, Host::srv}) {
    struct stat lab {};
    const std::string path = std::string("/var/run/netns/") + namespaceName(host);
    // An inode number is unique only within its file system, so the device must match too. A
    // namespace that does not exist just fails stat and is passed over.
    if (stat(path.c_str(), &lab) == 0 && lab.st_ino == self.st_ino && lab.st_dev == self.st_dev) return true;
  }
  return false;
}

void requireLabNamespace() {
  if (!inLabNamespace()) {
    std::fprintf(stderr, "refusing to change routes, DNS or the firewall outside the lab namespaces\n");
    std::abort();
  }
}

}  // namespace brelm::lab
