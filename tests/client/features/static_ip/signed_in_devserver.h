#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "devserver_sign_in_stack.h"
#include "task_runner.h"

namespace brelmx::testing {

// A devserver of its own with the demo account signed in, and what it received.
struct SignedInDevserver {
  SignedInDevserver() {
    finish(stack.repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password")));
  }

  DevserverSignInStack stack;

  // The next `count` answers to `method` `path` (under "/api/v1") are this status and body, each
  // after `delayMs`.
  void failNext(const std::string& method, const std::string& path, unsigned status, const std::string& body,
                int count = 1, int delayMs = 0) const {
    const nlohmann::json rule{{"method", method}, {"path", "/api/v1" + path}, {"status", status}, {"body", body},
                              {"count", count},   {"delay_ms", delayMs}};
    const auto reply = stack.server.request("POST", "/__dev/fail", rule.dump());
    if (reply.status != 200) throw std::runtime_error("scripting the devserver failed: " + reply.body);
  }
  // The raw bodies of the requests to "/api/v1" + path, as sent (keys in their order).
  std::vector<std::string> rawBodies(const std::string& path) const {
    std::vector<std::string> found;
    for (const nlohmann::json& entry : stack.server.requests()) {
      if (entry.at("path") == "/api/v1" + path) found.push_back(entry.at("body").get<std::string>());
    }
    return found;
  }
  // Where the next requests start in the log.
  std::uint64_t mark() const {
    const nlohmann::json all = stack.server.requests();
    return all.empty() ? 0 : all.back().at("seq").get<std::uint64_t>();
  }
  // "METHOD path?query" of the API requests after `since`, oldest first.
  std::vector<std::string> requestsSince(std::uint64_t since) const {
    std::vector<std::string> lines;
    for (const nlohmann::json& entry : stack.server.requests(since)) {
      const std::string path = entry.at("path");
      if (path.rfind("/api/v1/", 0) != 0) continue;
      const std::string query = entry.at("query");
      lines.push_back(entry.at("method").get<std::string>() + " " + path.substr(7) + (query.empty() ? "" : "?" + query));
    }
    return lines;
  }
};

}  // namespace brelmx::testing
