/*
 * Keeps the route stack in step with the sign-in status. start() reads the stored session once and
 * shows the first page; from then on follow() reacts to the provider's changes, comparing them
 * with the last status it acted on. Deep-link sign-ins run in a helper object whose progress and
 * failures are passed on as this class's own signals.
 */
#include "presentation/navigation/auth_gate.h"

#include <QPointer>

#include "presentation/navigation/app_navigator.h"
#include "presentation/navigation/app_routes.h"
#include "presentation/navigation/deep_link_sign_in.h"
#include "presentation/providers/navigation_provider.h"
#include "presentation/providers/auth_provider.h"
#include "presentation/theme/palette.h"

namespace brelmx {

namespace {
const QString kHomeRoute = QStringLiteral("/home");
}  // namespace

AuthGate::AuthGate(AuthProvider& auth, AppNavigator& navigator, NavigationProvider* shellPages, QObject* parent)
    : QObject(parent), m_auth(auth), m_navigator(navigator), m_shellPages(shellPages) {
  // Connected before the session is read; follow() ignores what arrives until restore() has
  // finished.
  connect(&m_auth, &AuthProvider::changed, this, &AuthGate::follow);
}

AuthGate::~AuthGate() = default;

bool AuthGate::isProcessingMagicLink() const { return m_deepLinks && m_deepLinks->isProcessing(); }

QColor AuthGate::signingInLayerColor(bool dark) {
  QColor color = (dark ? ui::palette::shade : ui::palette::white).in(dark);
  color.setAlphaF(dark ? 0.85f : 0.90f);
  return color;
}

void AuthGate::start() {
  if (m_started) return;
  m_started = true;
  restore();
}

QCoro::Task<void> AuthGate::restore() {
  // The gate may be destroyed during the wait, so no member is touched until this pointer has been
  // checked.
  QPointer<AuthGate> self(this);
  // A failed read leaves the provider signed out; the page follows its status either way.
  co_await m_auth.initialize();
  if (!self) co_return;
  // The status is recorded before the page changes, so a later signal with the same status does
  // nothing.
  m_initialized = true;
  m_authenticated = m_auth.isAuthenticated();
  m_navigator.pushNamedAndClear(m_authenticated ? kHomeRoute : AppRoutes::kLogin);
  emit initializedChanged();
}

void AuthGate::startDeepLinks(DeepLinkService& links, std::function<QString()> languageCode) {
  if (m_deepLinks) return;
  m_deepLinks = std::make_unique<DeepLinkSignIn>(links, m_auth, std::move(languageCode));
  connect(m_deepLinks.get(), &DeepLinkSignIn::processingChanged, this, &AuthGate::processingMagicLinkChanged);
  connect(m_deepLinks.get(), &DeepLinkSignIn::failed, this,
          [this](const QString& message) { emit errorDialogRequested(loginFailedTitle(), message); });
  // Started after both connections, so an early failure still reaches the dialog.
  m_deepLinks->start();
}

void AuthGate::follow() {
  if (!m_initialized) return;
  const bool authenticated = m_auth.isAuthenticated();
  if (authenticated == m_authenticated) return;
  m_authenticated = authenticated;
  // Whoever signs in starts on the home page, not on the page the last session left.
  if (authenticated && m_shellPages) m_shellPages->goToHome();
  if (!authenticated) {
    // Raised before the login page is pushed, so the page opens with the new key.
    ++m_loginKey;
    emit loginKeyChanged();
    m_navigator.pushNamedAndClear(AppRoutes::kLogin);
  } else if (m_navigator.routes() == QStringList{AppRoutes::kLogin}) {
    // A sign-in that no screen navigated (a magic link, a restored session).
    m_navigator.pushNamedAndClear(kHomeRoute);
  }
}

}  // namespace brelmx
