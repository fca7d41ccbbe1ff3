#include "data/repositories/auth_repository.h"

#include "core/error/authentication_exception.h"
#include "core/error/authorization_exception.h"
#include "core/error/network_exception.h"
#include "core/error/plain_exception.h"
#include "core/error/server_exception.h"
#include "core/security/secret_store.h"
#include "core/utils/json_reader.h"
#include "core/utils/shared_completion.h"
#include "data/models/record_json.h"
#include "data/models/token_answer.h"
#include "data/models/two_factor_required_exception.h"

namespace brelmx {

namespace {

const QString kRefreshTokenKey = QStringLiteral("refresh_token");
const QString kUserDataKey = QStringLiteral("user_data");
const QString kLastEmailKey = QStringLiteral("last_logged_in_email");
const QString kPasskeyPrefix = QStringLiteral("passkey_");
const QString kLoginCountKey = QStringLiteral("password_login_count");
const QString kPromptDismissedKey = QStringLiteral("passkey_prompt_dismissed_at");
constexpr qint64 kSecondsPerDay = 24 * 60 * 60;
constexpr qint64 kPromptPauseDays = 7;

using Json = RestApiClient::Json;

QString normaliseEmail(const QString& email) { return email.trimmed().toLower(); }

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

}  // namespace

struct AuthRepository::RefreshRun : SharedCompletion {
  bool result = false;
};

AuthRepository::AuthRepository(RestApiClient& client, SecretStore& secrets, Clock& clock, DeviceAuthentication& device)
    : m_client(client),
      m_secrets(secrets),
      m_clock(clock),
      m_authApi(client),
      m_usersApi(client),
      m_qrLoginApi(client),
      m_socialAuth(client, clock, device) {
  m_client.setTokenRefreshCallback([this] { return refreshToken(); });
  m_client.cachedTokenGetter = [this] { return m_cachedAccessToken; };
  m_client.isAuthRejected = [this] { return m_lastRefreshOutcome == TokenRefreshOutcome::authRejected; };
  m_client.isRefreshServerFailure = [this] { return m_lastRefreshOutcome == TokenRefreshOutcome::unknown; };
}

AuthRepository::~AuthRepository() {
  m_client.setTokenRefreshCallback({});
  m_client.cachedTokenGetter = {};
  m_client.isAuthRejected = {};
  m_client.isRefreshServerFailure = {};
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
  // A sign-in or sign-out during the refresh owns the tokens from then on.
  const quint64 epoch = m_sessionEpoch;
  const auto superseded = [this, epoch] {
    if (epoch == m_sessionEpoch) return false;
    m_log.warning(QStringLiteral("Token refresh dropped: the session changed while it ran"));
    return true;
  };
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
  if (superseded()) co_return TokenRefreshOutcome::unknown;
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
    co_await m_secrets.write(SecretStore::kAuthTokenKey, tokens.accessToken);
    if (superseded()) co_return TokenRefreshOutcome::unknown;
    if (hasText(tokens.refreshToken)) co_await m_secrets.write(kRefreshTokenKey, *tokens.refreshToken);
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Could not store the refreshed tokens: %1").arg(QString::fromUtf8(e.what())));
  }
  if (superseded()) co_return TokenRefreshOutcome::unknown;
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
  const Lifetime::Watch watch = m_lifetime.watch();
  try {
    co_return co_await m_secrets.read(SecretStore::kAuthTokenKey);
  } catch (const std::exception& e) {
    watch.ensureAlive();
    m_log.warning(QStringLiteral("Could not read the stored token: %1").arg(QString::fromUtf8(e.what())));
  }
  co_return std::nullopt;
}

QCoro::Task<void> AuthRepository::storeTokens(QString accessToken, std::optional<QString> refreshToken) {
  ++m_sessionEpoch;
  m_cachedAccessToken = accessToken;
  m_cachedRefreshToken = refreshToken;
  co_await m_secrets.write(SecretStore::kAuthTokenKey, accessToken);
  if (hasText(refreshToken)) co_await m_secrets.write(kRefreshTokenKey, *refreshToken);
}

QCoro::Task<void> AuthRepository::refreshUser() { co_await fetchUser(); }

