#include "data/api/rest/rest_api_client.h"

#include <QNetworkReply>
#include <QUrl>

#include "core/error/authentication_exception.h"
#include "core/error/authorization_exception.h"
#include "core/error/network_exception.h"
#include "core/error/not_found_exception.h"
#include "core/error/server_exception.h"
#include "core/error/validation_exception.h"
#include "core/network/api_domain_failover.h"
#include "core/security/secret_store.h"

namespace brelmx {

namespace {

RestApiClient* g_instance = nullptr;

using Kind = HttpFailure::Kind;

constexpr int kLoggedBodyLimit = 2048;
const QString kCancelledText = QStringLiteral("Request cancelled");

// A request whose client went while it waited ends as cancelled, reading nothing of the client.
void endIfClientGone(const Lifetime::Watch& alive) {
  if (!alive.alive()) throw ApiException(kCancelledText);
}

bool isTransportFailure(const HttpFailure& f) {
  switch (f.kind) {
    case Kind::connectionTimeout:
    case Kind::sendTimeout:
    case Kind::receiveTimeout:
    case Kind::connectionError:
      return true;
    case Kind::unknown:
      return !f.hasResponse();
    default:
      return false;
  }
}

void redact(nlohmann::ordered_json& value) {
  if (value.is_object()) {
    for (auto& [key, member] : value.items()) {
      const QString k = QString::fromStdString(key).toLower();
      if (k.contains(QLatin1String("token")) || k.contains(QLatin1String("password")) ||
          k.contains(QLatin1String("secret")) || k.contains(QLatin1String("authorization"))) {
        member = "[redacted]";
      } else {
        redact(member);
      }
    }
  } else if (value.is_array()) {
    for (auto& element : value) redact(element);
  }
}

// Failed-request bodies go to the log only capped and with token-like members blanked.
QString loggableBody(const QByteArray& body) {
  nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(body.begin(), body.end(), nullptr, false);
  QString text;
  if (!parsed.is_discarded() && (parsed.is_object() || parsed.is_array())) {
    redact(parsed);
    text = QString::fromStdString(parsed.dump());
  } else {
    text = QString::fromUtf8(body);
  }
  if (text.size() > kLoggedBodyLimit) text = text.left(kLoggedBodyLimit) + QStringLiteral("…");
  return text;
}

}  // namespace

RestApiClient::RestApiClient(ApiDomainFailover& failover, SecretStore& secrets, QString defaultOrigin, Clock& clock,
                             QObject* parent)
    : QObject(parent),
      m_failover(failover),
      m_secrets(secrets),
      m_clock(clock),
      m_defaultOrigin(std::move(defaultOrigin)),
      m_baseUrl(m_defaultOrigin) {}

RestApiClient::~RestApiClient() {
  m_lifetime.end();
  // What is in flight or held at the gate wakes up and finds the client gone.
  if (m_http) m_http->close();
  if (m_initCompletion) m_initCompletion->complete();
  if (m_gateCompletion) m_gateCompletion->complete();
  if (g_instance == this) g_instance = nullptr;
}

void RestApiClient::setSpkiPins(QSet<QString> pins) { m_spkiPins = std::move(pins); }

void RestApiClient::setTimeouts(Timeouts timeouts) {
  m_timeouts = timeouts;
  if (m_http) m_http->setTimeouts(timeouts);
}

RestApiClient& RestApiClient::instance() {
  if (!g_instance) throw std::logic_error("RestApiClient has not been set up");
  return *g_instance;
}

void RestApiClient::setInstance(RestApiClient* client) { g_instance = client; }

bool RestApiClient::isPublicPath(const QString& path) {
  static const QStringList prefixes = {
      QStringLiteral("/auth/login"),          QStringLiteral("/auth/register"),
      QStringLiteral("/auth/refresh"),        QStringLiteral("/auth/forgot-password"),
      QStringLiteral("/auth/reset-password"), QStringLiteral("/auth/magic-link"),
      QStringLiteral("/auth/oauth"),          QStringLiteral("/auth/passkey/authenticate"),
      QStringLiteral("/servers"),             QStringLiteral("/plans"),
      QStringLiteral("/settings/public"),     QStringLiteral("/health"),
  };
  for (const QString& prefix : prefixes) {
    if (path.startsWith(prefix)) return true;
  }
  return false;
}

void RestApiClient::setTokenRefreshCallback(std::function<QCoro::Task<bool>()> callback) {
  m_refreshCallback = std::move(callback);
  m_log.info(QStringLiteral("Token refresh callback set"));
}

void RestApiClient::setSessionExpiredCallback(std::function<QCoro::Task<void>()> callback) {
  m_sessionExpiredCallback = std::move(callback);
  m_log.info(QStringLiteral("Session expired callback set"));
}

// Requests are built as named locals: GCC 12 destroys a braced temporary passed to a
// coroutine parameter twice.
QCoro::Task<RestApiClient::Json> RestApiClient::get(QString path, QUrlQuery queryParameters, bool skipAuth) {
  Request request;
  request.method = "GET";
  request.path = std::move(path);
  request.query = std::move(queryParameters);
  request.skipAuth = skipAuth;
  co_return co_await send(std::move(request));
}

QCoro::Task<RestApiClient::Json> RestApiClient::getWithToken(QString path, QString accessToken) {
  Request request;
  request.method = "GET";
  request.path = std::move(path);
  request.bearer = std::move(accessToken);
  co_return co_await send(std::move(request));
}

QCoro::Task<RestApiClient::Json> RestApiClient::post(QString path, Json data, bool skipAuth) {
  Request request;
  request.method = "POST";
  request.path = std::move(path);
  request.body = std::move(data);
  request.skipAuth = skipAuth;
  co_return co_await send(std::move(request));
}

QCoro::Task<RestApiClient::Json> RestApiClient::put(QString path, Json data) {
  Request request;
  request.method = "PUT";
  request.path = std::move(path);
  request.body = std::move(data);
  co_return co_await send(std::move(request));
}

QCoro::Task<RestApiClient::Json> RestApiClient::del(QString path) {
  Request request;
  request.method = "DELETE";
  request.path = std::move(path);
  co_return co_await send(std::move(request));
}

QCoro::Task<void> RestApiClient::initialize() {
  if (m_initCompletion) {
    auto running = m_initCompletion;
    co_await running->wait();
    co_return;
  }
  if (m_initialized) co_return;
  const Lifetime::Watch alive = m_lifetime.watch();
  auto completion = std::make_shared<SharedCompletion>();
  m_initCompletion = completion;
  m_gateCompletion = std::make_shared<SharedCompletion>();
  try {
    try {
      const std::optional<QString> cached = co_await m_failover.loadCachedInitialDomain();
      if (!alive.alive()) co_return;
      if (cached && !cached->isEmpty()) {
        m_baseUrl = QStringLiteral("https://") + *cached;
        m_log.info(QStringLiteral("Seeded base URL from cache: %1").arg(m_baseUrl));
      }
    } catch (const std::exception& e) {
      if (!alive.alive()) co_return;
      m_log.warning(QStringLiteral("Base-URL cache seed failed (using default): %1").arg(QString::fromUtf8(e.what())));
    }
    rebuildClient();
    m_initialized = true;
    m_log.info(QStringLiteral("REST API client ready with default domain: %1").arg(m_baseUrl));
    connect(&m_failover, &ApiDomainFailover::reinitializeRequested, this, [this] { onReinitializeRequested(); });
    connect(&m_failover, &ApiDomainFailover::workingDomainFound, this, [this](const QString&) {
      const QString url = m_failover.currentBaseUrl();
      if (url == m_baseUrl) return;
      m_baseUrl = url;
      m_log.info(QStringLiteral("Base URL updated: %1").arg(url));
      rebuildClient();
    });
    completion->complete();
    runFailoverAndRelease();
  } catch (const std::exception& e) {
    m_log.error(QStringLiteral("Failed to initialize REST API client: %1").arg(QString::fromUtf8(e.what())));
    m_baseUrl = m_defaultOrigin;
    rebuildClient();
    m_initialized = true;
    openGate();
    completion->complete();
    m_log.warning(QStringLiteral("REST API client running on the default domain"));
  }
  if (m_initCompletion == completion) m_initCompletion.reset();
}

QCoro::Task<void> RestApiClient::onReinitializeRequested() {
  const Lifetime::Watch alive = m_lifetime.watch();
  try {
    co_await m_failover.initialize();
  } catch (const std::exception& e) {
    if (!alive.alive()) co_return;
    m_log.warning(QStringLiteral("Failover re-init failed: %1").arg(QString::fromUtf8(e.what())));
    co_return;
  }
  if (!alive.alive()) co_return;
  const QString url = m_failover.currentBaseUrl();
  if (url == m_baseUrl) co_return;
  m_baseUrl = url;
  m_log.info(QStringLiteral("Base URL updated after re-init: %1").arg(url));
  rebuildClient();
}

QCoro::Task<void> RestApiClient::runFailoverAndRelease() {
  m_gateTimer = m_clock.createTimer();
  m_gateTimer->setSingleShot(true);
  connect(m_gateTimer.get(), &ClockTimer::timeout, this, [this] {
    if (m_gateOpen) return;
    m_log.warning(QStringLiteral("Failover timeout (4s) — releasing API gate with current domain: %1").arg(m_baseUrl));
    openGate();
  });
  m_gateTimer->start(std::chrono::seconds(4));
  const Lifetime::Watch alive = m_lifetime.watch();
  try {
    co_await m_failover.initialize();
    if (!alive.alive()) co_return;
    const QString url = m_failover.currentBaseUrl();
    if (url != m_baseUrl) {
      m_baseUrl = url;
      m_log.info(QStringLiteral("Failover found better domain: %1 (region: %2)").arg(url, m_failover.regionName()));
      rebuildClient();
    } else {
      m_log.info(QStringLiteral("Failover confirmed current domain is optimal: %1").arg(url));
    }
    m_failover.startBackgroundHealthCheck();
  } catch (const std::exception& e) {
    if (!alive.alive()) co_return;
    m_log.warning(QStringLiteral("Failover initialization failed: %1 (using default domain)").arg(QString::fromUtf8(e.what())));
  }
  if (!m_gateOpen) {
    openGate();
    m_log.info(QStringLiteral("API gate released — using domain: %1").arg(m_baseUrl));
  }
}

void RestApiClient::openGate() {
  m_gateOpen = true;
  if (m_gateTimer) m_gateTimer->stop();
  if (m_gateCompletion) m_gateCompletion->complete();
}

QCoro::Task<void> RestApiClient::ensureInitialized() {
  if (m_gateOpen) co_return;
  const Lifetime::Watch alive = m_lifetime.watch();
  if (auto running = m_initCompletion; running && !running->isDone()) co_await running->wait();
  endIfClientGone(alive);
  if (auto gate = m_gateCompletion; !m_gateOpen && gate) co_await gate->wait();
}

void RestApiClient::rebuildClient() {
  const QString domain = m_failover.currentDomain();
  const bool pinned = m_failover.isUsingIpFallback(domain);
  m_log.info(QStringLiteral("Building HTTP client for %1 (IP-pinned: %2)").arg(m_baseUrl, pinned ? "yes" : "no"));
  // Closing the old client cancels what it still has in flight; requests on it keep it
  // alive until they have seen their cancellation.
  if (m_http) m_http->close();
  m_http = std::make_shared<HttpClient>(m_timeouts, m_clock);
  m_http->setSpkiPins(m_spkiPins);
  if (pinned) {
    const QString address = m_failover.getResolvedHost(domain);
    m_log.info(QStringLiteral("IP-pinned dial: %1 → %2 (SNI preserved)").arg(domain, address));
    m_http->pinAddress(address);
  }
  m_log.debug(QStringLiteral("HTTP client base URL: %1/api/v1").arg(m_baseUrl));
}

QCoro::Task<std::optional<QString>> RestApiClient::currentAccessToken() {
  // The token store's memory holds the session whichever store keeps it ("Remember me" off
  // keeps it out of the keyring); the keyring serves before a token store is attached.
  std::optional<QString> token = cachedTokenGetter ? cachedTokenGetter() : std::nullopt;
  if (token && !token->isEmpty()) co_return token;
  co_return co_await m_secrets.read(SecretStore::kAuthTokenKey);
}

QCoro::Task<void> RestApiClient::addAuthorization(Request& request) {
  if (request.bearer) {
    request.headers.insert("Authorization", "Bearer " + request.bearer->toUtf8());
    co_return;
  }
  if (isPublicPath(request.path) || request.skipAuth) co_return;
  const Lifetime::Watch alive = m_lifetime.watch();
  const std::optional<QString> token = co_await currentAccessToken();
  endIfClientGone(alive);
  if (token && !token->isEmpty()) {
    request.headers.insert("Authorization", "Bearer " + token->toUtf8());
    m_log.debug(QStringLiteral("Token added for %1").arg(request.path));
  }
}

QCoro::Task<RestApiClient::Json> RestApiClient::send(Request request) {
  const Lifetime::Watch alive = m_lifetime.watch();
  co_await ensureInitialized();
  endIfClientGone(alive);
  if (!m_http) rebuildClient();
  co_await addAuthorization(request);
  endIfClientGone(alive);
  Outcome outcome = co_await perform(request);
  endIfClientGone(alive);
  if (!outcome.ok) {
    outcome = co_await handleError(request, std::move(outcome));
    endIfClientGone(alive);
  }
  if (!outcome.ok) throwMapped(outcome.failure);
  m_failover.markDomainAsWorking(m_failover.currentDomain());
  if (outcome.body.trimmed().isEmpty()) co_return Json();
  co_return Json::parse(outcome.body.begin(), outcome.body.end());
}

QCoro::Task<RestApiClient::Outcome> RestApiClient::perform(const Request& request) {
  QUrl url(m_baseUrl + QStringLiteral("/api/v1") + request.path);
  if (!request.query.isEmpty()) url.setQuery(request.query);
  QNetworkRequest req(url);
  m_log.debug(QStringLiteral("%1 %2").arg(QString::fromLatin1(request.method), url.toString()));
  req.setRawHeader("Content-Type", "application/json");
  req.setRawHeader("Accept", "application/json");
  req.setRawHeader("User-Agent", "BrelmVPN-Mobile-App");
  for (auto it = request.headers.constBegin(); it != request.headers.constEnd(); ++it) {
    req.setRawHeader(it.key(), it.value());
  }
  QByteArray payload;
  if (!request.body.is_null()) payload = QByteArray::fromStdString(request.body.dump());

  const std::shared_ptr<HttpClient> client = m_http;
  const HttpClient::Result result = co_await client->send(std::move(req), request.method, std::move(payload));

  Outcome outcome;
  outcome.status = result.status;
  outcome.body = result.body;
  if (result.answered() && result.status >= 200 && result.status < 400) {
    outcome.ok = true;
    co_return outcome;
  }
  HttpFailure& f = outcome.failure;
  f.status = result.answered() ? result.status : 0;
  f.body = result.body;
  f.retryAfterHeader = result.header("Retry-After");
  f.message = result.pinRejected ? QStringLiteral("The server's key matches none of the pins") : result.errorString;
  f.kind = HttpFailure::kindOf(result);
  co_return outcome;
}

QCoro::Task<bool> RestApiClient::attemptTokenRefresh() {
  if (!m_refreshCallback) {
    m_log.warning(QStringLiteral("No token refresh callback set"));
    co_return false;
  }
  const Lifetime::Watch alive = m_lifetime.watch();
  // A copy: a coroutine lambda's captures must outlive its run, which may outlive the client.
  const std::function<QCoro::Task<bool>()> refresh = m_refreshCallback;
  try {
    const bool ok = co_await refresh();
    endIfClientGone(alive);
    if (!ok) m_log.error(QStringLiteral("Token refresh failed"));
    co_return ok;
  } catch (const std::exception& e) {
    endIfClientGone(alive);
    m_log.error(QStringLiteral("Token refresh error: %1").arg(QString::fromUtf8(e.what())));
    co_return false;
  }
}

QCoro::Task<void> RestApiClient::handleSessionExpired() {
  if (!m_sessionExpiredCallback) co_return;
  m_log.warning(QStringLiteral("Session expired"));
  const std::function<QCoro::Task<void>()> expire = m_sessionExpiredCallback;
  co_await expire();
}

QCoro::Task<RestApiClient::Outcome> RestApiClient::handleError(Request& request, Outcome first) {
  HttpFailure& failure = first.failure;
  if (failure.status == 401 && !request.path.contains(QLatin1String("/auth/")) && !request.isRetry && !request.bearer) {
    m_log.warning(QStringLiteral("401 on %1 — attempting token refresh").arg(request.path));
    const Lifetime::Watch alive = m_lifetime.watch();
    const bool refreshed = co_await attemptTokenRefresh();
    endIfClientGone(alive);
    if (refreshed) {
      const std::optional<QString> token = co_await currentAccessToken();
      endIfClientGone(alive);
      request.headers.insert("Authorization", "Bearer " + token.value_or(QString()).toUtf8());
      request.isRetry = true;
      Outcome retry = co_await perform(request);
      endIfClientGone(alive);
      if (retry.ok) co_return retry;
      m_log.error(QStringLiteral("Retry after refresh failed: %1").arg(retry.failure.kindName()));
      if (retry.failure.status == 401) {
        handleSessionExpired();
        co_return first;
      }
      m_log.warning(QStringLiteral("Retry failed with status %1 — NOT triggering session expired").arg(retry.failure.status));
      co_return retry;
    }
    if (isRefreshServerFailure && isRefreshServerFailure()) {
      // The backend answered but could not refresh (a 500, say): a server fault, not the network.
      m_log.warning(QStringLiteral("Token refresh failed on the server; keeping the session"));
      Outcome serverFault;
      serverFault.failure.kind = Kind::badResponse;
      serverFault.failure.status = 500;
      serverFault.failure.body = QByteArrayLiteral(R"({"detail": "Token refresh failed on the server"})");
      serverFault.failure.message = QStringLiteral("Token refresh failed on the server");
      co_return serverFault;
    }
    if (!isAuthRejected || !isAuthRejected()) {
      m_log.warning(QStringLiteral("Token refresh failed for network reasons; keeping the session"));
      Outcome unreachable;
      unreachable.failure.kind = Kind::connectionError;
      unreachable.failure.message = QStringLiteral("Network unreachable during token refresh");
      co_return unreachable;
    }
    m_log.warning(QStringLiteral("Refresh token rejected; ending the session"));
    handleSessionExpired();
    co_return first;
  }
  if (failure.status == 429) {
    m_log.warning(QStringLiteral("Rate limited on %1").arg(request.path));
    // Retry-After is taken only as whole seconds.
    bool whole = false;
    const int seconds = QString::fromLatin1(failure.retryAfterHeader).trimmed().toInt(&whole);
    failure.cause = RateLimitException(QStringLiteral("Too many requests. Please wait."),
                                       whole && seconds >= 0 ? std::optional<int>(seconds) : std::nullopt);
    co_return first;
  }
  if (isTransportFailure(failure)) {
    m_log.warning(QStringLiteral("Transport failure on %1 (%2) — restarting failover").arg(request.path, failure.kindName()));
    m_failover.triggerReinitialize();
  }
  co_return first;
}

void RestApiClient::throwMapped(const HttpFailure& failure) {
  m_log.error(QStringLiteral("API Error: %1 - %2").arg(failure.kindName(), failure.message));
  m_log.error(QStringLiteral("Response: %1").arg(loggableBody(failure.body)));
  switch (failure.kind) {
    case Kind::connectionTimeout:
    case Kind::sendTimeout:
    case Kind::receiveTimeout:
      throw NetworkException(QStringLiteral("Connection timeout. Please check your network."));
    case Kind::connectionError:
      throw NetworkException(QStringLiteral("Connection error. Please check your network."));
    case Kind::cancelled:
      throw ApiException(kCancelledText);
    case Kind::badCertificate:
    case Kind::unknown:
      throw ApiException(QStringLiteral("An unexpected error occurred"));
    case Kind::badResponse:
      break;
  }
  QString message = QStringLiteral("Request failed");
  const Json body = Json::parse(failure.body.begin(), failure.body.end(), nullptr, false);
  if (!body.is_discarded() && body.is_object()) {
    // Only a text is shown; a field holding something else falls through to the next key.
    for (const char* key : {"detail", "message", "title", "error"}) {
      const auto it = body.find(key);
      if (it != body.end() && it->is_string()) {
        message = QString::fromStdString(it->get<std::string>());
        break;
      }
    }
    const auto code = body.find("code");
    const QString codeText =
        code != body.end() && code->is_string() ? QString::fromStdString(code->get<std::string>()) : QString();
    m_log.debug(QStringLiteral("API Error Response - code: %1, message: %2").arg(codeText, message));
  }
  switch (failure.status) {
    case 401:
      throw AuthenticationException(message);
    case 403:
      throw AuthorizationException(message);
    case 404:
      throw NotFoundException(message);
    case 422:
      throw ValidationException(message);
    default:
      break;
  }
  if (failure.status >= 500) throw ServerException(message, failure.status);
  throw ApiException(message);
}

}  // namespace brelmx
