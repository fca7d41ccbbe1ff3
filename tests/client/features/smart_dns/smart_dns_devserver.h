#pragma once

#include <nlohmann/json.hpp>
#include <filesystem>
#include <string>

#include "devserver_sign_in_stack.h"
#include "features/smart_dns/dns_repository.h"
#include "task_runner.h"

namespace brelmx::testing {

// The Smart DNS calls over a devserver of their own, signed in as the demo account.
struct SmartDnsDevserver {
  SmartDnsDevserver() = default;
  // Over a state directory of the caller's, which outlives this devserver.
  explicit SmartDnsDevserver(const std::filesystem::path& stateDir)
      : stack(brelmvpn::devtest::DevserverProcess::Options{false, {}, stateDir}) {}

  DevserverSignInStack stack;
  DnsRepository repository{stack.client};

  void signIn() {
    brelmx::testing::finish(stack.repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password")));
  }
  void script(const std::string& method, const std::string& path, unsigned status, const std::string& body,
              int count = 1) const {
    stack.script(method, path, status, body, count);
  }
  std::uint64_t lastSeq() const {
    const nlohmann::json all = stack.server.requests();
    return all.empty() ? 0 : all.back().at("seq").get<std::uint64_t>();
  }
};

}  // namespace brelmx::testing
