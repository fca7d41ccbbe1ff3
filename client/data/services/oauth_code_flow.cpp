#include "data/services/oauth_code_flow.h"

#include <QDesktopServices>
#include <QHostAddress>
#include <QUrlQuery>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "data/services/loopback_redirect_receiver.h"
#include "data/services/pkce_pair.h"

namespace brelmx {

namespace {

using PlainJson = nlohmann::json;

[[noreturn]] void failOAuth(const QString& text) { throw std::runtime_error(text.toStdString()); }

PlainJson parseObject(const HttpClient::Result& result, const char* what) {
  PlainJson body = PlainJson::parse(result.body.toStdString(), nullptr, false);
  if (!result.answered()) failOAuth(QStringLiteral("%1 unreachable: %2").arg(QLatin1String(what), result.errorString));
  if (result.status / 100 != 2) {
    QString reason = QString::number(result.status);
    if (body.is_object() && body.contains("error") && body["error"].is_string()) {
      reason += QStringLiteral(" ") + QString::fromStdString(body["error"].get<std::string>());
    }
    failOAuth(QStringLiteral("%1 refused: HTTP %2").arg(QLatin1String(what), reason));
  }
  if (!body.is_object()) failOAuth(QStringLiteral("%1 answered no JSON object").arg(QLatin1String(what)));
  return body;
}

QUrl endpointOf(const PlainJson& discovery, const char* key) {
  const auto found = discovery.find(key);
  if (found == discovery.end() || !found->is_string())
    failOAuth(QStringLiteral("discovery document lacks %1").arg(QLatin1String(key)));
  return QUrl(QString::fromStdString(found->get<std::string>()));
}

QByteArray formEncode(const QList<QPair<QString, QString>>& fields) {
  QByteArray out;
  for (const auto& [name, value] : fields) {
    if (!out.isEmpty()) out += '&';
    out += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
  }
  return out;
}

}  // namespace

OAuthCodeFlow::OAuthCodeFlow(Clock& clock)
    : m_clock(clock), m_openBrowser([](const QUrl& url) { return QDesktopServices::openUrl(url); }), m_http({}, clock) {}

void OAuthCodeFlow::requireSecure(const QUrl& url, const char* what) {
  if (url.scheme() == QLatin1String("https")) return;
  if (url.scheme() == QLatin1String("http") && QHostAddress(url.host()).isLoopback()) return;
  failOAuth(QStringLiteral("%1 is not an HTTPS address").arg(QLatin1String(what)));
}

QCoro::Task<OAuthTokenAnswer> OAuthCodeFlow::authorizeAndExchangeCode(OAuthRequest request) {
  requireSecure(request.issuer, "the issuer");
  QUrl discoveryUrl = request.issuer;
  discoveryUrl.setPath(discoveryUrl.path() + QStringLiteral("/.well-known/openid-configuration"));
  const HttpClient::Result discovered = co_await m_http.get(discoveryUrl);
  const PlainJson discovery = parseObject(discovered, "the discovery document");
  const QUrl authorizationEndpoint = endpointOf(discovery, "authorization_endpoint");
  const QUrl tokenEndpoint = endpointOf(discovery, "token_endpoint");
  requireSecure(authorizationEndpoint, "the authorization endpoint");
  requireSecure(tokenEndpoint, "the token endpoint");

  const PkcePair pkce = PkcePair::generate();
  LoopbackRedirectReceiver receiver(request.redirectPath, pkce.state);
  const QString redirectUri = receiver.redirectUri().toString();
  QUrl authorize = authorizationEndpoint;
  QUrlQuery query(authorize);
  query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
  query.addQueryItem(QStringLiteral("client_id"), request.clientId);
  query.addQueryItem(QStringLiteral("redirect_uri"), redirectUri);
  query.addQueryItem(QStringLiteral("scope"), request.scopes.join(QLatin1Char(' ')));
  query.addQueryItem(QStringLiteral("state"), pkce.state);
  query.addQueryItem(QStringLiteral("code_challenge"), pkce.challenge);
  query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
  authorize.setQuery(query);
  if (!m_openBrowser(authorize)) failOAuth(QStringLiteral("could not open the browser for the sign-in"));

  const std::optional<QUrlQuery> redirect = co_await receiver.wait(m_clock, kBrowserWindow);
  if (!redirect) failOAuth(QStringLiteral("the browser sign-in timed out"));
  if (const QString error = redirect->queryItemValue(QStringLiteral("error")); !error.isEmpty()) {
    if (error == QLatin1String("access_denied"))
      failOAuth(QStringLiteral("user_cancelled: the sign-in was cancelled in the browser"));
    failOAuth(QStringLiteral("the provider refused the sign-in: %1").arg(error));
  }
  const QString code = redirect->queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
  if (code.isEmpty()) failOAuth(QStringLiteral("the redirect carried no authorization code"));

  QNetworkRequest exchange(tokenEndpoint);
  exchange.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
  exchange.setRawHeader("Accept", "application/json");
  // Built before the wait: GCC 12 cannot keep a braced list alive across a co_await.
  const QByteArray form = formEncode({{QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                                      {QStringLiteral("code"), code},
                                      {QStringLiteral("redirect_uri"), redirectUri},
                                      {QStringLiteral("client_id"), request.clientId},
                                      {QStringLiteral("code_verifier"), pkce.verifier}});
  const HttpClient::Result exchanged = co_await m_http.send(exchange, QByteArrayLiteral("POST"), form);
  const PlainJson tokens = parseObject(exchanged, "the token exchange");
  OAuthTokenAnswer answer;
  if (auto id = tokens.find("id_token"); id != tokens.end() && id->is_string() && !id->get<std::string>().empty()) {
    answer.idToken = QString::fromStdString(id->get<std::string>());
  }
  co_return answer;
}

}  // namespace brelmx
