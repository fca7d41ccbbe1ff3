/*
 * Sends JSON requests to the service and turns each failure into a BrelmGuard exception. get(),
 * post() and put() all go through send(), which builds the HTTP client on first use, checks the
 * origin, adds the stored token and awaits the answer. A 2xx answer is parsed and returned; others
 * are packed into an HttpFailure for throwMapped(). The installed instance is a plain global
 * pointer that this code does not own.
 */
#include "features/security/brelmguard_client.h"

#include <QNetworkRequest>
#include <QUrl>

#include "core/config/environment_config.h"
#include "core/security/secret_store.h"
#include "features/security/brelmguard_exception.h"

namespace brelmx {

namespace {

BrelmGuardClient* g_instance = nullptr;

const QString kRequestFailed = QStringLiteral("BrelmGuard request failed");

// The service's own text of a failed answer: "error", else "message", when it is a text.
QString bodyMessage(const QByteArray& body) {
  // Parsing is set not to throw, so a body that is not JSON ends in the general text below.
  const auto json = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
  if (!json.is_object()) return kRequestFailed;
  for (const char* key : {"error", "message"}) {
    const auto found = json.find(key);
    // An absent or null "error" lets "message" have its turn, but the first key with a value
    // decides. {"error": null, "message": "Busy"} gives "Busy", while {"error": 5, "message":
    // "Busy"} gives the general text.
    if (found == json.end() || found->is_null()) continue;
    return found->is_string() ? QString::fromStdString(found->get<std::string>()) : kRequestFailed;
  }
  return kRequestFailed;
}

}  // namespace

BrelmGuardClient::BrelmGuardClient(SecretStore& secrets, QString origin, Clock& clock)
    : m_secrets(secrets), m_origin(std::move(origin)), m_clock(clock) {}

BrelmGuardClient::~BrelmGuardClient() {
  m_lifetime.end();
  // Clears the global pointer if it names this client, so instance() throws instead of returning a
  // destroyed object; another installed client stays.
  if (g_instance == this) g_instance = nullptr;
}

BrelmGuardClient& BrelmGuardClient::instance() {
  if (!g_instance) throw std::logic_error("no BrelmGuard client installed");
  return *g_instance;
}

void BrelmGuardClient::setInstance(BrelmGuardClient* client) { g_instance = client; }

// A valid URL with a host is required first. After that https passes everywhere, http passes in
// development, and other schemes are refused.
bool BrelmGuardClient::acceptsOrigin(const QString& origin, bool development) {
  const QUrl url(origin);
  if (!url.isValid() || url.host().isEmpty()) return false;
  if (url.scheme() == QLatin1String("https")) return true;
  return development && url.scheme() == QLatin1String("http");
}

QCoro::Task<void> BrelmGuardClient::initialize() {
  // Nothing here waits, so two first requests cannot build two clients.
  if (m_http) co_return;
  m_log.info(QStringLiteral("Initializing BrelmGuard client at %1").arg(baseUrl()));
  m_http = std::make_shared<HttpClient>(m_timeouts, m_clock);
  m_log.info(QStringLiteral("BrelmGuard client initialized"));
}

QCoro::Task<BrelmGuardClient::Json> BrelmGuardClient::get(QString path, QUrlQuery query) {
  // The nullptr becomes a null Json, which send() sends as an empty payload.
  return send("GET", std::move(path), std::move(query), nullptr);
}

QCoro::Task<BrelmGuardClient::Json> BrelmGuardClient::post(QString path, Json data) {
  return send("POST", std::move(path), {}, std::move(data));
}

QCoro::Task<BrelmGuardClient::Json> BrelmGuardClient::put(QString path, Json data) {
  return send("PUT", std::move(path), {}, std::move(data));
}

QCoro::Task<BrelmGuardClient::Json> BrelmGuardClient::send(QByteArray method, QString path, QUrlQuery query,
                                                          Json body) {
  const Lifetime::Watch alive = m_lifetime.watch();
  co_await initialize();
  QUrl url(baseUrl() + path);
  if (!query.isEmpty()) url.setQuery(query);
  QNetworkRequest request(url);
  request.setRawHeader("Content-Type", "application/json");
  request.setRawHeader("Accept", "application/json");
  request.setRawHeader("User-Agent", "BrelmVPN-Mobile-App/BrelmGuard");

  // This stands before the token is read, so a refused origin ends the call with neither the token
  // fetched nor a request sent.
  if (!acceptsOrigin(m_origin, EnvironmentConfig::isDevelopment())) {
    m_log.error(QStringLiteral("BrelmGuard API Error: refused origin %1").arg(m_origin));
    throw BrelmGuardException(QStringLiteral("BrelmGuard service address must use HTTPS"));
  }
  // Read for each request, so a changed token applies from the next call. With an absent or empty
  // one the request goes out without an Authorization header.
  const std::optional<QString> token = co_await m_secrets.read(QStringLiteral("auth_token"));
  alive.ensureAlive();
  if (token && !token->isEmpty()) request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
  // The path only: the query may carry what the user looked up, the header the token.
  m_log.debug(QStringLiteral("BrelmGuard API: %1 %2").arg(QString::fromLatin1(method), path));

  QByteArray payload;
  if (!body.is_null()) payload = QByteArray::fromStdString(body.dump());
  // A local share keeps the HTTP client alive through the wait, even if this object is destroyed
  // meanwhile.
  const std::shared_ptr<HttpClient> http = m_http;
  const HttpClient::Result result = co_await http->send(std::move(request), method, std::move(payload));
  alive.ensureAlive();

  if (result.answered() && result.status >= 200 && result.status < 300) {
    m_log.debug(QStringLiteral("BrelmGuard API Response: %1").arg(result.status));
    // A success with a blank body, such as a 204, yields a null Json, because parsing empty text
    // would throw.
    if (result.body.trimmed().isEmpty()) co_return Json();
    co_return Json::parse(result.body.begin(), result.body.end());
  }
  HttpFailure failure;
  // Status 0 marks a request that got no answer.
  failure.status = result.answered() ? result.status : 0;
  failure.body = result.body;
  failure.message = result.errorString;
  failure.kind = HttpFailure::kindOf(result);
  m_log.error(QStringLiteral("BrelmGuard API Error: %1 - %2").arg(failure.kindName(), failure.message));
  throwMapped(failure);
}

// Ends in a throw on every path, which is why send() needs no return after it. For an answered
// failure the status picks the type: 401, 404, and 500 and above have their own, while 403 or 429
// give the general exception. The service's own text is used for these alone; the other kinds
// carry fixed texts.
void BrelmGuardClient::throwMapped(const HttpFailure& failure) const {
  using Kind = HttpFailure::Kind;
  switch (failure.kind) {
    case Kind::connectionTimeout:
    case Kind::sendTimeout:
    case Kind::receiveTimeout:
      throw BrelmGuardException(QStringLiteral("Connection timeout. BrelmGuard service may be unavailable."));
    case Kind::badResponse: {
      const QString message = bodyMessage(failure.body);
      if (failure.status == 401) throw BrelmGuardAuthException(message);
      if (failure.status == 404) throw BrelmGuardNotFoundException(message);
      if (failure.status >= 500) throw BrelmGuardServerException(message);
      throw BrelmGuardException(message);
    }
    case Kind::connectionError:
      throw BrelmGuardException(QStringLiteral("Cannot connect to BrelmGuard services."));
    case Kind::badCertificate:
    case Kind::cancelled:
    case Kind::unknown:
      break;
  }
  throw BrelmGuardException(QStringLiteral("An unexpected error occurred"));
}

}  // namespace brelmx
