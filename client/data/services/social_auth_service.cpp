/*
 * Signs a user in with Google in two steps: the browser code flow yields an ID token, then the
 * backend trades it for this application's own tokens. signInWithGoogle stops early when no client
 * ID is set, and turns a flow exception, a missing ID token or a backend failure into a failed
 * result with its own wording. The device authentication is held by reference, so it has to
 * outlive the service.
 */
#include "data/services/social_auth_service.h"

#include "core/config/owner_settings.h"
#include "data/models/token_answer.h"

namespace brelmx {

namespace {

// Tells a user's withdrawal from other errors by the exception text alone, ignoring case, so
// "Access Canceled" counts as a cancellation.
bool namesCancellation(const QString& text) {
  const QString lower = text.toLower();
  return lower.contains(QLatin1String("cancel")) || lower.contains(QLatin1String("user_cancelled")) ||
         lower.contains(QLatin1String("aborted"));
}

}  // namespace

SocialAuthService::SocialAuthService(RestApiClient& client, Clock& clock, DeviceAuthentication& device)
    : m_device(device), m_authApi(client), m_flow(clock) {}

// The openid scope is what makes the token endpoint return an ID token, without which
// signInWithGoogle gives up.
OAuthRequest SocialAuthService::googleRequest() {
  return OAuthRequest{
      OwnerSettings::installed().text(QStringLiteral("google_client_id")),
      QUrl(QStringLiteral("https://accounts.google.com")),
      {QStringLiteral("openid"), QStringLiteral("email"), QStringLiteral("profile")},
      QStringLiteral("/oauth2callback"),
  };
}

QCoro::Task<SocialAuthResult> SocialAuthService::signInWithGoogle() {
  if (!isGoogleConfigured()) {
    co_return SocialAuthResult::failure(
        QStringLiteral("Google sign-in is not set up: the owner settings name no google_client_id"));
  }
  OAuthTokenAnswer answer;
  try {
    answer = co_await m_flow.authorizeAndExchangeCode(m_request);
  } catch (const std::exception& e) {
    const QString text = QString::fromUtf8(e.what());
    m_log.warning(QStringLiteral("Google sign-in did not finish: %1").arg(text));
    if (namesCancellation(text)) co_return SocialAuthResult::failure(QStringLiteral("Google sign in was cancelled"));
    co_return SocialAuthResult::failure(QStringLiteral("Google authentication failed: ") + text);
  }
  if (!answer.idToken) co_return SocialAuthResult::failure(QStringLiteral("Google authentication failed: No token received"));
  co_return co_await exchangeOAuthTokenWithBackend(*answer.idToken);
}

// The token is taken by value so that the coroutine frame keeps it across both suspensions.
QCoro::Task<SocialAuthResult> SocialAuthService::exchangeOAuthTokenWithBackend(QString idToken) {
  try {
    const DeviceFacts device = co_await DeviceFacts::current();
    const QString provider = QStringLiteral("google");
    const RestApiClient::Json answer = co_await m_authApi.oauthLogin(device, provider, idToken);
    // An absent and an empty access token both fail the sign-in; the refresh token is passed on
    // unchecked.
    const std::optional<QString> access = TokenAnswer::tokenText(answer, "access_token");
    if (!access || access->isEmpty()) co_return SocialAuthResult::failure(QStringLiteral("Server returned no authentication token"));
    co_return SocialAuthResult::successWithToken(access, TokenAnswer::tokenText(answer, "refresh_token"));
  } catch (const std::exception& e) {
    // The REST client's failures carry the answer's detail (or title) as their text.
    co_return SocialAuthResult::failure(QStringLiteral("Server authentication failed: ") + QString::fromUtf8(e.what()));
  }
}

}  // namespace brelmx
