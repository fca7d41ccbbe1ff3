#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace browsertls::test {

// A child process started without a shell, with a pipe on its standard input and, with `pipes`,
// one on its output (else its output goes to /dev/null). The input stays open until the child
// is stopped: `openssl s_server` reads its input, and at its end it spins on the core the
// measurement needs.
// `env` entries ("NAME=value") are added to this process's environment for the child.
class ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string>& argv, bool pipes = true,
                        const std::vector<std::string>& env = {}) {
    int in[2] = {-1, -1}, out[2] = {-1, -1};
    if (pipe(in) != 0 || (pipes && pipe(out) != 0)) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_addclose(&fa, in[1]);
    if (pipes) {
      posix_spawn_file_actions_adddup2(&fa, out[1], 1);
      posix_spawn_file_actions_adddup2(&fa, out[1], 2);
      posix_spawn_file_actions_addclose(&fa, out[0]);
    } else {
      posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
      posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    }
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    envp.push_back(nullptr);
    int rc = posix_spawnp(&m_pid, args[0], &fa, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    close(in[0]);
    m_in = in[1];
    if (pipes) {
      close(out[1]);
      m_out = out[0];
    }
    if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
  }
  ~ChildProcess() {
    if (m_in >= 0) close(m_in);
    if (m_out >= 0) close(m_out);
    if (m_pid > 0 && !m_reaped) {
      kill(m_pid, SIGTERM);
      waitpid(m_pid, nullptr, 0);
    }
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Ends the child's input first: a child that reads it would otherwise wait for it forever.
  int wait() {
    if (m_in >= 0) close(std::exchange(m_in, -1));
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_reaped = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void send(const std::string& text) {
    if (write(m_in, text.data(), text.size()) != static_cast<ssize_t>(text.size())) throw std::runtime_error("write");
  }
  // Everything the child writes until it closes its output.
  std::string readAll() {
    char buf[4096];
    for (ssize_t n; (n = read(m_out, buf, sizeof buf)) > 0;) m_seen.append(buf, static_cast<size_t>(n));
    return std::exchange(m_seen, {});
  }
  // Reads the child's output until `text` shows up; false when the output ends first.
  // `before` gets what came ahead of it since the last match.
  bool waitFor(const std::string& text, std::string* before = nullptr) {
    char buf[4096];
    while (m_seen.find(text) == std::string::npos) {
      ssize_t n = read(m_out, buf, sizeof buf);
      if (n <= 0) return false;
      m_seen.append(buf, static_cast<size_t>(n));
    }
    const size_t at = m_seen.find(text);
    if (before) *before = m_seen.substr(0, at);
    m_seen.erase(0, at + text.size());
    return true;
  }

 private:
  pid_t m_pid = -1;
  bool m_reaped = false;
  int m_in = -1;
  int m_out = -1;
  std::string m_seen;
};

inline unsigned short freePort() {
  boost::asio::io_context io;
  boost::asio::ip::tcp::acceptor a(io, {boost::asio::ip::address_v4::loopback(), 0});
  return a.local_endpoint().port();
}

}  // namespace browsertls::test
