#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "presentation/providers/auth_provider.h"

namespace brelmx {

// Runs `onSignOut` on every step from signed in to signed out, as long as `context` lives; the
// provider's other notifications (busy, errors, a refreshed user) leave it alone.
inline void watchSignOut(AuthProvider& auth, QObject* context, std::function<void()> onSignOut) {
  auto signedIn = std::make_shared<bool>(auth.isAuthenticated());
  QObject::connect(&auth, &AuthProvider::changed, context, [&auth, signedIn, onSignOut = std::move(onSignOut)] {
    const bool now = auth.isAuthenticated();
    if (*signedIn && !now) onSignOut();
    *signedIn = now;
  });
}

// Runs `onSignIn` on every step from signed out to signed in, as long as `context` lives.
inline void watchSignIn(AuthProvider& auth, QObject* context, std::function<void()> onSignIn) {
  auto signedIn = std::make_shared<bool>(auth.isAuthenticated());
  QObject::connect(&auth, &AuthProvider::changed, context, [&auth, signedIn, onSignIn = std::move(onSignIn)] {
    const bool now = auth.isAuthenticated();
    if (!*signedIn && now) onSignIn();
    *signedIn = now;
  });
}

}  // namespace brelmx
