#pragma once

#include <string>
#include <vector>

#include "internal/core/result.h"

namespace brelmvpn::core {

struct CommandOutput {
  int exitStatus = -1;  // exit status, or 128 + signal number when the program was killed
  std::string output;   // standard output and standard error together
};

// Runs the standard tools: an argument vector through posix_spawn, never a shell. Programs
// named without a slash are looked up on the runner's search path, so tests can point it
// at a directory of recording shims.
class CommandRunner {
 public:
  // Empty search path: the PATH of the process.
  explicit CommandRunner(std::string searchPath = {});
  virtual ~CommandRunner() = default;

  // Runs the program to its end. Fails only when it cannot be started or waited for.
  virtual Result<CommandOutput> run(const std::vector<std::string>& argv) const;
  // Like run, with `input` on the program's standard input instead of /dev/null. The input
  // is small (a few lines), so it is written whole before the output is read.
  Result<CommandOutput> runWithInput(const std::vector<std::string>& argv, const std::string& input) const;

  // Like run, but a non-zero exit status is an error too:
  // "<program> <args>: <trimmed output>: exit status N".
  Result<std::string> runChecked(const std::vector<std::string>& argv) const;
  // runChecked with `input` on the program's standard input.
  Result<std::string> runCheckedWithInput(const std::vector<std::string>& argv, const std::string& input) const;

  // The program's full path on the search path, or an error when it is not there.
  Result<std::string> lookPath(const std::string& program) const;

 private:
  static Result<std::string> checked(const std::vector<std::string>& argv, Result<CommandOutput> result);
  Result<CommandOutput> spawn(const std::vector<std::string>& argv, const std::string* input) const;

  std::string m_searchPath;
};

}  // namespace brelmvpn::core