QCoro::Task<User> AuthRepository::fetchUser() {
  // A background refresh runs on when its repository goes.
  const Lifetime::Watch watch = m_lifetime.watch();
  if (!m_cachedAccessToken) {
    const std::optional<QString> stored = co_await getToken();
    if (!stored) throw PlainException(QStringLiteral("No authentication token found"));
  }
  const quint64 epoch = m_sessionEpoch;
  const RestApiClient::Json account = co_await m_usersApi.getProfile();
  watch.ensureAlive();
  // The account of a session that ended meanwhile must not overwrite the next one's.
  if (epoch != m_sessionEpoch) throw PlainException(QStringLiteral("The session changed while the account was read"));
  co_await m_secrets.write(kUserDataKey, QString::fromStdString(account.dump()));
  co_return User::fromJson(account, m_clock);
}

QCoro::Task<AuthResponse> AuthRepository::signInWithGoogle() {
  const SocialAuthResult result = co_await m_socialAuth.signInWithGoogle();
  if (!result.success) throw PlainException(result.errorMessage.value_or(QStringLiteral("Google sign in failed")));
  if (!hasText(result.accessToken)) throw PlainException(QStringLiteral("No authentication token received from Google"));
  std::exception_ptr failure;
  try {
    const std::optional<QString> refresh = hasText(result.refreshToken) ? result.refreshToken : std::nullopt;
    co_await storeTokens(*result.accessToken, refresh);
    m_cachedRefreshToken = result.refreshToken;
    const Json account = co_await m_usersApi.getProfile();
    co_await m_secrets.write(kUserDataKey, QString::fromStdString(account.dump()));
    User user = User::fromJson(account, m_clock);
    co_await m_secrets.write(kLastEmailKey, normaliseEmail(user.email));
    registerCurrentDevice();
    co_return AuthResponse{*result.accessToken, std::move(user)};
  } catch (const std::exception&) {
    failure = std::current_exception();
  }
  co_await dropTokens();
  std::rethrow_exception(failure);
}

QCoro::Task<void> AuthRepository::dropTokens() {
  ++m_sessionEpoch;
  m_cachedAccessToken.reset();
  m_cachedRefreshToken.reset();
  co_await m_secrets.remove(SecretStore::kAuthTokenKey);
  co_await m_secrets.remove(kRefreshTokenKey);
}

QCoro::Task<User> AuthRepository::storeSignIn(QString accessToken, std::optional<QString> refreshToken,
                                              bool emptyRefreshIsStored, Json account, bool rememberEmail) {
  ++m_sessionEpoch;
  m_cachedAccessToken = accessToken;
  m_cachedRefreshToken = refreshToken;
  co_await m_secrets.write(SecretStore::kAuthTokenKey, accessToken);
  if (refreshToken && (emptyRefreshIsStored || !refreshToken->isEmpty())) {
    co_await m_secrets.write(kRefreshTokenKey, *refreshToken);
  }
  co_await m_secrets.write(kUserDataKey, QString::fromStdString(account.dump()));
  User user = User::fromJson(account, m_clock);
  if (rememberEmail) co_await m_secrets.write(kLastEmailKey, normaliseEmail(user.email));
  co_return user;
}

QCoro::Task<AuthResponse> AuthRepository::loginOnce(QString email, QString password, QString totpCode,
                                                    bool firstAttempt) {
  const DeviceFacts device = co_await DeviceFacts::current();
  const Json answer = co_await m_authApi.login(device, email, password, totpCode);
  const Json& envelope = JsonReader::envelopeOf(answer);
  if (auto twoFactor = envelope.find("requires_2fa"); twoFactor != envelope.end() && *twoFactor == true) {
    throw TwoFactorRequiredException();
  }
  TokenAnswer tokens = TokenAnswer::read(answer);
  if (tokens.accessToken.isEmpty()) throw TwoFactorRequiredException();
  if (firstAttempt && !tokens.user.contains("subscription")) {
    if (auto plan = envelope.find("subscription"); plan != envelope.end()) tokens.user["subscription"] = *plan;
  }
  User user = co_await storeSignIn(tokens.accessToken, tokens.refreshToken, false, tokens.user, false);
  if (firstAttempt && hasText(tokens.refreshToken)) {
    const std::optional<QString> stored = co_await m_secrets.read(kRefreshTokenKey);
    if (stored != tokens.refreshToken) {
      m_log.warning(QStringLiteral("The stored refresh token differs from the one just written"));
    }
  }
  co_await m_secrets.write(kLastEmailKey, email);
  m_log.info(QStringLiteral("Signed in, plan %1")
                 .arg(user.subscription ? user.subscription->displayPlanName() : QStringLiteral("none")));
  co_return AuthResponse{tokens.accessToken, std::move(user)};
}

