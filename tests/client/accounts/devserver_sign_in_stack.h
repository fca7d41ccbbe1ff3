#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/di/service_locator.h"
#include "core/services/deep_link_service.h"
#include "core/services/token_service.h"
#include "data/repositories/auth_repository.h"
#include "devserver_process.h"
#include "fake_failover.h"
#include "memory_secret_store.h"

namespace brelmx::testing {

// The sign-in road over a devserver of its own: REST client, token store and token lifecycle,
// as the sign-in screens' tests build them, and the JSON bodies the devserver received.
struct DevserverSignInStack {
  DevserverSignInStack() = default;
  explicit DevserverSignInStack(brelmvpn::devtest::DevserverProcess::Options options) : server(std::move(options)) {}

  brelmvpn::devtest::DevserverProcess server;
  FakeFailover failover{QStringLiteral("127.0.0.1:%1").arg(server.port())};
  MemorySecretStore keyring;
  RestApiClient client{failover, keyring, QStringLiteral("http://127.0.0.1:%1").arg(server.port())};
  AuthRepository repository{client, keyring};
  TokenService tokens{repository};

  // The next `count` answers to `method` `path` (under "/api/v1") are this status and body.
  void script(const std::string& method, const std::string& path, unsigned status, const std::string& body,
              int count = 1) const {
    const nlohmann::json rule{{"method", method}, {"path", "/api/v1" + path}, {"status", status}, {"body", body},
                              {"count", count}};
    const auto reply = server.request("POST", "/__dev/fail", rule.dump());
    if (reply.status != 200) throw std::runtime_error("scripting the devserver failed: " + reply.body);
  }

  // The bodies of the requests to "/api/v1" + path that carried one, oldest first (a GET has none).
  std::vector<nlohmann::json> bodies(const std::string& path) const {
    std::vector<nlohmann::json> found;
    for (const nlohmann::json& entry : server.requests()) {
      const std::string body = entry.at("body").get<std::string>();
      if (entry.at("path") == "/api/v1" + path && !body.empty()) {
        found.push_back(nlohmann::json::parse(body));
      }
    }
    return found;
  }
};

// A deep-link service in the locator before the shell is built, as the program registers it.
struct DeepLinksInLocator {
  explicit DeepLinksInLocator(DeepLinkService& links) { serviceLocator.registerExisting(links); }
  ~DeepLinksInLocator() { serviceLocator.releaseAll(); }
};

}  // namespace brelmx::testing
