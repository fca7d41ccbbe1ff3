/*
 * Turns repository calls into one observable session: user, status, loading flag, error and
 * two-factor window, with changed() telling the views. Sign-ins run through signIn() or login(),
 * which mark the provider busy, await the repository and hand a success to enterSession(). Expired
 * sessions reported by the repository, the token service or the background refresh meet in
 * handleSessionExpired(), which clears the state and opens the login route on a later turn of the
 * event loop. The repository and token service hold callbacks into this object until its
 * destructor clears them, so both must outlive it.
 */
#include "presentation/providers/auth_provider.h"

#include <QTimer>

#include "core/error/auth_error_code.h"
#include "core/error/authentication_exception.h"
#include "core/error/authorization_exception.h"
#include "core/error/network_exception.h"
#include "core/services/third_party_lookups.h"
#include "core/services/token_service.h"
#include "core/utils/value_text.h"
#include "data/models/two_factor_required_exception.h"
#include "data/repositories/auth_repository.h"
#include "presentation/navigation/app_routes.h"
#include "presentation/navigation/navigator_key.h"

namespace brelmx {

AuthProvider::AuthProvider(AuthRepository& repository, TokenService& tokens, NavigatorKey& navigatorKey, Clock& clock,
                           QObject* parent)
    : QObject(parent),
      m_repository(repository),
      m_tokens(tokens),
      m_navigatorKey(navigatorKey),
      m_twoFactorTimer(clock.createTimer(this)) {
  m_twoFactorTimer->setSingleShot(true);
  // When the two-factor window runs out, the pending sign-in is dropped just as if the user had
  // cancelled it.
  connect(m_twoFactorTimer.get(), &ClockTimer::timeout, this, &AuthProvider::cancel2FA);
  m_repository.setSessionExpiredCallback([this] { handleSessionExpired(); });
  m_tokens.onSessionExpired = [this] { handleSessionExpired(); };
  // Signing in agrees to the terms and the privacy policy, and with them to the region lookups.
  connect(this, &AuthProvider::changed, this, [this] {
    // changed() fires many times in a session, so allow() is called again each time.
    if (isAuthenticated()) ThirdPartyLookups::instance().allow();
  });
}

AuthProvider::~AuthProvider() {
  // Both callbacks capture a bare this, so neither may stay behind in an object that lives on.
  m_repository.setSessionExpiredCallback({});
  m_tokens.onSessionExpired = {};
}

std::optional<QString> AuthProvider::authToken() const { return m_repository.getCachedToken(); }

bool AuthProvider::isTwoFactorTimerRunning() const { return m_twoFactorTimer->isActive(); }

void AuthProvider::setRememberMe(bool remember) { m_repository.setRememberMe(remember); }
bool AuthProvider::rememberMe() const { return m_repository.rememberMe(); }

// Listeners are told twice: first that the old error is gone, then that loading has begun.
void AuthProvider::startBusy() {
  m_error.reset();
  emit changed();
  m_isLoading = true;
  emit changed();
}

void AuthProvider::endBusy() {
  m_isLoading = false;
  emit changed();
}

// Stores a message key, not a finished text. The loading flag is left to the caller, which ends it
// with endBusy().
void AuthProvider::reportFailure(const std::exception& failure) {
  m_error = messageKey(authErrorCodeOf(failure));
  emit changed();
}

// Emits nothing itself; the caller's endBusy() announces the new user and status together with the
// end of loading.
QCoro::Task<void> AuthProvider::enterSession(AuthResponse response) {
  m_user = std::move(response.user);
  m_status = AuthStatus::authenticated;
  // A timer left running would call cancel2FA() and set the new session back to unauthenticated.
  m_twoFactorTimer->stop();
  m_tokens.startProactiveRefresh();
  // The notification socket joins here once the app has one.
  co_return;
}

// A stored user opens the session at once. The account is then read again in the background, which
// either replaces the user or, if refused, ends the session.
QCoro::Task<void> AuthProvider::initialize() {
  m_isLoading = true;
  emit changed();
  try {
    const std::optional<User> stored = co_await m_repository.loadUser();
    if (!stored) {
      m_status = AuthStatus::unauthenticated;
    } else {
      m_user = *stored;
      m_status = AuthStatus::authenticated;
      m_tokens.startProactiveRefresh();
      m_repository.registerCurrentDevice();
      // Not awaited, so loading ends without waiting for the account to be read.
      refreshUserInBackground();
    }
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Restoring the session failed: %1").arg(exceptionText(e)));
    m_status = AuthStatus::unauthenticated;
    m_error = QStringLiteral("Failed to initialize authentication");
    emit changed();
  }
  m_isLoading = false;
  emit changed();
}

QCoro::Task<void> AuthProvider::refreshUserInBackground() {
  // A sign-in or sign-out while the account is read owns the state from then on: neither the
  // old account nor a refusal of the old token may touch the session that replaced it.
  // Started and left to run: its read is cancelled, and fails, as the provider goes.
  const Lifetime::Watch watch = m_lifetime.watch();
  // Taken before the read and compared after it: if the epoch was 4 at the start and is 5 when the
  // answer arrives, the answer is dropped.
  const quint64 epoch = m_repository.sessionEpoch();
  bool refused = false;
  try {
    User fresh = co_await m_repository.fetchUser();
    watch.ensureAlive();
    if (epoch != m_repository.sessionEpoch()) co_return;
    m_user = std::move(fresh);
    emit changed();
  } catch (const NetworkException&) {
    watch.ensureAlive();
    m_log.info(QStringLiteral("Background account refresh: offline, the session stays"));
  } catch (const AuthenticationException&) {
    // Only noted here; the refusal is acted on below, once the epoch has been compared.
    refused = true;
  } catch (const AuthorizationException&) {
    refused = true;
  } catch (const std::exception& e) {
    watch.ensureAlive();
    m_log.warning(QStringLiteral("Background account refresh failed: %1").arg(exceptionText(e)));
  }
  // The two refusal handlers make no check of their own, so this one comes before the repository
  // and the log are used again.
  watch.ensureAlive();
  if (!refused) co_return;
  if (epoch != m_repository.sessionEpoch()) {
    m_log.info(QStringLiteral("Background account refresh refused, but the session changed meanwhile"));
    co_return;
  }
  handleSessionExpired();
}

// The call is taken by value, so the closure and the strings it captured live in this coroutine's
// frame until the sign-in ends, long after the caller's own frame may be gone.
QCoro::Task<bool> AuthProvider::signIn(std::function<QCoro::Task<AuthResponse>()> call, bool failureSignsOut) {
  startBusy();
  try {
    AuthResponse response = co_await call();
    co_await enterSession(std::move(response));
    endBusy();
    co_return true;
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Sign-in failed: %1").arg(exceptionText(e)));
    reportFailure(e);
  }
  // With false, the status from before the attempt stays and only the error tells of the failure.
  if (failureSignsOut) m_status = AuthStatus::unauthenticated;
  endBusy();
  co_return false;
}

// A false result has two meanings: the sign-in failed, with an error set, or a second factor is
// needed, with the status at requires2FA and no error. Callers must read the status to tell them
// apart.
QCoro::Task<bool> AuthProvider::login(QString email, QString password, QString totpCode) {
  startBusy();
  try {
    AuthResponse response = co_await m_repository.login(email, password, totpCode);
    co_await enterSession(std::move(response));
    endBusy();
    co_return true;
  } catch (const TwoFactorRequiredException&) {
    // Caught ahead of the general handler, since asking for the second factor is a step of the
    // sign-in and not a failure to report.
    m_status = AuthStatus::requires2FA;
    m_twoFactorTimer->start(kTwoFactorWindow);
    m_isLoading = false;
    emit changed();
    co_return false;
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Password sign-in failed: %1").arg(exceptionText(e)));
    reportFailure(e);
  }
  m_status = AuthStatus::unauthenticated;
  endBusy();
  co_return false;
}

bool AuthProvider::isGoogleSignInConfigured() const { return m_repository.isGoogleSignInConfigured(); }

QCoro::Task<bool> AuthProvider::signInWithGoogle() { return signIn([this] { return m_repository.signInWithGoogle(); }, true); }

QCoro::Task<bool> AuthProvider::completeMagicLinkLogin(QString accessToken, std::optional<QString> refreshToken) {
  return signIn([this, accessToken, refreshToken] { return m_repository.completeMagicLinkLogin(accessToken, refreshToken); },
                true);
}

QCoro::Task<bool> AuthProvider::verifyMagicLoginFromDeepLink(QString code) {
  return signIn([this, code] { return m_repository.verifyMagicLogin(QString(), code); }, true);
}

QCoro::Task<bool> AuthProvider::requestMagicLink(QString email, QString referralCode) {
  startBusy();
  try {
    const MagicLinkResult result = co_await m_repository.requestMagicLink(email, referralCode);
    // Set before endBusy(), whose changed() then announces this value too.
    m_isNewUser = result.isNewUser;
    endBusy();
    co_return result.success;
  } catch (const std::exception& e) {
    reportFailure(e);
  }
  endBusy();
  co_return false;
}

// False without an error is the repository's own answer; false with an error means that the
// request threw.
QCoro::Task<bool> AuthProvider::requestPasswordReset(QString email) {
  startBusy();
  try {
    const bool sent = co_await m_repository.requestPasswordReset(email);
    endBusy();
    co_return sent;
  } catch (const std::exception& e) {
    reportFailure(e);
  }
  endBusy();
  co_return false;
}

QCoro::Task<bool> AuthProvider::resetPassword(QString newPassword, QString token) {
  startBusy();
  try {
    // The repository takes the token first, the reverse of this method's order. Both are strings,
    // so a swap would still compile.
    const bool done = co_await m_repository.resetPassword(token, newPassword);
    endBusy();
    co_return done;
  } catch (const std::exception& e) {
    reportFailure(e);
  }
  endBusy();
  co_return false;
}

QCoro::Task<void> AuthProvider::refreshUser() {
  m_error.reset();
  emit changed();
  // A coroutine cannot await inside a catch handler, so the decision is carried out of it and
  // logout() is awaited below.
  bool signOut = false;
  try {
    User fresh = co_await m_repository.fetchUser();
    m_user = std::move(fresh);
    m_status = AuthStatus::authenticated;
    emit changed();
  } catch (const std::exception& e) {
    reportFailure(e);
    // The text is lowered first, so "401 Unauthorized" matches and leads to logout(), while
    // "Connection timed out" does not and leaves the user and status as they were.
    const QString text = exceptionText(e).toLower();
    signOut = text.contains(QLatin1String("authentication")) || text.contains(QLatin1String("unauthorized"));
  }
  if (signOut) co_await logout();
}

QCoro::Task<void> AuthProvider::logout() {
  m_isLoading = true;
  emit changed();
  // Stopped before the request, so that no scheduled token refresh starts while the session is
  // being ended.
  m_tokens.stopProactiveRefresh();
  try {
    co_await m_repository.logout();
    // Reached only when the repository call returned; if it threw, the user and status stay and
    // the error is set.
    m_user.reset();
    m_status = AuthStatus::unauthenticated;
    m_error.reset();
    emit changed();
  } catch (const std::exception& e) {
    reportFailure(e);
  }
  m_isLoading = false;
  emit changed();
}

// Serves both the user's cancel and the timer's timeout. It sets unauthenticated whatever the
// status was, so it must not run during a live session.
void AuthProvider::cancel2FA() {
  m_twoFactorTimer->stop();
  m_status = AuthStatus::unauthenticated;
  m_error.reset();
  emit changed();
}

// A failed read is logged and answers nothing, the same as having no stored e-mail; the error
// shown to the user is not touched.
QCoro::Task<std::optional<QString>> AuthProvider::getLastLoggedInEmail() {
  try {
    co_return co_await m_repository.getLastLoggedInEmail();
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Could not read the last e-mail: %1").arg(exceptionText(e)));
  }
  co_return std::nullopt;
}

// A failed query counts as no passkey support, without a log entry or an error.
QCoro::Task<bool> AuthProvider::isPasskeyAvailable() {
  try {
    co_return co_await m_repository.isPasskeyAvailable();
  } catch (const std::exception&) {
  }
  co_return false;
}

void AuthProvider::handleSessionExpired() {
  m_tokens.stopProactiveRefresh();
  m_user.reset();
  m_status = AuthStatus::unauthenticated;
  m_error = QStringLiteral("errorSessionExpired");
  emit changed();
  emit changed();
  // Several expiry reports can arrive before the event loop turns, for example from the repository
  // and the token service. The state is cleared each time, but only one navigation is queued.
  if (m_loginNavigationPending) return;
  m_loginNavigationPending = true;
  // Never while a frame is being built: on the next turn of the event loop.
  QTimer::singleShot(0, this, &AuthProvider::navigateToLogin);
}

void AuthProvider::navigateToLogin() {
  // Cleared before the early returns, so a later expiry can queue a navigation even when this one
  // finds no navigator.
  m_loginNavigationPending = false;
  AppNavigator* navigator = m_navigatorKey.currentState();
  if (!navigator) {
    m_log.warning(QStringLiteral("Session expired with no navigator shown; staying where we are"));
    return;
  }
  if (navigator->routes() == QStringList{AppRoutes::kLogin}) return;  // the gate got there first
  navigator->pushNamedAndClear(AppRoutes::kLogin);
}

QCoro::Task<std::optional<nlohmann::ordered_json>> AuthProvider::generateQrCode() {
  startBusy();
  try {
    std::optional<nlohmann::ordered_json> answer(co_await m_repository.generateQrCode());
    endBusy();
    co_return answer;
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("QR code request failed: %1").arg(exceptionText(e)));
    reportFailure(e);
  }
  endBusy();
  co_return std::nullopt;
}

