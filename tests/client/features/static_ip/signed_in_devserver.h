#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "devserver_sign_in_stack.h"
#include "task_runner.h"

namespace brelmx::testing {

// Scripted answers of a devserver of the test's own, and what it received.
class DevserverScript {
 public:
  explicit DevserverScript(const DevserverSignInStack& stack) : m_stack(stack) {}

  // The next `count` answers to `method` `path` (under "/api/v1") are this status and body, each
  // after `delayMs`.
  void failNext(const std::string& method, const std::string& path, unsigned status, const std::string& body,
                int count = 1, int delayMs = 0) const {
    const nlohmann::json rule{{"method", method}, {"path", "/api/v1" + path}, {"status", status}, {"body", body},
                              {"count", count},   {"delay_ms", delayMs}};
    const auto reply = m_stack.server.request("POST", "/__dev/fail", rule.dump());
    if (reply.status != 200) throw std::runtime_error("scripting the devserver failed: " + reply.body);
  }
  // The raw bodies of the requests to "/api/v1" + path, as sent (keys in their order).
  std::vector<std::string> rawBodies(const std::string& path) const {
    std::vector<std::string> found;
    for (const nlohmann::json& entry : m_stack.server.requests()) {
      if (entry.at("path") == "/api/v1" + path) found.push_back(entry.at("body").get<std::string>());
    }
    return found;
  }
  // Where the next requests start in the log.
  std::uint64_t mark() const {
    const nlohmann::json all = m_stack.server.requests();
    return all.empty() ? 0 : all.back().at("seq").get<std::uint64_t>();
  }
  // "METHOD path?query" of the API requests after `since`, oldest first.
  std::vector<std::string> requestsSince(std::uint64_t since) const {
    std::vector<std::string> lines;
    for (const nlohmann::json& entry : m_stack.server.requests(since)) {
      const std::string path = entry.at("path");
      if (path.rfind("/api/v1/", 0) != 0) continue;
      const std::string query = entry.at("query");
      lines.push_back(entry.at("method").get<std::string>() + " " + path.substr(7) + (query.empty() ? "" : "?" + query));
    }
    return lines;
  }

 private:
  const DevserverSignInStack& m_stack;
};

// The sign-in stack with the demo account signed in through its repository.
struct SignedInStack {
  SignedInStack() { finish(stack.repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password"))); }

  DevserverSignInStack stack;
};

// A devserver of its own with the demo account signed in, and what it received.
struct SignedInDevserver : SignedInStack, DevserverScript {
  SignedInDevserver() : DevserverScript(stack) {}
};

}  // namespace brelmx::testing