QCoro::Task<AuthResponse> AuthRepository::login(QString email, QString password, QString totpCode) {
  const QString address = normaliseEmail(email);
  co_await dropTokens();
  std::exception_ptr first;
  try {
    co_return co_await loginOnce(address, password, totpCode, true);
  } catch (const ServerException&) {
    first = std::current_exception();
  }
  m_log.warning(QStringLiteral("Sign-in hit a server failure; retrying once in 1 s"));
  co_await m_clock.sleep(std::chrono::seconds(1));
  try {
    co_return co_await loginOnce(address, password, totpCode, false);
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Sign-in retry failed: %1").arg(QString::fromUtf8(e.what())));
  }
  std::rethrow_exception(first);
}

QCoro::Task<MagicLinkResult> AuthRepository::requestMagicLink(QString email, QString referralCode) {
  const QString address = normaliseEmail(email);
  co_await dropTokens();
  const Json answer = co_await m_authApi.requestMagicLink(address, QString(), referralCode);
  auto isNew = answer.find("is_new_user");
  co_return MagicLinkResult{true, isNew != answer.end() && *isNew == true};
}

QCoro::Task<AuthResponse> AuthRepository::verifyMagicLogin(QString email, QString code) {
  m_log.info(QStringLiteral("Verifying a magic code for %1").arg(normaliseEmail(email)));
  const DeviceFacts device = co_await DeviceFacts::current();
  const Json answer = co_await m_authApi.verifyMagicLink(code, device);
  TokenAnswer tokens = TokenAnswer::read(answer);
  const Json& envelope = JsonReader::envelopeOf(answer);
  if (!tokens.user.contains("subscription")) {
    if (auto plan = envelope.find("subscription"); plan != envelope.end()) tokens.user["subscription"] = *plan;
  }
  User user = co_await storeSignIn(tokens.accessToken, tokens.refreshToken, true, tokens.user, true);
  co_return AuthResponse{tokens.accessToken, std::move(user)};
}

QCoro::Task<AuthResponse> AuthRepository::completeMagicLinkLogin(QString accessToken,
                                                                 std::optional<QString> refreshToken) {
  // A link can be made by anyone: its token replaces the session only once the backend has
  // named its account. A refused token leaves the stored session as it was.
  const Json account = co_await m_usersApi.getProfileWithToken(accessToken);
  User user = User::fromJson(account, m_clock);
  co_await dropTokens();
  co_await m_secrets.remove(kUserDataKey);
  std::exception_ptr failure;
  try {
    co_await storeTokens(accessToken, refreshToken);
    co_await m_secrets.write(kUserDataKey, QString::fromStdString(account.dump()));
    co_return AuthResponse{accessToken, std::move(user)};
  } catch (const std::exception&) {
    failure = std::current_exception();
  }
  co_await dropTokens();
  std::rethrow_exception(failure);
}

QCoro::Task<bool> AuthRepository::requestPasswordReset(QString email) {
  co_await m_authApi.forgotPassword(normaliseEmail(email));
  co_return true;
}

QCoro::Task<bool> AuthRepository::resetPassword(QString token, QString newPassword) {
  co_await m_authApi.resetPassword(newPassword, token);
  co_return true;
}

QCoro::Task<std::optional<User>> AuthRepository::loadUser() {
  try {
    m_cachedAccessToken = co_await m_secrets.read(SecretStore::kAuthTokenKey);
    m_cachedRefreshToken = co_await m_secrets.read(kRefreshTokenKey);
    if (!m_cachedAccessToken) co_return std::nullopt;
    const std::optional<QString> data = co_await m_secrets.read(kUserDataKey);
    if (!data) co_return std::nullopt;
    co_return User::fromJson(Json::parse(data->toStdString()), m_clock);
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Could not restore the stored session: %1").arg(QString::fromUtf8(e.what())));
  }
  co_return std::nullopt;
}

