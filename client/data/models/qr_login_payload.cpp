#include "data/models/qr_login_payload.h"

#include <QUrl>
#include <QUrlQuery>
#include <nlohmann/json.hpp>

namespace brelmx {

namespace {

using PlainJson = nlohmann::json;

// The decoded object, or nothing for a text that is not one.
std::optional<PlainJson> jsonObject(const QString& text) {
  PlainJson value = PlainJson::parse(text.toStdString(), nullptr, false);
  if (value.is_discarded() || !value.is_object()) return std::nullopt;
  return value;
}

std::optional<QString> textMember(const PlainJson& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return QString::fromStdString(it->get<std::string>());
}

std::optional<QUrl> parsedUri(const QString& text) {
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid()) return std::nullopt;
  return url;
}

std::optional<QString> payloadQueryValue(const QUrlQuery& query, const char* key) {
  const QString name = QString::fromLatin1(key);
  if (!query.hasQueryItem(name)) return std::nullopt;
  return query.queryItemValue(name, QUrl::FullyDecoded);
}

// The token and refresh token of a link's query; both empty when it does not parse.
void takeTokens(const QString& link, QrLoginPayload::SignIn& found) {
  const std::optional<QUrl> url = parsedUri(link);
  if (!url) return;
  const QUrlQuery query(*url);
  found.token = payloadQueryValue(query, "token").value_or(QString());
  found.refreshToken = payloadQueryValue(query, "refreshToken");
}

}  // namespace

bool QrLoginPayload::looksLikeJsonObject(const QString& text) {
  return text.startsWith(QLatin1Char('{')) && text.endsWith(QLatin1Char('}'));
}

QString QrLoginPayload::confirmValue(const QString& text) {
  if (looksLikeJsonObject(text)) {
    const std::optional<PlainJson> object = jsonObject(text);
    if (!object) return text;
    if (auto url = textMember(*object, "url")) return *url;
    if (auto code = textMember(*object, "code")) return *code;
    return text;
  }
  if (!text.contains(QLatin1String("://"))) return text;
  const std::optional<QUrl> url = parsedUri(text);
  if (!url) return text;
  const QUrlQuery query(*url);
  // A code with its secret is confirmed whole: the backend checks both.
  if (query.hasQueryItem(QStringLiteral("id")) && query.hasQueryItem(QStringLiteral("secret"))) return text;
  for (const char* key : {"code", "sessionId", "id"}) {
    if (auto value = payloadQueryValue(query, key)) return *value;
  }
  QString path = url->path(QUrl::FullyDecoded);
  if (path.startsWith(QLatin1Char('/'))) path.remove(0, 1);
  return path;
}

QrLoginPayload::SignIn QrLoginPayload::signIn(const QString& text) {
  SignIn found;
  QString link;
  if (looksLikeJsonObject(text)) {
    if (const std::optional<PlainJson> object = jsonObject(text)) {
      link = textMember(*object, "url").value_or(QString());
      if (textMember(*object, "type") == QStringLiteral("direct_login") && !link.isEmpty()) takeTokens(link, found);
    }
  } else if (text.contains(QLatin1String("://"))) {
    if (const std::optional<QUrl> url = parsedUri(text)) {
      const QUrlQuery query(*url);
      const bool ours = url->scheme() == QLatin1String("brelmvpn");
      if (ours && url->host() == QLatin1String("login") && query.hasQueryItem(QStringLiteral("token"))) {
        link = text;
      } else if (ours && url->host() == QLatin1String("qr") && url->path() == QLatin1String("/direct") &&
                 query.hasQueryItem(QStringLiteral("id"))) {
        found.sessionId = payloadQueryValue(query, "id").value_or(QString());
      }
    }
  }
  if (!found.sessionId.isEmpty()) {
    found.kind = Kind::directSession;
    return found;
  }
  if (found.token.isEmpty() && link.contains(QLatin1String("token="))) takeTokens(link, found);
  found.kind = found.token.isEmpty() ? Kind::rejected : Kind::tokens;
  if (found.kind == Kind::rejected) found.refreshToken.reset();
  return found;
}

}  // namespace brelmx
