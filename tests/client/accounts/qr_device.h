#pragma once

#include "core/services/token_service.h"
#include "data/repositories/auth_repository.h"
#include "fake_failover.h"
#include "memory_secret_store.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/navigation/navigator_key.h"
#include "presentation/providers/auth_provider.h"
#include "task_runner.h"

namespace brelmx::testing {

// One client process of the QR tests: its own REST client to the devserver on `port`, secret
// store, token store and sign-in state.
struct QrDevice {
  explicit QrDevice(int port)
      : failover(QStringLiteral("127.0.0.1:%1").arg(port)),
        client(failover, keyring, QStringLiteral("http://127.0.0.1:%1").arg(port)) {
    key.attach(&navigator);
  }

  FakeFailover failover;
  MemorySecretStore keyring;
  RestApiClient client;
  AuthRepository repository{client, keyring};
  TokenService tokens{repository};
  AppNavigator navigator;
  NavigatorKey key;
  AuthProvider provider{repository, tokens, key};

  template <typename T>
  T run(QCoro::Task<T> task) {
    return runToEnd(std::move(task));
  }
  std::optional<QString> stored(const char* name) { return run(keyring.read(QString::fromLatin1(name))); }
};

}  // namespace brelmx::testing
