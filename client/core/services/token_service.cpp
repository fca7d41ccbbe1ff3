#include "core/services/token_service.h"

#include <QByteArray>

#include "core/error/authentication_exception.h"
#include "core/error/authorization_exception.h"
#include "core/error/network_exception.h"
#include "core/error/plain_exception.h"
#include "core/services/token_store.h"
#include "core/utils/json_reader.h"
#include "core/utils/value_text.h"

namespace brelmx {

namespace {

constexpr auto kNeedsRefreshWindow = std::chrono::seconds(1800);
constexpr auto kShortOfTime = std::chrono::seconds(300);
constexpr auto kRefreshLead = std::chrono::seconds(180);
constexpr auto kLoginGrace = std::chrono::seconds(30);
constexpr auto kUnknownExpiryRetry = std::chrono::seconds(3600);
constexpr auto kSoonRetry = std::chrono::seconds(60);
constexpr auto kLaterRetry = std::chrono::seconds(300);
constexpr auto kSessionCheckInterval = std::chrono::seconds(60);
constexpr int kAuthFailuresAllowed = 2;

QString minutesSeconds(std::chrono::milliseconds left) {
  const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(left).count();
  return QStringLiteral("%1m %2s").arg(seconds / 60).arg(seconds % 60);
}

qint64 wholeMinutes(std::chrono::milliseconds left) {
  return std::chrono::duration_cast<std::chrono::minutes>(left).count();
}

// The claims part is unpadded base64url; a remainder of 1 cannot be valid.
std::optional<QByteArray> decodeBase64(QByteArray part) {
  if (part.size() % 4 == 3) part += '=';
  if (part.size() % 4 == 2) part += "==";
  if (part.size() % 4 != 0) return std::nullopt;
  part.replace('-', '+').replace('_', '/');
  auto decoded = QByteArray::fromBase64Encoding(part, QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return std::nullopt;
  return *decoded;
}

}  // namespace

TokenService::TokenService(TokenStore& store, Clock& clock, QObject* parent)
    : QObject(parent),
      m_store(store),
      m_clock(clock),
      m_refreshTimer(clock.createTimer()),
      m_sessionTimer(clock.createTimer()) {
  m_refreshTimer->setSingleShot(true);
  connect(m_refreshTimer.get(), &ClockTimer::timeout, this, [this] {
    if (m_refreshAction) (this->*m_refreshAction)();
  });
  connect(m_sessionTimer.get(), &ClockTimer::timeout, this, &TokenService::startSessionCheckNow);
}

TokenService::~TokenService() = default;

std::optional<nlohmann::ordered_json> TokenService::parseJwt(const std::optional<QString>& token) const {
  if (!token || token->isEmpty()) return std::nullopt;
  const QStringList parts = token->split(QLatin1Char('.'));
  if (parts.size() != 3) {
    m_log.warning(QStringLiteral("Invalid JWT format: expected 3 parts, got %1").arg(parts.size()));
    return std::nullopt;
  }
  const std::optional<QByteArray> claims = decodeBase64(parts[1].toLatin1());
  if (!claims) {
    m_log.error(QStringLiteral("Failed to parse JWT: the claims are not base64url"));
    return std::nullopt;
  }
  auto parsed = nlohmann::ordered_json::parse(claims->begin(), claims->end(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    m_log.error(QStringLiteral("Failed to parse JWT: the claims are not a JSON object"));
    return std::nullopt;
  }
  return parsed;
}

std::optional<QDateTime> TokenService::getTokenExpiration(const std::optional<QString>& token) const {
  const auto claims = parseJwt(token);
  if (!claims) return std::nullopt;
  const auto exp = claims->find("exp");
  if (exp == claims->end() || !exp->is_number()) return std::nullopt;
  // Whole seconds are expected; a fraction is dropped, and a time beyond the range is none.
  const std::optional<qint64> seconds = JsonReader::checkedWhole(exp->get<double>());
  const std::optional<qint64> ms = seconds ? JsonReader::checkedProduct(*seconds, 1000) : std::nullopt;
  if (!ms) return std::nullopt;
  return QDateTime::fromMSecsSinceEpoch(*ms);
}

std::chrono::milliseconds TokenService::timeUntilExpiration(const std::optional<QString>& token) const {
  using namespace std::chrono_literals;
  const auto expiry = getTokenExpiration(token);
  if (!expiry) return 0ms;
  const qint64 left = m_clock.now().msecsTo(*expiry);
  return std::chrono::milliseconds(std::max<qint64>(left, 0));
}

bool TokenService::isTokenExpired(const std::optional<QString>& token) const {
  const auto expiry = getTokenExpiration(token);
  return !expiry || m_clock.now() > *expiry;
}

bool TokenService::needsRefresh(const std::optional<QString>& token) const {
  const auto expiry = getTokenExpiration(token);
  return !expiry || m_clock.now() > expiry->addSecs(-kNeedsRefreshWindow.count());
}

std::optional<qint64> TokenService::getUserId(const std::optional<QString>& token) const {
  const auto claims = parseJwt(token);
  if (!claims) return std::nullopt;
  const auto id = claims->find("user_id");
  if (id == claims->end()) return std::nullopt;
  return JsonReader::signedInteger(*id);
}

std::optional<QString> TokenService::getRefreshToken() const { return m_store.cachedRefreshToken(); }

QCoro::Task<QString> TokenService::ensureValidToken() {
  const std::optional<QString> token = m_store.cachedAccessToken();
  if (!token || token->isEmpty()) throw PlainException(QStringLiteral("No authentication token found. Please login first."));
  const auto left = timeUntilExpiration(token);
  m_log.info(QStringLiteral("🔑 Current token expires in %1").arg(minutesSeconds(left)));
  const bool shortOfTime = left < kShortOfTime;
  if (!needsRefresh(token) && !shortOfTime) co_return *token;

  m_log.info(QStringLiteral("🔄 Token expires in %1, refreshing...").arg(minutesSeconds(left)));
  const bool refreshed = co_await m_store.refreshToken();
  if (refreshed) {
    std::optional<QString> fresh = m_store.cachedAccessToken();
    if (!fresh || fresh->isEmpty()) throw PlainException(QStringLiteral("Token refresh succeeded but no token available"));
    m_log.info(QStringLiteral("✅ Token refreshed, new expiry in %1m").arg(wholeMinutes(timeUntilExpiration(fresh))));
    co_return *fresh;
  }
  if (isTokenExpired(token)) {
    throw PlainException(QStringLiteral("Session expired. Please login again to continue using VPN."));
  }
  if (!shortOfTime) {
    m_log.warning(QStringLiteral("⚠️ Token refresh failed, using current token (%1m remaining)").arg(wholeMinutes(left)));
    co_return *token;
  }
  m_log.error(QStringLiteral("❌ Token refresh failed and only %1 remaining - insufficient for VPN").arg(minutesSeconds(left)));
  throw PlainException(QStringLiteral("Session about to expire and refresh failed. Please login again."));
}

void TokenService::startProactiveRefresh() {
  ++m_generation;
  m_startTime = m_clock.now();
  const std::optional<QString> token = m_store.cachedAccessToken();
  if (!token || token->isEmpty()) {
    m_log.warning(QStringLiteral("Starting proactive refresh without an access token"));
  } else if (const auto expiry = getTokenExpiration(token)) {
    m_log.info(QStringLiteral("Token expires at %1 (%2 left)")
                   .arg(expiry->toString(Qt::ISODate), minutesSeconds(timeUntilExpiration(token))));
  }
  const std::optional<QString> refresh = m_store.cachedRefreshToken();
  if (!refresh || refresh->isEmpty()) m_log.error(QStringLiteral("No refresh token: the session cannot be renewed"));
  scheduleNextRefresh();
  startSessionValidityChecks();
}

void TokenService::stopProactiveRefresh() {
  ++m_generation;
  m_refreshTimer->stop();
  m_refreshAction = nullptr;
  m_sessionTimer->stop();
  m_startTime.reset();
  m_log.info(QStringLiteral("Proactive token refresh stopped"));
}

bool TokenService::isRefreshScheduled() const { return m_refreshTimer->isActive(); }

bool TokenService::isSessionCheckRunning() const { return m_sessionTimer->isActive(); }

void TokenService::armRefreshTimer(std::chrono::milliseconds delay, Action action) {
  m_refreshAction = action;
  m_refreshTimer->start(delay);
}

void TokenService::scheduleNextRefresh() {
  m_refreshTimer->stop();
  const std::optional<QString> token = m_store.cachedAccessToken();
  if (!token || token->isEmpty()) return;
  const auto expiry = getTokenExpiration(token);
  if (!expiry) {
    m_log.warning(QStringLiteral("Token expiry unknown - next refresh attempt in 60 minutes"));
    armRefreshTimer(kUnknownExpiryRetry, &TokenService::startProactiveRefreshNow);
    return;
  }
  const QDateTime now = m_clock.now();
  const QDateTime refreshPoint = expiry->addSecs(-kRefreshLead.count());
  if (m_startTime) {
    const auto sinceStart = std::chrono::milliseconds(m_startTime->msecsTo(now));
    if (sinceStart < kLoginGrace) {
      const auto rest = kLoginGrace - sinceStart;
      m_log.info(QStringLiteral("⏳ Within login grace period (%1s remaining) - delaying refresh check")
                     .arg(std::chrono::duration_cast<std::chrono::seconds>(rest).count()));
      armRefreshTimer(rest, &TokenService::scheduleNextRefresh);
      return;
    }
  }
  if (now > refreshPoint) {
    // A token that a refresh has just given and that is already this close to expiry
    // would otherwise be refreshed again and again without pause.
    if (m_justRefreshed) {
      m_justRefreshed = false;
      m_log.warning(QStringLiteral("Refreshed token is already near expiry - next refresh in 1 minute"));
      armRefreshTimer(kSoonRetry, &TokenService::startProactiveRefreshNow);
      return;
    }
    startProactiveRefreshNow();
    return;
  }
  m_justRefreshed = false;
  const auto wait = std::chrono::milliseconds(now.msecsTo(refreshPoint));
  m_log.info(QStringLiteral("⏰ Next token refresh scheduled in %1 minutes").arg(wholeMinutes(wait)));
  armRefreshTimer(wait, &TokenService::startProactiveRefreshNow);
}

void TokenService::startProactiveRefreshNow() { performProactiveRefresh(); }

QCoro::Task<void> TokenService::performProactiveRefresh() {
  const quint64 generation = m_generation;
  const std::optional<bool> joined = co_await m_store.awaitRefreshIfInProgress();
  if (generation != m_generation) co_return;
  if (joined) {
    m_log.debug(QStringLiteral("⏳ Used result from in-progress refresh: %1").arg(*joined ? "true" : "false"));
    if (*joined) {
      m_justRefreshed = true;
      scheduleNextRefresh();
    } else {
      handleRefreshFailure();
    }
    co_return;
  }
  bool refreshed = false;
  try {
    refreshed = co_await m_store.refreshToken();
  } catch (const std::exception& e) {
    if (generation != m_generation) co_return;
    m_log.error(QStringLiteral("❌ Proactive token refresh error: %1").arg(exceptionText(e)));
    handleRefreshFailure();
    co_return;
  }
  if (generation != m_generation) co_return;
  if (!refreshed) {
    m_log.error(QStringLiteral("❌ Proactive token refresh failed"));
    handleRefreshFailure();
    co_return;
  }
  const qint64 minutes = wholeMinutes(timeUntilExpiration(m_store.cachedAccessToken()));
  m_log.info(QStringLiteral("📅 New token valid for %1h %2m").arg(minutes / 60).arg(minutes % 60));
  m_justRefreshed = true;
  scheduleNextRefresh();
}

void TokenService::handleRefreshFailure() {
  const TokenRefreshOutcome outcome = m_store.lastRefreshOutcome();
  const std::optional<QString> token = m_store.cachedAccessToken();
  const bool expired = !token || isTokenExpired(token);
  if (outcome == TokenRefreshOutcome::authRejected || (outcome == TokenRefreshOutcome::noToken && expired)) {
    m_log.error(QStringLiteral("❌ Session is dead (outcome: %1, tokenExpired: %2) - logging out")
                    .arg(outcomeText(outcome), expired ? QStringLiteral("true") : QStringLiteral("false")));
    expireSession();
    return;
  }
  const auto delay = expired || wholeMinutes(timeUntilExpiration(token)) < 11 ? kSoonRetry : kLaterRetry;
  m_log.warning(QStringLiteral("⚠️ Refresh failed (outcome: %1) — keeping session, retrying in %2m")
                    .arg(outcomeText(outcome))
                    .arg(wholeMinutes(delay)));
  armRefreshTimer(delay, &TokenService::startProactiveRefreshNow);
}

void TokenService::startSessionValidityChecks() {
  m_sessionTimer->stop();
  m_sessionTimer->start(kSessionCheckInterval);
}

void TokenService::startSessionCheckNow() { checkSessionValidity(); }

QCoro::Task<void> TokenService::checkSessionValidity() {
  if (m_checkRunning) co_return;
  m_checkRunning = true;
  try {
    co_await m_store.refreshUser();
    m_authFailureCount = 0;
  } catch (const NetworkException& e) {
    m_authFailureCount = 0;
    m_log.debug(QStringLiteral("Session check: network error (ignored) — %1").arg(exceptionText(e)));
  } catch (const AuthenticationException&) {
    ++m_authFailureCount;
  } catch (const AuthorizationException&) {
    ++m_authFailureCount;
  } catch (const std::exception& e) {
    m_log.debug(QStringLiteral("Session check: non-auth error (ignored) — %1").arg(exceptionText(e)));
    m_checkRunning = false;
    co_return;
  }
  m_checkRunning = false;
  if (m_authFailureCount == 0) co_return;
  m_log.warning(QStringLiteral("Session check: auth failure #%1/3").arg(m_authFailureCount));
  if (m_authFailureCount > kAuthFailuresAllowed) {
    m_log.error(QStringLiteral("❌ Session rejected by the backend %1 times in a row - logging out").arg(m_authFailureCount));
    expireSession();
  }
}

void TokenService::expireSession() {
  if (onSessionExpired) onSessionExpired();
}

}  // namespace brelmx
