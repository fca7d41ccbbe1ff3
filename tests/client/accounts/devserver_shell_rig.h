#pragma once

#include <QtTest>
#include <functional>
#include <memory>

#include "core/di/feature_parts.h"
#include "core/di/service_locator.h"
#include "core/security/secret_store.h"
#include "devserver_sign_in_stack.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/navigation/navigator_key.h"
#include "presentation/providers/auth_provider.h"

namespace brelmx::testing {

// The program's start-up in small: the locator's client, the features `join` joins (in the
// program's order) with their singletons made, and the shell with its sign-in state and the
// features' parts, over a devserver of its own.
struct DevserverShellRig {
  DevserverSignInStack stack;
  NavigatorKey key;
  std::unique_ptr<AppShell> shell;

  explicit DevserverShellRig(const std::function<void()>& join) {
    serviceLocator.registerExisting(stack.client);
    serviceLocator.registerExisting<SecretStore>(stack.keyring);
    join();
    for (const FeatureParts::Feature& feature : FeatureParts::joined()) {
      if (feature.singletons) feature.singletons(stack.client);
    }
    shell = std::make_unique<AppShell>(AppShell::Services{&stack.repository, &stack.tokens, &stack.client, &stack.keyring},
                                       key);
    shell->start();
    QTRY_VERIFY(!shell->auth()->isLoading());
  }
  ~DevserverShellRig() {
    shell.reset();
    serviceLocator.releaseAll();
  }
};

}  // namespace brelmx::testing
