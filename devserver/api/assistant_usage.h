#pragma once

#include "core/json_reply.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace brelmvpn::devserver {

// Each account's AI credits and the messages they paid for, kept for the life of the process.
// The support chat and the AI service's own message call book on the same balance.
class AssistantUsage {
 public:
  // Every account starts with this many credits, bought on the seeded purchase date.
  static constexpr std::int64_t kGrantedCredits = 50;

  // False, booking nothing, when the account has fewer credits left than `credits`.
  bool book(std::int64_t userId, const std::string& intent, std::int64_t credits, std::int64_t responseMs,
            std::int64_t now);
  // The answers of "/ai/credits" and "/ai/stats" (without the envelope).
  Json credits(std::int64_t userId) const;
  Json stats(std::int64_t userId, std::int64_t now) const;

 private:
  struct Use {
    std::string intent;
    std::int64_t credits;
    std::int64_t responseMs;
    std::int64_t at;
  };

  mutable std::mutex m_mutex;
  std::map<std::int64_t, std::vector<Use>> m_uses;
};

}  // namespace brelmvpn::devserver
