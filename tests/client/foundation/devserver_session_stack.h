#pragma once

#include "core/services/token_service.h"
#include "data/api/rest/rest_api_client.h"
#include "data/repositories/auth_repository.h"
#include "devserver_process.h"
#include "fake_failover.h"
#include "manual_clock.h"
#include "memory_secret_store.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/navigation/navigator_key.h"
#include "presentation/providers/auth_provider.h"

namespace brelmx::testing {

// The sign-in state over a devserver of its own: REST client, token store and lifecycle, and
// AuthProvider with a root navigator of the test's own, all on one manual clock.
struct DevserverSessionStack {
  DevserverSessionStack() = default;
  // A devserver started with `flags`.
  explicit DevserverSessionStack(std::vector<std::string> flags)
      : server(brelmvpn::devtest::DevserverProcess::Options{false, std::move(flags), {}}) {}

  brelmvpn::devtest::DevserverProcess server;
  FakeFailover failover{QStringLiteral("127.0.0.1:%1").arg(server.port())};
  MemorySecretStore keyring;
  ManualClock clock;
  RestApiClient client{failover, keyring, QStringLiteral("http://127.0.0.1:%1").arg(server.port()), clock};
  AuthRepository repository{client, keyring, clock};
  TokenService tokens{repository, clock};
  AppNavigator navigator;
  NavigatorKey key;
  AuthProvider provider{repository, tokens, key, clock};
};

}  // namespace brelmx::testing
