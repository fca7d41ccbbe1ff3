#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "devserver_sign_in_stack.h"
#include "features/community/community_provider.h"
#include "task_runner.h"

namespace brelmx::testing {

// The community provider over a devserver of its own, signed in as the demo account, with the
// requests it sent since a mark.
struct CommunityRig {
  DevserverSignInStack stack;
  community::CommunityApi api{stack.client};
  community::CommunityProvider provider{api};

  CommunityRig() : CommunityRig(brelmvpn::devtest::DevserverProcess::Options{}) {}
  explicit CommunityRig(brelmvpn::devtest::DevserverProcess::Options options) : stack(std::move(options)) {
    finish(stack.repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password")));
  }
  std::uint64_t lastSeq() const {
    const nlohmann::json all = stack.server.requests();
    return all.empty() ? 0 : all.back().at("seq").get<std::uint64_t>();
  }
  // "METHOD /api/v1/path?query" of every request after `seq`.
  std::vector<std::string> sentSince(std::uint64_t seq) const {
    std::vector<std::string> sent;
    for (const nlohmann::json& entry : stack.server.requests()) {
      if (entry.at("seq").get<std::uint64_t>() <= seq) continue;
      const std::string query = entry.at("query");
      sent.push_back(entry.at("method").get<std::string>() + " " + entry.at("path").get<std::string>() +
                     (query.empty() ? "" : "?" + query));
    }
    return sent;
  }
};

}  // namespace brelmx::testing
