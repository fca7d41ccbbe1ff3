#pragma once

#include <string>
#include <vector>

#include "internal/core/command_runner.h"
#include "internal/core/result.h"
#include "service_paths.h"

namespace brelmvpn::service {

// Installs and removes the service as a systemd unit with a polkit action.
class Installer {
 public:
  Installer(ServicePaths paths, const core::CommandRunner& runner);

  core::Result<void> installService();
  void uninstallService();

  std::string unitText(const std::string& executable, const std::string& allowUID) const;
  static std::string polkitText();
  // Refuses a program a user could rewrite: it and every directory above it must be owned
  // by root and not writable by group or others (sticky directories excepted).
  static core::Result<void> checkExecutableSafe(const std::string& path);

 private:
  void addSocketGroup(const std::string& uid);

  ServicePaths m_paths;
  const core::CommandRunner& m_runner;
};

// The first candidate that, trimmed, is a decimal 32-bit number; empty when none is.
std::string firstNonEmptyUID(const std::vector<std::string>& candidates);

}  // namespace brelmvpn::service
