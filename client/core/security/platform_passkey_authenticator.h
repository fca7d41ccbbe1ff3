#pragma once

#include <QCoroTask>
#include <nlohmann/json.hpp>

namespace brelmx {

// The platform's passkey (WebAuthn) authenticator. Requests and outcomes are the WebAuthn JSON
// forms; a failure of the authenticator is a PasskeyAuthenticatorException.
class PlatformPasskeyAuthenticator {
 public:
  using Json = nlohmann::ordered_json;

  virtual ~PlatformPasskeyAuthenticator() = default;

  // Whether a ceremony could run on this device.
  virtual QCoro::Task<bool> canAuthenticate() = 0;
  // Runs the registration ceremony for public-key credential creation options; yields the new
  // credential (`id`, `rawId`, `type`, `response`).
  virtual QCoro::Task<Json> createCredential(Json request) = 0;
  // Runs the assertion ceremony for public-key credential request options; yields the assertion.
  virtual QCoro::Task<Json> getAssertion(Json request) = 0;
};

}  // namespace brelmx
