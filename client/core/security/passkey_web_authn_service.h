#pragma once

#include <QString>
#include <memory>

#include "core/security/platform_passkey_authenticator.h"

namespace brelmx {

// The adapter to the platform's passkey authenticator: the backend's WebAuthn options become
// the authenticator's registration and authentication requests, and the ceremony's outcome
// goes back as the WebAuthn JSON form. It keeps no state beyond the authenticator.
class PasskeyWebAuthnService {
 public:
  using Json = PlatformPasskeyAuthenticator::Json;

  // The platform's authenticator unless one is given; the relying-party domain used when the
  // options name none is `defaultRelyingPartyId()` unless one is given.
  explicit PasskeyWebAuthnService(std::unique_ptr<PlatformPasskeyAuthenticator> authenticator = {},
                                  QString defaultRpId = defaultRelyingPartyId());

  // Never fails: any failure gives false.
  QCoro::Task<bool> isAvailable();
  // The registration ceremony for the creation options of the backend's begin answer; every
  // failure passes to the caller unchanged. (`register` is a keyword.)
  QCoro::Task<Json> register_(Json options);
  // The assertion ceremony for the request options of the backend's begin answer.
  QCoro::Task<Json> authenticate(Json options);

  // The request builders; a value of the wrong type where a text or an integer is read throws
  // JsonTypeError naming the key.
  static Json buildRegisterRequest(const Json& options, const QString& defaultRpId);
  static Json buildAuthenticateRequest(const Json& options);

  // In a development build BRELMX_PASSKEY_RP_ID from the environment, else the service's web domain.
  static QString defaultRelyingPartyId();

 private:
  std::unique_ptr<PlatformPasskeyAuthenticator> m_authenticator;
  QString m_defaultRpId;
};

}  // namespace brelmx
