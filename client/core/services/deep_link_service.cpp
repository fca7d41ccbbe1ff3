#include "core/services/deep_link_service.h"

#include <QPointer>

#include "core/config/environment_config.h"
#include "core/platform/deep_link_receiver.h"
#include "core/services/route_opener.h"
#include "core/utils/clock.h"
#include "core/utils/value_text.h"

namespace brelmx {

namespace {

const QString kWebSite = QStringLiteral("brelmvpn.com");

}  // namespace

DeepLinkService::DeepLinkService(DeepLinkReceiver* receiver, Clock& clock, QSet<QString> referralHosts, QObject* parent)
    : QObject(parent), m_receiver(receiver), m_clock(clock), m_referralHosts(std::move(referralHosts)) {}

QSet<QString> DeepLinkService::defaultReferralHosts() {
  const QString apiHost = QUrl(EnvironmentConfig::productionApiOrigin()).host();
  return {kWebSite, QStringLiteral("www.") + kWebSite, apiHost.section(QLatin1Char('.'), 1)};
}

void DeepLinkService::stopListening() {
  for (const QMetaObject::Connection& connection : m_listener) disconnect(connection);
  m_listener.clear();
  m_listening = false;
}

QCoro::Task<void> DeepLinkService::initialize() {
  QPointer<DeepLinkService> self(this);
  stopListening();
  if (!m_receiver) {
    m_log.warning(QStringLiteral("No deep-link receiver on this platform"));
    co_return;
  }
  m_listener = {
      connect(m_receiver, &DeepLinkReceiver::linkReceived, this, &DeepLinkService::handleLink),
      connect(m_receiver, &DeepLinkReceiver::failed, this,
              [this](const QString& error) { m_log.error(QStringLiteral("Deep link stream error: %1").arg(error)); }),
      connect(m_receiver, &DeepLinkReceiver::finished, this,
              [this] {
                m_log.warning(QStringLiteral("Deep link stream closed"));
                stopListening();
              }),
  };
  m_listening = true;
  try {
    const std::optional<QUrl> launch = m_receiver->takeInitialLink();
    if (!launch) co_return;
    co_await m_clock.sleep(kLaunchLinkDelay);
    if (self) handleLink(*launch);
  } catch (const std::exception& e) {
    if (self) m_log.error(QStringLiteral("❌ Failed to initialize deep link service: %1").arg(exceptionText(e)));
  }
}

QCoro::Task<void> DeepLinkService::ensureActive() {
  if (m_listening) co_return;
  m_log.warning(QStringLiteral("Deep link listener is gone; listening again"));
  co_await initialize();
}

void DeepLinkService::setMagicLinkCallback(MagicLinkCallback callback) {
  m_magicLinkCallback = std::move(callback);
  m_isProcessing = false;
  if (!m_pendingDeepLink) return;
  const QUrl link = *m_pendingDeepLink;
  m_pendingDeepLink.reset();
  handleLater(link, kPendingLinkDelay);
}

void DeepLinkService::setMagicVerifyCallback(MagicVerifyCallback callback) {
  m_magicVerifyCallback = std::move(callback);
  if (!m_pendingMagicVerifyCode) return;
  const QString code = *m_pendingMagicVerifyCode;
  m_pendingMagicVerifyCode.reset();
  try {
    m_magicVerifyCallback(code);
  } catch (const std::exception& e) {
    m_log.error(QStringLiteral("❌ Exception calling magic verify callback: %1").arg(exceptionText(e)));
  }
}

void DeepLinkService::setPasswordResetCallback(PasswordResetCallback callback) {
  m_passwordResetCallback = std::move(callback);
  if (!m_pendingPasswordResetToken) return;
  const QString token = *m_pendingPasswordResetToken;
  m_pendingPasswordResetToken.reset();
  m_passwordResetCallback(token);
}

void DeepLinkService::clearPasswordResetCallback() { m_passwordResetCallback = nullptr; }

void DeepLinkService::forceReset() {
  m_isProcessing = false;
  m_pendingDeepLink.reset();
}

void DeepLinkService::resetState() {
  forceReset();
  ensureActive();
}

QCoro::Task<void> DeepLinkService::handleLater(QUrl link, std::chrono::milliseconds delay) {
  QPointer<DeepLinkService> self(this);
  co_await m_clock.sleep(delay);
  if (self) handleLink(link);
}

void DeepLinkService::handleLink(const QUrl& link) {
  const QString shown = DeepLink::logForm(link);
  if (!m_magicLinkCallback) {
    m_log.info(QStringLiteral("Deep link waits for the sign-in gate: %1").arg(shown));
    m_pendingDeepLink = link;
    return;
  }
  if (m_isProcessing) {
    m_log.warning(QStringLiteral("A sign-in link is being redeemed; dropped %1").arg(shown));
    return;
  }
  const DeepLink parsed = DeepLink::parse(link, m_referralHosts);
  switch (parsed.kind) {
    case DeepLink::Kind::verifyCode:
      handleMagicVerifyCode(parsed.value);
      return;
    case DeepLink::Kind::tokenSignIn:
      handleTokenSignIn(parsed.value, parsed.refreshToken);
      return;
    case DeepLink::Kind::signInError:
      if (parsed.fromLoginHost) m_isProcessing = false;
      m_log.warning(QStringLiteral("Magic link error: %1").arg(parsed.value));
      reportSignInError(parsed.value);
      return;
    case DeepLink::Kind::passwordReset:
      handlePasswordReset(parsed.value);
      return;
    case DeepLink::Kind::invalidPasswordReset:
      m_log.error(QStringLiteral("Password reset link without a token: %1").arg(shown));
      return;
    case DeepLink::Kind::referral:
      m_log.info(QStringLiteral("🎁 Extracted referral code: %1").arg(parsed.value));
      return;
    case DeepLink::Kind::invalidReferral:
      m_log.warning(QStringLiteral("Invalid referral link format: %1").arg(shown));
      return;
    case DeepLink::Kind::route:
      openRoute(parsed.value, shown);
      return;
    case DeepLink::Kind::unknown:
      break;
  }
  m_log.warning(QStringLiteral("Unknown deep link scheme/host: %1").arg(shown));
}

void DeepLinkService::openRoute(const QString& route, const QString& shown) {
  if (!m_routes) {
    m_log.warning(QStringLiteral("No window to open the deep link's screen in: %1").arg(shown));
    return;
  }
  switch (m_routes->openRoute(route)) {
    case RouteOpener::Outcome::opened:
      m_log.info(QStringLiteral("Deep link opened %1").arg(route));
      return;
    case RouteOpener::Outcome::noWindow:
      m_log.warning(QStringLiteral("No window to open the deep link's screen in: %1").arg(shown));
      return;
    case RouteOpener::Outcome::notOurs:
      break;
  }
  m_log.warning(QStringLiteral("Unknown deep link: %1 names no screen of the app").arg(shown));
}

void DeepLinkService::reportSignInError(const QString& error) {
  try {
    m_magicLinkCallback(QString(), std::nullopt, error);
  } catch (const std::exception& e) {
    m_log.error(QStringLiteral("❌ Exception calling magic link callback: %1").arg(exceptionText(e)));
  }
}

void DeepLinkService::handleMagicVerifyCode(const QString& code) {
  m_log.info(QStringLiteral("Magic code received (%1 characters)").arg(code.size()));
  if (!m_magicVerifyCallback) {
    m_pendingMagicVerifyCode = code;
    return;
  }
  m_isProcessing = true;
  startSafetyTimer();
  try {
    awaitRedemption(m_magicVerifyCallback(code), QStringLiteral("❌ Magic verify callback error: "));
  } catch (const std::exception& e) {
    m_log.error(QStringLiteral("❌ Exception calling magic verify callback: %1").arg(exceptionText(e)));
    m_isProcessing = false;
  }
}

void DeepLinkService::handleTokenSignIn(const QString& token, const std::optional<QString>& refreshToken) {
  m_isProcessing = true;
  m_log.info(QStringLiteral("Magic link token received (%1 characters, refresh token: %2)")
                 .arg(token.size())
                 .arg(refreshToken ? QStringLiteral("yes") : QStringLiteral("no")));
  startSafetyTimer();
  try {
    awaitRedemption(m_magicLinkCallback(token, refreshToken, std::nullopt), QStringLiteral("❌ Magic link callback error: "));
  } catch (const std::exception& e) {
    m_log.error(QStringLiteral("❌ Exception calling magic link callback: %1").arg(exceptionText(e)));
    m_isProcessing = false;
  }
}

void DeepLinkService::handlePasswordReset(const QString& token) {
  m_log.info(QStringLiteral("Password reset token received (%1 characters)").arg(token.size()));
  if (m_passwordResetCallback) {
    m_passwordResetCallback(token);
  } else {
    m_pendingPasswordResetToken = token;
  }
}

QCoro::Task<void> DeepLinkService::awaitRedemption(QCoro::Task<void> redemption, QString failureLine) {
  QPointer<DeepLinkService> self(this);
  QString failure;
  try {
    co_await std::move(redemption);
  } catch (const std::exception& e) {
    failure = exceptionText(e);
  }
  if (!self) co_return;
  if (!failure.isEmpty()) m_log.error(failureLine + failure);
  m_isProcessing = false;
}

void DeepLinkService::startSafetyTimer() { clearAfterLimit(); }

// Never cancelled: a timer of an earlier link may end a later link's processing state early.
QCoro::Task<void> DeepLinkService::clearAfterLimit() {
  QPointer<DeepLinkService> self(this);
  co_await m_clock.sleep(kProcessingLimit);
  if (!self || !m_isProcessing) co_return;
  m_log.warning(QStringLiteral("Sign-in link still marked as running after 15 s; accepting links again"));
  m_isProcessing = false;
}

}  // namespace brelmx
