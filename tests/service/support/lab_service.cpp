#include "lab_service.h"

#include <csignal>
#include <thread>

namespace brelmvpn::testing {

namespace fs = std::filesystem;

LabService::LabService(const std::string& binary, const std::map<std::string, std::string>& env)
    : m_binary(binary), m_env(env) {
  char tmpl[] = "/tmp/brelm-lab-service-XXXXXX";
  m_dir = ::mkdtemp(tmpl);
  m_env["BRELMVPN_TEST_ROOT"] = (m_dir / "root").string();
  start();
}

void LabService::start() {
  const fs::path socket = m_dir / "brelmvpn.sock";
  m_process = std::make_unique<ChildProcess>(std::vector<std::string>{m_binary, "-debug", "-socket", socket.string()},
                                             m_env);
  // A killed run leaves its socket file behind; the new one binds it afresh.
  for (int i = 0; i < 1000 && !fs::exists(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  for (int i = 0; i < 500; ++i) {
    m_client = std::make_unique<UnixClient>(socket.string());
    if (m_client->connected()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  m_stopped = false;
}

int LabService::killAndRestart() { return restartAfter(SIGKILL); }

int LabService::stopAndRestart() { return restartAfter(SIGTERM); }

int LabService::restartAfter(int signal) {
  m_client.reset();
  m_process->signal(signal);
  const int status = m_process->wait();
  m_earlierOutput += m_process->output();
  start();
  return status;
}

LabService::~LabService() {
  stop();
  fs::remove_all(m_dir);
}

nlohmann::json LabService::request(const std::string& method, const nlohmann::json& payload) {
  const std::string id = std::to_string(m_nextId++);
  nlohmann::json message = {{"id", id}, {"type", "request"}, {"method", method}};
  if (!payload.is_null()) message["payload"] = payload;
  if (!m_client->send(message.dump() + "\n")) return nullptr;
  for (int i = 0; i < 50; ++i) {
    auto line = m_client->readLine(30000);
    if (!line) break;
    auto reply = nlohmann::json::parse(*line, nullptr, false);
    if (reply.is_object() && reply.value("id", "") == id) return reply;
  }
  return nullptr;
}

int LabService::stop() {
  if (m_stopped) return m_status;
  m_stopped = true;
  m_client.reset();
  m_process->signal(SIGTERM);
  m_status = m_process->wait();
  return m_status;
}

}  // namespace brelmvpn::testing
