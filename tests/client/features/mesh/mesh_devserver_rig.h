#pragma once

#include <optional>

#include "data/repositories/auth_repository.h"
#include "devserver_process.h"
#include "fake_failover.h"
#include "memory_secret_store.h"
#include "task_runner.h"

namespace brelmx::testing {

// The mesh calls over a devserver of their own, signed in as the demo account; the devserver
// can be taken away while the client stays.
struct MeshRig {
  MeshRig() {
    finish(repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password")));
  }
  std::uint64_t lastSeq() const {
    const nlohmann::json all = server->requests();
    return all.empty() ? 0 : all.back().at("seq").get<std::uint64_t>();
  }

  // The next `count` answers to `method` "/api/v1" + `path` are this status and body.
  void script(const std::string& method, const std::string& path, unsigned status, const std::string& body,
              int count, int delayMs = 0) const {
    const nlohmann::json rule{{"method", method}, {"path", "/api/v1" + path}, {"status", status},
                              {"body", body},     {"count", count},           {"delay_ms", delayMs}};
    const auto reply = server->request("POST", "/__dev/fail", rule.dump());
    if (reply.status != 200) throw std::runtime_error("scripting the devserver failed: " + reply.body);
  }
  std::size_t statusRequests(std::uint64_t since) const {
    std::size_t n = 0;
    for (const nlohmann::json& entry : server->requests(since)) {
      if (entry.at("path").get<std::string>().ends_with("/status")) ++n;
    }
    return n;
  }

  std::optional<brelmvpn::devtest::DevserverProcess> server{std::in_place};
  QString address = QStringLiteral("127.0.0.1:%1").arg(server->port());
  brelmx::testing::FakeFailover failover{address};
  brelmx::testing::MemorySecretStore keyring;
  brelmx::RestApiClient client{failover, keyring, QStringLiteral("http://") + address};
  brelmx::AuthRepository repository{client, keyring};
};


}  // namespace brelmx::testing
