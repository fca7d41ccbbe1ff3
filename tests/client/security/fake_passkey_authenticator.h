#pragma once

#include <QCoroTimer>
#include <optional>

#include "core/security/passkey_authenticator_exception.h"
#include "core/security/platform_passkey_authenticator.h"

namespace brelmx::testing {

// An authenticator that records the requests it is handed and answers at once, fails with a
// chosen kind, or holds its answer until released.
class FakePasskeyAuthenticator final : public PlatformPasskeyAuthenticator {
 public:
  bool available = true;
  bool hold = false;
  bool released = false;
  std::optional<PasskeyAuthenticatorException::Kind> failWith;
  int ceremonies = 0;
  Json lastRequest;
  Json answer{{"id", "cred-42"}, {"rawId", "raw"}, {"type", "public-key"}};

  QCoro::Task<bool> canAuthenticate() override { co_return available; }
  QCoro::Task<Json> createCredential(Json request) override { return ceremony(std::move(request)); }
  QCoro::Task<Json> getAssertion(Json request) override { return ceremony(std::move(request)); }

 private:
  QCoro::Task<Json> ceremony(Json request) {
    ++ceremonies;
    lastRequest = std::move(request);
    while (hold && !released) co_await QCoro::sleepFor(std::chrono::milliseconds(10));
    if (failWith) throw PasskeyAuthenticatorException(*failWith, QStringLiteral("scripted failure"));
    // A copy: co_return of an lvalue moves from it.
    co_return Json(answer);
  }
};

}  // namespace brelmx::testing
