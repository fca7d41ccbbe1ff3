#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace brelmvpn::testing {

// A program started with its own environment changes, its standard output and error
// collected into one file.
class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return m_pid > 0; }
  pid_t pid() const { return m_pid; }
  void signal(int sig);
  // Exit status (128 + signal when killed); -1 when it has not ended within `capMs`.
  int wait(int capMs = 20000);
  std::string output() const;

  // Runs to the end (status -1 after four minutes) and returns {status, output}.
  static std::pair<int, std::string> run(const std::vector<std::string>& argv,
                                         const std::map<std::string, std::string>& env = {});

 private:
  pid_t m_pid = -1;
  std::string m_outputPath;
  int m_status = -1;
};

}  // namespace brelmvpn::testing
