/*
 * Reports that no passkey can be used and fails both ceremonies with the same kind of exception,
 * other, naming the ceremony.
 */
#include "core/security/linux_passkey_authenticator.h"

#include "core/security/passkey_authenticator_exception.h"

namespace brelmx {

namespace {

[[noreturn]] void notImplemented(const char* ceremony) {
  throw PasskeyAuthenticatorException(PasskeyAuthenticatorException::Kind::other,
                                      QStringLiteral("Passkey %1 is not implemented on Linux").arg(QLatin1String(ceremony)));
}

}  // namespace

QCoro::Task<bool> LinuxPasskeyAuthenticator::canAuthenticate() { co_return false; }

QCoro::Task<PlatformPasskeyAuthenticator::Json> LinuxPasskeyAuthenticator::createCredential(Json) {
  notImplemented("registration");
  // Never reached, but it makes the function a coroutine, so the exception is thrown where the
  // task is awaited and not at the call.
  co_return Json();
}

QCoro::Task<PlatformPasskeyAuthenticator::Json> LinuxPasskeyAuthenticator::getAssertion(Json) {
  notImplemented("authentication");
  co_return Json();
}

}  // namespace brelmx
