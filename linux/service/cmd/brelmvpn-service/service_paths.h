#pragma once

#include <string>

namespace brelmvpn::service {

inline constexpr const char* kProgramName = "brelmvpn-service";
// The project's version, which the packages carry too.
extern const char* const kVersion;

// The service's system files. Tests may move them under a temporary root (test builds only).
class ServicePaths {
 public:
  static ServicePaths fromEnvironment();

  std::string runDir() const { return m_root + "/var/run/brelmvpn"; }
  std::string pidFile() const { return runDir() + "/brelmvpn.pid"; }
  std::string stateDir() const { return m_root + "/var/lib/brelmvpn"; }
  std::string unitFile() const { return m_root + "/etc/systemd/system/brelmvpn-service.service"; }
  std::string polkitDir() const { return m_root + "/usr/share/polkit-1/actions"; }
  std::string polkitFile() const { return polkitDir() + "/com.brelmvpn.service.policy"; }

 private:
  std::string m_root;
};

}  // namespace brelmvpn::service
