#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "child_process.h"
#include "unix_client.h"

namespace brelmvpn::testing {

// The real service binary on a socket of its own (test root under a temporary directory),
// with one connected socket client.
class LabService {
 public:
  explicit LabService(const std::string& binary, const std::map<std::string, std::string>& env = {});
  ~LabService();
  LabService(const LabService&) = delete;
  LabService& operator=(const LabService&) = delete;

  bool connected() const { return m_client && m_client->connected(); }
  // Sends a request and returns its reply, skipping the events before it; null when none came.
  nlohmann::json request(const std::string& method, const nlohmann::json& payload = nullptr);
  // SIGTERM and the exit status; a second call gives the same status.
  int stop();
  // SIGKILL, as a crash ends the service, then a new run over the same test root; the killed
  // run's exit status.
  int killAndRestart();
  // SIGTERM, as systemctl restart and a package upgrade stop the service, then a new run over
  // the same test root; the stopped run's exit status.
  int stopAndRestart();
  // The log of every run so far.
  std::string output() const { return m_earlierOutput + m_process->output(); }
  pid_t pid() const { return m_process->pid(); }

 private:
  void start();
  int restartAfter(int signal);

  std::string m_binary;
  std::map<std::string, std::string> m_env;
  std::string m_earlierOutput;
  std::filesystem::path m_dir;
  std::unique_ptr<ChildProcess> m_process;
  std::unique_ptr<UnixClient> m_client;
  int m_nextId = 1;
  bool m_stopped = false;
  int m_status = -1;
};

}  // namespace brelmvpn::testing
