#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "devserver_sign_in_stack.h"
#include "devserver_tls.h"
#include "features/security/brelmguard_client.h"
#include "task_runner.h"

namespace brelmx::testing {

// The BrelmGuard client over a devserver of its own on HTTPS (its CA trusted), with the
// secret store that the sign-in fills.
struct SecurityDevserver {
  SecurityDevserver() { trustDevserverCa(stack.server); }

  DevserverSignInStack stack{brelmvpn::devtest::DevserverProcess::Options{true, {}, {}}};
  BrelmGuardClient client{stack.keyring, origin()};

  QString origin() const { return QStringLiteral("https://localhost:%1/brelmguard").arg(stack.server.tlsPort()); }
  void signIn() {
    finish(stack.repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password")));
  }
  // The next `count` answers to `method` `path` (under the service's "/api/v1") are these.
  void script(const std::string& method, const std::string& path, unsigned status, const std::string& body,
              int count = 1, int delayMs = 0) const {
    const nlohmann::json rule{{"method", method}, {"path", "/brelmguard/api/v1" + path}, {"status", status},
                              {"body", body},     {"count", count},                      {"delay_ms", delayMs}};
    const auto reply = stack.server.request("POST", "/__dev/fail", rule.dump());
    if (reply.status != 200) throw std::runtime_error("scripting the devserver failed: " + reply.body);
  }
  std::uint64_t lastSeq() const {
    const nlohmann::json all = stack.server.requests();
    return all.empty() ? 0 : all.back().at("seq").get<std::uint64_t>();
  }
  // The requests to the service's `path` since `seq`, oldest first.
  std::vector<nlohmann::json> requestsTo(const std::string& path, std::uint64_t since = 0) const {
    std::vector<nlohmann::json> found;
    for (const nlohmann::json& entry : stack.server.requests(since)) {
      if (entry.at("path") == "/brelmguard/api/v1" + path) found.push_back(entry);
    }
    return found;
  }
};

inline std::string headerOf(const nlohmann::json& entry, const std::string& name) {
  for (const auto& [key, value] : entry.at("headers").items()) {
    if (QString::fromStdString(key).compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0) return value;
  }
  return {};
}

}  // namespace brelmx::testing