QCoro::Task<void> AuthRepository::logout() {
  std::optional<QString> refresh = m_cachedRefreshToken;
  if (!refresh) refresh = co_await m_secrets.read(kRefreshTokenKey);
  try {
    co_await m_authApi.logout(refresh);
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Sign-out request failed: %1").arg(QString::fromUtf8(e.what())));
  }
  co_await dropTokens();
  co_await m_secrets.remove(kUserDataKey);
}

QCoro::Task<void> AuthRepository::registerCurrentDevice() {
  // Started and left to run: its repository may go while it waits.
  const Lifetime::Watch watch = m_lifetime.watch();
  try {
    if (!hasText(m_cachedAccessToken)) {
      const std::optional<QString> stored = co_await getToken();
      if (!hasText(stored)) co_return;
    }
    const DeviceFacts device = co_await DeviceFacts::current();
    watch.ensureAlive();
    if (device.deviceId.isEmpty()) co_return;
    co_await m_usersApi.registerDevice(device.appVersion, device.deviceId, device.deviceName, device.pushToken,
                                       device.platform.toLower());
    watch.ensureAlive();
    m_log.info(QStringLiteral("This device is registered"));
  } catch (const std::exception& e) {
    watch.ensureAlive();
    m_log.warning(QStringLiteral("Device registration failed: %1").arg(QString::fromUtf8(e.what())));
  }
}

QCoro::Task<std::optional<QString>> AuthRepository::getLastLoggedInEmail() { co_return co_await m_secrets.read(kLastEmailKey); }

QCoro::Task<Json> AuthRepository::generateQrCode() { co_return co_await m_qrLoginApi.generateQrCode(); }

QCoro::Task<Json> AuthRepository::refreshQrCode(QString) {
  m_log.info(QStringLiteral("Replacing the QR login code with a new session"));
  co_return co_await m_qrLoginApi.generateQrCode();
}

QCoro::Task<Json> AuthRepository::checkQrLoginStatus(QString sessionId) {
  co_return co_await m_qrLoginApi.checkQrLoginStatus(sessionId);
}

QCoro::Task<AuthResponse> AuthRepository::signInWithCheckedToken(QString accessToken,
                                                                 std::optional<QString> refreshToken) {
  const quint64 epoch = m_sessionEpoch;
  const Json account = co_await m_usersApi.getProfileWithToken(accessToken);
  if (epoch != m_sessionEpoch) throw PlainException(QStringLiteral("The session changed while the QR sign-in ran"));
  User user = co_await storeSignIn(accessToken, refreshToken, true, account, true);
  m_log.info(QStringLiteral("Signed in by QR code"));
  co_return AuthResponse{accessToken, std::move(user)};
}

QCoro::Task<AuthResponse> AuthRepository::completeQrLogin(Json statusAnswer) {
  const Json& envelope = JsonReader::envelopeOf(statusAnswer);
  const auto tokenGroup = envelope.find("tokens");
  const Json* tokens = tokenGroup != envelope.end() && tokenGroup->is_object() ? &*tokenGroup : nullptr;
  const auto firstText = [](std::initializer_list<std::pair<const Json*, const char*>> places) -> std::optional<QString> {
    for (const auto& [object, key] : places) {
      if (!object || !object->is_object()) continue;
      auto it = object->find(key);
      if (it != object->end() && !it->is_null()) return JsonReader::textForm(*it);
    }
    return std::nullopt;
  };
  const std::optional<QString> access = firstText({{tokens, "access_token"}, {&envelope, "access_token"},
                                                   {&envelope, "token"}, {&statusAnswer, "token"},
                                                   {&statusAnswer, "access_token"}});
  if (!hasText(access)) throw PlainException(QStringLiteral("No access token in QR login response"));
  const std::optional<QString> refresh =
      firstText({{tokens, "refresh_token"}, {&envelope, "refresh_token"}, {&statusAnswer, "refresh_token"}});
  co_return co_await signInWithCheckedToken(*access, refresh);
}

QCoro::Task<AuthResponse> AuthRepository::validateDirectQrLogin(QString sessionId) {
  const DeviceFacts device = co_await DeviceFacts::current();
  const Json answer = co_await m_qrLoginApi.validateDirectQr(sessionId, device);
  const Json& envelope = JsonReader::envelopeOf(answer);
  std::optional<QString> access = JsonReader(envelope).text({"access_token"});
  if (!access) access = JsonReader(answer).text({"access_token"});
  if (!hasText(access)) throw PlainException(QStringLiteral("No access token received from direct QR validation"));
  const std::optional<QString> refresh = JsonReader(envelope).text({"refresh_token"});
  co_return co_await signInWithCheckedToken(*access, refresh);
}

