/*
 * Starts a program, feeds it optional input, collects its output and reaps it. run and
 * runWithInput both go through spawn, and the checked variants turn a non-zero exit status into an
 * error that carries the output. The order inside spawn matters: the parent closes its copies of
 * the child's ends, writes the input, reads to end of file and waits last. The only state is the
 * search path, which is fixed at construction.
 */
#include "internal/core/command_runner.h"

#include "internal/core/text.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace brelmvpn::core {
namespace {

// Starts at index 1 because checked puts the program name in front itself.
std::string joined(const std::vector<std::string>& argv) {
  std::string out;
  for (std::size_t i = 1; i < argv.size(); ++i) {
    if (i > 1) out += ' ';
    out += argv[i];
  }
  return out;
}

}  // namespace

CommandRunner::CommandRunner(std::string searchPath) : m_searchPath(std::move(searchPath)) {
  // PATH is read once here, so a later change to the environment does not alter where programs are
  // looked up.
  if (m_searchPath.empty()) {
    const char* path = std::getenv("PATH");
    m_searchPath = path ? path : "/usr/sbin:/usr/bin:/sbin:/bin";
  }
}

Result<std::string> CommandRunner::lookPath(const std::string& program) const {
  if (program.empty()) return Error("exec: no command");
  // A name with a slash is returned without a check, so a wrong path shows up only when the spawn
  // fails.
  if (program.find('/') != std::string::npos) return program;
  std::size_t start = 0;
  // The <= lets an empty last entry count: for "/bin:" start becomes 5, equal to the size, and the
  // empty entry is searched as the current directory.
  while (start <= m_searchPath.size()) {
    auto end = m_searchPath.find(':', start);
    if (end == std::string::npos) end = m_searchPath.size();
    std::string dir = m_searchPath.substr(start, end - start);
    if (dir.empty()) dir = ".";
    const std::string candidate = dir + "/" + program;
    struct stat st {};
    // Directories can carry the execute bit too, so a candidate must also be a regular file.
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    start = end + 1;
  }
  return Error("exec: \"" + program + "\": executable file not found in $PATH");
}

Result<CommandOutput> CommandRunner::run(const std::vector<std::string>& argv) const { return spawn(argv, nullptr); }

Result<CommandOutput> CommandRunner::runWithInput(const std::vector<std::string>& argv,
                                                  const std::string& input) const {
  return spawn(argv, &input);
}

Result<CommandOutput> CommandRunner::spawn(const std::vector<std::string>& argv, const std::string* input) const {
  if (argv.empty()) return Error("exec: no command");
  auto path = lookPath(argv[0]);
  if (!path) return path.error();

  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return Error(std::string("pipe: ") + std::strerror(errno));
  int in[2] = {-1, -1};
  // A socket rather than a pipe, so a program that exits without reading cannot raise SIGPIPE.
  if (input && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, in) != 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return Error(std::string("pipe: ") + std::strerror(errno));
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (input) {
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  }
  // Both output streams share one pipe, so their text arrives in the order it was written. The
  // copies made by dup2 lack the close-on-exec flag and survive into the program, while the
  // originals are closed.
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);

  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers borrow the strings of argv, which outlive the call; the array has to end with a
  // null pointer.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  pid_t pid = -1;
  const int rc = ::posix_spawn(&pid, path->c_str(), &actions, nullptr, args.data(), environ);
  // The parent's copy of the write end has to be closed next, or the read loop below would never
  // see end of file.
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (input) ::close(in[0]);
  if (rc != 0) {
    ::close(fds[0]);
    if (input) ::close(in[1]);
    // posix_spawn returns its error number instead of setting errno, so rc is what gets described.
    return Error("fork/exec " + *path + ": " + std::strerror(rc));
  }
  if (input) {
    std::size_t done = 0;
    while (done < input->size()) {
      const ssize_t n = ::send(in[1], input->data() + done, input->size() - done, MSG_NOSIGNAL);
      if (n > 0) {
        // send may accept only part of the input, and done marks where the next round continues.
        done += static_cast<std::size_t>(n);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        // A program that stops reading early does not fail the run; its exit status and output are
        // still collected.
        break;
      }
    }
    ::close(in[1]);
  }

  CommandOutput out;
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n > 0) {
      // Each chunk is appended by its length, so zero bytes in the output are kept.
      out.output.append(buf, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(fds[0]);

  int status = 0;
  // Waiting comes after the output is drained, since a program blocked on a full pipe would never
  // exit.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return Error(std::string("wait: ") + std::strerror(errno));
  }
  // A program killed by signal 9 is reported as 128 + 9 = 137, as shells do.
  out.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return out;
}

Result<std::string> CommandRunner::runChecked(const std::vector<std::string>& argv) const {
  return checked(argv, run(argv));
}

Result<std::string> CommandRunner::runCheckedWithInput(const std::vector<std::string>& argv,
                                                       const std::string& input) const {
  return checked(argv, runWithInput(argv, input));
}

// For {"ip", "link"} with the output "denied" and status 1, the error reads "ip link: denied: exit
// status 1". A failure to start has no output, so its own message follows the command instead.
Result<std::string> CommandRunner::checked(const std::vector<std::string>& argv, Result<CommandOutput> result) {
  const std::string head = argv.empty() ? std::string() : argv[0] + " " + joined(argv);
  if (!result) return Error(head + ": " + result.error().message());
  if (result->exitStatus != 0) {
    return Error(head + ": " + trimSpace(result->output) + ": exit status " + std::to_string(result->exitStatus));
  }
  // result is a by-value parameter, so its text can be moved out instead of copied.
  return std::move(result->output);
}

}  // namespace brelmvpn::core