// Unlike generateQrCode(), this leaves the loading flag alone and only clears the old error.
QCoro::Task<std::optional<nlohmann::ordered_json>> AuthProvider::refreshQrCode(QString sessionId) {
  const Lifetime::Watch watch = m_lifetime.watch();
  m_error.reset();
  emit changed();
  try {
    std::optional<nlohmann::ordered_json> answer(co_await m_repository.refreshQrCode(sessionId));
    co_return answer;
  } catch (const std::exception& e) {
    // Only the failure path needs this check, as a success touches no member after the await.
    watch.ensureAlive();
    m_log.warning(QStringLiteral("QR code refresh failed: %1").arg(exceptionText(e)));
    reportFailure(e);
  }
  co_return std::nullopt;
}

// A failed check changes neither the error nor the loading flag; the caller just gets no answer.
QCoro::Task<std::optional<nlohmann::ordered_json>> AuthProvider::checkQrLoginStatus(QString sessionId) {
  // The request is cancelled as the provider goes; its failure then reaches a provider half gone.
  const Lifetime::Watch watch = m_lifetime.watch();
  try {
    std::optional<nlohmann::ordered_json> answer(co_await m_repository.checkQrLoginStatus(sessionId));
    co_return answer;
  } catch (const std::exception& e) {
    watch.ensureAlive();
    m_log.info(QStringLiteral("QR status check failed: %1").arg(exceptionText(e)));
  }
  co_return std::nullopt;
}

