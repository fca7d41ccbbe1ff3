#pragma once

#include <string>
#include <vector>

namespace brelmvpn::devserver {

struct CommandOutput {
  int exitCode = -1;   // -1 when the program could not be started or did not exit normally
  std::string output;  // standard output and standard error
};

// Runs a program by argument vector (no shell, PATH lookup) and waits for it.
CommandOutput runCommand(const std::vector<std::string>& argv);

}  // namespace brelmvpn::devserver
