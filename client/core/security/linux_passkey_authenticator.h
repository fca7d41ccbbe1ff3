#pragma once

#include "core/security/platform_passkey_authenticator.h"

namespace brelmx {

// The Linux desktop has no platform passkey authenticator: nothing can authenticate and both
// ceremonies fail as not implemented before anything is asked.
class LinuxPasskeyAuthenticator final : public PlatformPasskeyAuthenticator {
 public:
  QCoro::Task<bool> canAuthenticate() override;
  QCoro::Task<Json> createCredential(Json request) override;
  QCoro::Task<Json> getAssertion(Json request) override;
};

}  // namespace brelmx
