#pragma once

#include "core/json_reply.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace brelmvpn::devserver {

// What the account-security area keeps in memory per account (lost on restart): TOTP
// set-ups waiting for their first code, passkeys, passkey registrations under way and the
// sign-in history.
class SecurityState {
 public:
  struct Passkey {
    std::string id;
    std::string name;
    std::string credentialId;
    std::string createdAt;
  };

  std::map<std::int64_t, std::string> pendingTotpSecrets;
  std::map<std::int64_t, std::vector<Passkey>> passkeys;
  std::map<std::int64_t, std::string> passkeyRegistrations;  // account → session id
  std::int64_t nextPasskeyId = 1;

  void recordEvent(std::int64_t userId, Json event);
  // Newest first.
  const std::vector<Json>& events(std::int64_t userId);

 private:
  std::map<std::int64_t, std::vector<Json>> m_events;
  std::int64_t m_nextEventId = 1;
};

}  // namespace brelmvpn::devserver
