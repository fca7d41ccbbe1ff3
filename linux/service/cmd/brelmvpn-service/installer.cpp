#include "installer.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "internal/core/logger.h"
#include "internal/core/text.h"
#include "system_files.h"

namespace brelmvpn::service {
namespace {

constexpr const char* kSocketGroup = "brelmvpn";

core::Result<void> writeFile(const std::string& path, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return core::Error("open " + path + ": " + std::strerror(errno));
  out << text;
  out.close();
  if (!out) return core::Error("write " + path + ": " + std::strerror(errno));
  ::chmod(path.c_str(), 0644);
  return {};
}

std::string envOf(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

}  // namespace

std::string firstNonEmptyUID(const std::vector<std::string>& candidates) {
  for (const auto& c : candidates) {
    std::string trimmed = core::trimSpace(c);
    if (!trimmed.empty() && core::parseUint32(trimmed)) return trimmed;
  }
  return {};
}

Installer::Installer(ServicePaths paths, const core::CommandRunner& runner) : m_paths(std::move(paths)), m_runner(runner) {}

std::string Installer::unitText(const std::string& executable, const std::string& allowUID) const {
  std::string t = kUnitTemplate;
  const std::string environment = "{{ENVIRONMENT}}\n";
  t.replace(t.find(environment), environment.size(),
            allowUID.empty() ? "" : "Environment=BRELMVPN_ALLOW_UIDS=" + allowUID + "\n");
  const std::string program = "{{EXECUTABLE}}";
  t.replace(t.find(program), program.size(), executable);
  return t;
}

std::string Installer::polkitText() { return kPolkitAction; }

core::Result<void> Installer::checkExecutableSafe(const std::string& path) {
  std::filesystem::path p(path);
  bool leaf = true;
  while (true) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return core::Error("stat " + p.string() + ": " + std::strerror(errno));
    if (st.st_uid != 0) return core::Error(p.string() + " is not owned by root");
    const bool sticky = !leaf && (st.st_mode & S_ISVTX);
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) && !sticky) {
      return core::Error(p.string() + " is writable by group or others");
    }
    if (p == p.root_path() || !p.has_parent_path()) break;
    p = p.parent_path();
    leaf = false;
  }
  return {};
}

void Installer::addSocketGroup(const std::string& uid) {
  if (auto made = m_runner.runChecked({"groupadd", "--system", "-f", kSocketGroup}); !made) {
    BRELM_LOG("Warning: failed to create group %s: %s", kSocketGroup, made.error().message().c_str());
    return;
  }
  if (uid.empty()) return;
  std::array<char, 4096> buf{};
  passwd pw{};
  passwd* found = nullptr;
  const auto id = core::parseUint32(uid);
  if (!id || ::getpwuid_r(*id, &pw, buf.data(), buf.size(), &found) != 0 || !found) {
    BRELM_LOG("Warning: no user with uid %s to add to group %s", uid.c_str(), kSocketGroup);
    return;
  }
  if (auto added = m_runner.runChecked({"usermod", "-a", "-G", kSocketGroup, found->pw_name}); !added) {
    BRELM_LOG("Warning: failed to add %s to group %s: %s", found->pw_name, kSocketGroup,
              added.error().message().c_str());
  }
}

core::Result<void> Installer::installService() {
  std::array<char, PATH_MAX> exe{};
  const ssize_t n = ::readlink("/proc/self/exe", exe.data(), exe.size() - 1);
  if (n <= 0) return core::Error(std::string("failed to get executable path: ") + std::strerror(errno));
  char resolved[PATH_MAX];
  if (!::realpath(std::string(exe.data(), static_cast<std::size_t>(n)).c_str(), resolved)) {
    return core::Error(std::string("failed to resolve path: ") + std::strerror(errno));
  }
  const std::string executable = resolved;
  if (auto safe = checkExecutableSafe(executable); !safe) return safe.error().wrap("refusing to install");

  const std::string uid = firstNonEmptyUID({envOf("PKEXEC_UID"), envOf("SUDO_UID")});
  if (auto written = writeFile(m_paths.unitFile(), unitText(executable, uid)); !written) {
    return written.error().wrap("failed to write unit file");
  }
  std::error_code ec;
  std::filesystem::create_directories(m_paths.stateDir(), ec);
  std::filesystem::create_directories(m_paths.polkitDir(), ec);
  if (auto written = writeFile(m_paths.polkitFile(), polkitText()); !written) {
    BRELM_LOG("Warning: failed to write polkit policy: %s", written.error().message().c_str());
  }
  addSocketGroup(uid);

  (void)m_runner.run({"systemctl", "daemon-reload"});
  if (auto enabled = m_runner.runChecked({"systemctl", "enable", kProgramName}); !enabled) {
    return enabled.error().wrap("failed to enable service");
  }
  if (auto started = m_runner.runChecked({"systemctl", "start", kProgramName}); !started) {
    BRELM_LOG("Warning: failed to start service: %s", started.error().message().c_str());
  }
  return {};
}

void Installer::uninstallService() {
  (void)m_runner.run({"systemctl", "stop", kProgramName});
  std::this_thread::sleep_for(std::chrono::seconds(1));
  (void)m_runner.run({"systemctl", "disable", kProgramName});
  ::unlink(m_paths.unitFile().c_str());
  ::unlink(m_paths.polkitFile().c_str());
  (void)m_runner.run({"systemctl", "daemon-reload"});
  std::error_code ec;
  std::filesystem::remove_all(m_paths.runDir(), ec);
}

}  // namespace brelmvpn::service
