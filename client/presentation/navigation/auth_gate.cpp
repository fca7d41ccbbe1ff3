#include "presentation/navigation/auth_gate.h"

#include "presentation/navigation/app_navigator.h"
#include "presentation/providers/auth_provider.h"

namespace brelmx {

namespace {
const QString kLoginRoute = QStringLiteral("/login");
const QString kHomeRoute = QStringLiteral("/home");
}  // namespace

AuthGate::AuthGate(AuthProvider& auth, AppNavigator& navigator, QObject* parent)
    : QObject(parent), m_auth(auth), m_navigator(navigator), m_authenticated(auth.isAuthenticated()) {
  connect(&m_auth, &AuthProvider::changed, this, &AuthGate::follow);
  m_navigator.pushNamedAndClear(m_authenticated ? kHomeRoute : kLoginRoute);
}

void AuthGate::start() { m_auth.initialize(); }

void AuthGate::follow() {
  const bool authenticated = m_auth.isAuthenticated();
  if (authenticated == m_authenticated) return;
  m_authenticated = authenticated;
  if (!authenticated) {
    ++m_loginKey;
    emit loginKeyChanged();
    m_navigator.pushNamedAndClear(kLoginRoute);
  } else if (m_navigator.routes() == QStringList{kLoginRoute}) {
    // A sign-in that no screen navigated (a magic link, a restored session).
    m_navigator.pushNamedAndClear(kHomeRoute);
  }
}

}  // namespace brelmx
