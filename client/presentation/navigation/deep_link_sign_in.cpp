/*
 * Turns sign-in links into calls on the auth provider. The link service invokes the two callbacks
 * set in start(); each checks that nobody is signed in, wraps its provider call and passes it to
 * redeem(), which tracks progress and reports failure. Auth changes also flow back to the service,
 * clearing its state so that further links are accepted.
 */
#include "presentation/navigation/deep_link_sign_in.h"

#include <QPointer>

#include "core/error/error_localizer.h"
#include "core/services/deep_link_service.h"
#include "presentation/localization/app_message_lookup.h"
#include "presentation/providers/auth_provider.h"

namespace brelmx {

DeepLinkSignIn::DeepLinkSignIn(DeepLinkService& links, AuthProvider& auth, std::function<QString()> languageCode,
                               QObject* parent)
    : QObject(parent), m_links(links), m_auth(auth), m_languageCode(std::move(languageCode)) {
  connect(&m_auth, &AuthProvider::changed, this, &DeepLinkSignIn::followAuth);
}

void DeepLinkSignIn::start() {
  // No reset first: it would drop a link that arrived before the gate was up.
  m_links.setMagicLinkCallback([this](QString accessToken, std::optional<QString> refreshToken,
                                      std::optional<QString> error) {
    return onMagicLink(std::move(accessToken), std::move(refreshToken), std::move(error));
  });
  m_links.setMagicVerifyCallback([this](QString code) { return onMagicVerify(std::move(code)); });
  // Comes after both callbacks are set, so a link delivered during initialization finds its
  // handler.
  m_links.initialize();
}

void DeepLinkSignIn::followAuth() {
  if (m_auth.isAuthenticated()) {
    m_wasAuthenticated = true;
    return;
  }
  // True only on the step from signed in to signed out, so resetState() runs once per sign-out.
  // forceReset() below runs on every change while signed out, for instance when an attempt fails.
  if (m_wasAuthenticated) {
    m_wasAuthenticated = false;
    m_links.resetState();
  }
  // A redemption runs while signed out: this lets a second link through once the provider moves.
  m_links.forceReset();
}

bool DeepLinkSignIn::acceptsLinks() const {
  if (!m_auth.isAuthenticated()) return true;
  m_log.info(QStringLiteral("Already signed in; the sign-in link is ignored"));
  return false;
}

QCoro::Task<void> DeepLinkSignIn::onMagicLink(QString accessToken, std::optional<QString> refreshToken,
                                               std::optional<QString> error) {
  if (!acceptsLinks()) co_return;
  // The error is examined before the token, so a link carrying both is not redeemed. These early
  // exits only log: no dialog appears.
  if (error && !error->isEmpty()) {
    m_log.warning(QStringLiteral("Magic link carried an error: %1").arg(*error));
    co_return;
  }
  if (accessToken.isEmpty()) {
    m_log.warning(QStringLiteral("Magic link without a token"));
    co_return;
  }
  // Named first: GCC 12 destroys a temporary argument of a coroutine call twice.
  std::function<QCoro::Task<bool>()> attempt = [this, accessToken, refreshToken] {
    return m_auth.completeMagicLinkLogin(accessToken, refreshToken);
  };
  // redeem() takes the function by value, which keeps its captured token alive in that coroutine
  // until the attempt ends.
  co_await redeem(std::move(attempt));
}

QCoro::Task<void> DeepLinkSignIn::onMagicVerify(QString code) {
  if (!acceptsLinks()) co_return;
  std::function<QCoro::Task<bool>()> attempt = [this, code] { return m_auth.verifyMagicLoginFromDeepLink(code); };
  co_await redeem(std::move(attempt));
}

QCoro::Task<void> DeepLinkSignIn::redeem(std::function<QCoro::Task<bool>()> attempt) {
  QPointer<DeepLinkSignIn> self(this);
  setProcessing(true);
  const bool signedIn = co_await attempt();
  // The object can be destroyed while the attempt runs; nothing of it may be used before this
  // check.
  if (!self) co_return;
  setProcessing(false);
  if (signedIn) co_return;
  // The language is asked for only now, so the message matches the current choice; English serves
  // when no function was given.
  const AppMessageLookup messages(m_languageCode ? m_languageCode() : QStringLiteral("en"));
  emit failed(m_auth.error() ? localizeErrorKey(messages, m_auth.error()) : QStringLiteral("Magic link login failed"));
}

void DeepLinkSignIn::setProcessing(bool processing) {
  // Signals only real changes, so listeners see one notification on each switch.
  if (processing == m_isProcessing) return;
  m_isProcessing = processing;
  emit processingChanged();
}

}  // namespace brelmx