// This and the next two sign-ins pass false to signIn(): a failure sets the error but does not
// force the status to unauthenticated.
QCoro::Task<bool> AuthProvider::completeQrLogin(nlohmann::ordered_json statusAnswer) {
  return signIn([this, statusAnswer] { return m_repository.completeQrLogin(statusAnswer); }, false);
}

QCoro::Task<bool> AuthProvider::validateDirectQrLogin(QString sessionId) {
  return signIn([this, sessionId] { return m_repository.validateDirectQrLogin(sessionId); }, false);
}

QCoro::Task<bool> AuthProvider::completeScannedTokenLogin(QString accessToken, std::optional<QString> refreshToken) {
  return signIn(
      [this, accessToken, refreshToken] { return m_repository.completeScannedTokenLogin(accessToken, refreshToken); },
      false);
}

// Opens no session here: the user and status stay as they are, and the result is the repository's
// answer, or false with an error if the call threw.
QCoro::Task<bool> AuthProvider::confirmQrLogin(QString qrCode) {
  startBusy();
  try {
    const bool confirmed = co_await m_repository.confirmQrLogin(qrCode);
    endBusy();
    co_return confirmed;
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("QR confirmation failed: %1").arg(exceptionText(e)));
    reportFailure(e);
  }
  endBusy();
  co_return false;
}

}  // namespace brelmx
