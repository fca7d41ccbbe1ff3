#pragma once

#include <nlohmann/json.hpp>

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace brelmvpn::devtest {

struct HttpReply {
  int status = 0;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;

  nlohmann::json json() const { return nlohmann::json::parse(body); }
};

// The real devserver binary on free loopback ports with its own state directory, stopped
// on destruction. restart() keeps the state directory.
class DevserverProcess {
 public:
  using Headers = std::vector<std::pair<std::string, std::string>>;

  struct Options {
    bool tls = false;
    std::vector<std::string> extraArgs;
    std::filesystem::path stateDir;  // empty: a fresh temporary directory, removed afterwards
  };

  DevserverProcess();
  explicit DevserverProcess(Options options);
  ~DevserverProcess();
  DevserverProcess(const DevserverProcess&) = delete;
  DevserverProcess& operator=(const DevserverProcess&) = delete;

  void restart();

  std::uint16_t port() const { return m_port; }
  std::uint16_t tlsPort() const { return m_tlsPort; }
  std::string baseUrl() const;
  const std::filesystem::path& stateDir() const { return m_stateDir; }

  HttpReply request(const std::string& method, const std::string& path, const std::string& body = {},
                    const Headers& headers = {}) const;
  // Over TLS to the HTTPS listener, trusting only `caPem` and checking the name `host`.
  HttpReply requestTls(const std::string& method, const std::string& path, const std::string& caPem,
                       const std::string& host = "localhost") const;
  // Sends raw bytes and returns the status of the answer (0 when the server answered nothing).
  int sendRaw(const std::string& bytes) const;
  // Sends raw bytes and returns everything the server wrote back until it closed.
  std::string sendRawText(const std::string& bytes) const;
  // The request log, oldest first.
  nlohmann::json requests(std::uint64_t since = 0) const;

 private:
  void start();
  void stop();

  Options m_options;
  brelm::testing::TempDir m_workDir;
  std::filesystem::path m_stateDir;
  pid_t m_pid = -1;
  std::uint16_t m_port = 0;
  std::uint16_t m_tlsPort = 0;
};

}  // namespace brelmvpn::devtest
