#include "data/repositories/auth_repository.h"

#include "core/error/authentication_exception.h"
#include "core/error/authorization_exception.h"
#include "core/error/network_exception.h"
#include "core/error/plain_exception.h"
#include "core/security/secret_store.h"
#include "core/utils/shared_completion.h"
#include "data/models/token_answer.h"

namespace brelmx {

namespace {

const QString kAuthTokenKey = QStringLiteral("auth_token");
const QString kRefreshTokenKey = QStringLiteral("refresh_token");
const QString kUserDataKey = QStringLiteral("user_data");

TokenRefreshOutcome classifyRefreshFailure(const std::exception& e) {
  if (dynamic_cast<const AuthenticationException*>(&e) || dynamic_cast<const AuthorizationException*>(&e)) {
    return TokenRefreshOutcome::authRejected;
  }
  if (dynamic_cast<const NetworkException*>(&e)) return TokenRefreshOutcome::networkError;
  return TokenRefreshOutcome::unknown;
}

QCoro::Task<void> callHandler(std::function<void()> handler) {
  if (handler) handler();
  co_return;
}

bool hasText(const std::optional<QString>& value) { return value && !value->isEmpty(); }

}  // namespace

struct AuthRepository::RefreshRun : SharedCompletion {
  bool result = false;
};

AuthRepository::AuthRepository(RestApiClient& client, SecretStore& secrets)
    : m_client(client), m_secrets(secrets), m_authApi(client), m_usersApi(client) {
  m_client.setTokenRefreshCallback([this] { return refreshToken(); });
  m_client.cachedTokenGetter = [this] { return m_cachedAccessToken; };
  m_client.isAuthRejected = [this] { return m_lastRefreshOutcome == TokenRefreshOutcome::authRejected; };
}

AuthRepository::~AuthRepository() {
  m_client.setTokenRefreshCallback({});
  m_client.cachedTokenGetter = {};
  m_client.isAuthRejected = {};
  m_client.setSessionExpiredCallback({});
}

void AuthRepository::setSessionExpiredCallback(std::function<void()> handler) {
  m_client.setSessionExpiredCallback([handler = std::move(handler)] { return callHandler(handler); });
}

QCoro::Task<bool> AuthRepository::refreshToken() {
  if (m_refreshInProgress) {
    auto running = m_refreshInProgress;
    co_await running->wait();
    co_return running->result;
  }
  // Set before the first wait, so every later caller joins this run.
  auto run = std::make_shared<RefreshRun>();
  m_refreshInProgress = run;
  TokenRefreshOutcome outcome = TokenRefreshOutcome::unknown;
  try {
    outcome = co_await runRefresh();
  } catch (const std::exception& e) {
    outcome = classifyRefreshFailure(e);
    m_log.warning(QStringLiteral("Token refresh failed: %1").arg(QString::fromUtf8(e.what())));
  }
  m_lastRefreshOutcome = outcome;
  run->result = outcome == TokenRefreshOutcome::success;
  m_refreshInProgress.reset();
  run->complete();
  co_return run->result;
}

QCoro::Task<TokenRefreshOutcome> AuthRepository::runRefresh() {
  std::optional<QString> refresh = m_cachedRefreshToken;
  if (!hasText(refresh)) refresh = co_await m_secrets.read(kRefreshTokenKey);
  if (!hasText(refresh)) {
    m_log.warning(QStringLiteral("No refresh token - cannot refresh"));
    co_return TokenRefreshOutcome::noToken;
  }

  RestApiClient::Json answer;
  std::optional<TokenRefreshOutcome> failed;
  try {
    answer = co_await m_authApi.refreshToken(*refresh);
  } catch (const std::exception& e) {
    failed = classifyRefreshFailure(e);
    m_log.warning(QStringLiteral("Token refresh request failed: %1").arg(QString::fromUtf8(e.what())));
  }
  if (failed) {
    if (*failed == TokenRefreshOutcome::authRejected) {
      // The backend refused it: it is of no further use; the access token stays.
      m_cachedRefreshToken.reset();
      try {
        co_await m_secrets.remove(kRefreshTokenKey);
      } catch (const std::exception&) {
      }
    }
    co_return *failed;
  }

  TokenAnswer tokens = TokenAnswer::read(answer);
  m_cachedAccessToken = tokens.accessToken;
  if (hasText(tokens.refreshToken)) m_cachedRefreshToken = tokens.refreshToken;
  try {
    co_await m_secrets.write(kAuthTokenKey, tokens.accessToken);
    if (hasText(tokens.refreshToken)) co_await m_secrets.write(kRefreshTokenKey, *tokens.refreshToken);
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Could not store the refreshed tokens: %1").arg(QString::fromUtf8(e.what())));
  }
  try {
    co_await m_secrets.write(kUserDataKey, QString::fromStdString(tokens.user.dump()));
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Could not store the account: %1").arg(QString::fromUtf8(e.what())));
  }
  m_log.info(QStringLiteral("Token refreshed"));
  co_return TokenRefreshOutcome::success;
}

QCoro::Task<std::optional<bool>> AuthRepository::awaitRefreshIfInProgress() {
  if (!m_refreshInProgress) co_return std::nullopt;
  auto running = m_refreshInProgress;
  co_await running->wait();
  co_return running->result;
}

QCoro::Task<std::optional<QString>> AuthRepository::getToken() {
  try {
    co_return co_await m_secrets.read(kAuthTokenKey);
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Could not read the stored token: %1").arg(QString::fromUtf8(e.what())));
  }
  co_return std::nullopt;
}

QCoro::Task<void> AuthRepository::storeTokens(QString accessToken, std::optional<QString> refreshToken) {
  m_cachedAccessToken = accessToken;
  m_cachedRefreshToken = refreshToken;
  co_await m_secrets.write(kAuthTokenKey, accessToken);
  if (hasText(refreshToken)) co_await m_secrets.write(kRefreshTokenKey, *refreshToken);
}

QCoro::Task<void> AuthRepository::refreshUser() {
  if (!m_cachedAccessToken) {
    const std::optional<QString> stored = co_await getToken();
    if (!stored) throw PlainException(QStringLiteral("No authentication token found"));
  }
  const RestApiClient::Json account = co_await m_usersApi.getProfile();
  co_await m_secrets.write(kUserDataKey, QString::fromStdString(account.dump()));
}

}  // namespace brelmx
