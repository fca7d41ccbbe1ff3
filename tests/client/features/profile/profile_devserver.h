#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <functional>
#include <string>
#include <tuple>

#include "devserver_sign_in_stack.h"
#include "features/profile/profile_provider.h"
#include "manual_clock.h"
#include "task_runner.h"

namespace brelmx::testing {

// An account of the demo address with what `fill` sets.
inline User userWith(const std::function<void(User&)>& fill) {
  User u;
  u.email = QStringLiteral("demo@brelm.test");
  fill(u);
  return u;
}

// The profile provider over a devserver of its own, signed in as the demo account.
struct ProfileDevserver {
  DevserverSignInStack stack;
  ManualClock clock;
  ProfileProvider provider{stack.client, clock};

  void signIn() {
    finish(stack.repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password")));
  }
  // Reports two tunnels up to servers of the devserver's list, as the client reports each one it
  // brings up: the backend's active connections are then Toronto #3 over WireGuard (the newer)
  // and Frankfurt #1 over VLESS.
  void reportLiveConnections() {
    for (const auto& [id, name, country, protocol] :
         {std::tuple{1, "dev-fra-1", "DE", "vless"}, std::tuple{3, "dev-home-1", "CA", "wireguard"}}) {
      finish(stack.client.post(QStringLiteral("/connections/register"),
                               nlohmann::json{{"server_id", id}, {"server_name", name}, {"server_country", country},
                                              {"protocol", protocol}, {"device", "unknown"}, {"platform", "linux"}}));
    }
  }
  // The next `count` answers to `method` `path` (under "/api/v1") are this status and body,
  // each after `delayMs`.
  void script(const std::string& method, const std::string& path, unsigned status, const nlohmann::json& body,
              int count = 1, int delayMs = 0) const {
    const nlohmann::json rule{{"method", method},     {"path", "/api/v1" + path}, {"status", status},
                              {"body", body.dump()}, {"count", count},           {"delay_ms", delayMs}};
    const auto reply = stack.server.request("POST", "/__dev/fail", rule.dump());
    if (reply.status != 200) throw std::runtime_error("scripting the devserver failed: " + reply.body);
  }
  // "METHOD /api/v1/..." of every API request since the last clearRequests, oldest first.
  std::vector<std::string> calls() const {
    std::vector<std::string> found;
    for (const nlohmann::json& entry : stack.server.requests()) {
      const std::string path = entry.at("path").get<std::string>();
      if (path.rfind("/__dev", 0) != 0) found.push_back(entry.at("method").get<std::string>() + " " + path);
    }
    return found;
  }
  void clearRequests() const { stack.server.request("DELETE", "/__dev/requests"); }
};

}  // namespace brelmx::testing