QCoro::Task<AuthResponse> AuthRepository::completeScannedTokenLogin(QString accessToken,
                                                                    std::optional<QString> refreshToken) {
  if (accessToken.isEmpty()) throw PlainException(QStringLiteral("No access token in the scanned code"));
  co_return co_await signInWithCheckedToken(accessToken, refreshToken);
}

QCoro::Task<bool> AuthRepository::confirmQrLogin(QString qrCode) {
  const Json answer = co_await m_qrLoginApi.confirmQrLogin(qrCode);
  auto success = answer.is_object() ? answer.find("success") : answer.end();
  if (success != answer.end() && *success == false) throw PlainException(QStringLiteral("QR login confirmation failed"));
  co_return true;
}

QCoro::Task<bool> AuthRepository::hasPasskey(QString email) {
  const QString address = normaliseEmail(email);
  const QString key = kPasskeyPrefix + address;
  try {
    const std::optional<QString> marker = co_await m_secrets.read(key);
    if (marker) co_return true;
    const QStringList keys = co_await m_secrets.keys();
    for (const QString& old : keys) {
      if (!old.startsWith(kPasskeyPrefix) || old == key || old == kPromptDismissedKey) continue;
      if (old.mid(kPasskeyPrefix.size()).toLower() != address) continue;
      const std::optional<QString> value = co_await m_secrets.read(old);
      if (!value) continue;
      co_await m_secrets.write(key, *value);
      co_await m_secrets.remove(old);
      co_return true;
    }
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Could not look for a passkey marker: %1").arg(QString::fromUtf8(e.what())));
  }
  co_return false;
}

QCoro::Task<QStringList> AuthRepository::getEmailsWithPasskeys() {
  QStringList emails;
  try {
    const QStringList keys = co_await m_secrets.keys();
    for (const QString& key : keys) {
      if (!key.startsWith(kPasskeyPrefix) || key == kPromptDismissedKey) continue;
      const QString email = key.mid(kPasskeyPrefix.size());
      if (!email.isEmpty()) emails << email;
    }
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Could not list the passkey markers: %1").arg(QString::fromUtf8(e.what())));
  }
  co_return emails;
}

QCoro::Task<bool> AuthRepository::shouldShowPasskeyPrompt() {
  const std::optional<QString> last = co_await getLastLoggedInEmail();
  if (last && !last->isEmpty()) {
    const bool marked = co_await hasPasskey(*last);
    if (marked) co_return false;
  }
  bool available = false;
  try {
    available = co_await isPasskeyAvailable();
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Could not ask for passkey support: %1").arg(QString::fromUtf8(e.what())));
  }
  if (!available) co_return false;
  const std::optional<QString> dismissed = co_await m_secrets.read(kPromptDismissedKey);
  if (dismissed) {
    const QDateTime at = QDateTime::fromString(*dismissed, Qt::ISODateWithMs);
    if (at.isValid() && at.secsTo(m_clock.now()) / kSecondsPerDay < kPromptPauseDays) co_return false;
  }
  const int count = co_await getPasswordLoginCount();
  co_return count >= 1;
}

QCoro::Task<void> AuthRepository::dismissPasskeyPrompt() {
  co_await m_secrets.write(kPromptDismissedKey, m_clock.now().toLocalTime().toString(Qt::ISODateWithMs));
}

QCoro::Task<int> AuthRepository::getPasswordLoginCount() {
  const std::optional<QString> stored = co_await m_secrets.read(kLoginCountKey);
  bool parsed = false;
  const int count = stored ? stored->toInt(&parsed) : 0;
  co_return parsed ? count : 0;
}

QCoro::Task<int> AuthRepository::incrementPasswordLoginCount() {
  const int count = co_await getPasswordLoginCount();
  co_await m_secrets.write(kLoginCountKey, QString::number(count + 1));
  co_return count + 1;
}

QCoro::Task<void> AuthRepository::resetPasswordLoginCount() { co_await m_secrets.remove(kLoginCountKey); }

}  // namespace brelmx
