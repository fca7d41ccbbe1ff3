#include "core/services/deep_link.h"

#include <QRegularExpression>

#include <QUrlQuery>

namespace brelmx {

namespace {

const QString kScheme = QStringLiteral("brelmvpn");

std::optional<QString> queryValue(const QUrlQuery& query, const QString& name) {
  if (!query.hasQueryItem(name)) return std::nullopt;
  return query.queryItemValue(name, QUrl::FullyDecoded);
}

QString nonEmptyQueryValue(const QUrlQuery& query, const QString& name) {
  return queryValue(query, name).value_or(QString());
}

DeepLink signInError(QString text, bool fromLogin = false) {
  return DeepLink{DeepLink::Kind::signInError, std::move(text), std::nullopt, fromLogin};
}

DeepLink loginLink(const QUrlQuery& query) {
  if (const QString error = nonEmptyQueryValue(query, QStringLiteral("error")); !error.isEmpty())
    return signInError(error, true);
  if (const QString code = nonEmptyQueryValue(query, QStringLiteral("code")); !code.isEmpty()) {
    return DeepLink{DeepLink::Kind::verifyCode, code, std::nullopt, true};
  }
  if (const QString token = nonEmptyQueryValue(query, QStringLiteral("token")); !token.isEmpty()) {
    return DeepLink{DeepLink::Kind::tokenSignIn, token, queryValue(query, QStringLiteral("refreshToken")), true};
  }
  return signInError(QStringLiteral("Invalid magic link - no token found"), true);
}

// "/ref/<code>" or "/<two letters>/ref/<code>"; the code is the segment after the first "ref".
std::optional<DeepLink> referralLink(const QUrl& link, const QSet<QString>& hosts) {
  if (link.scheme() != QLatin1String("https") && link.scheme() != QLatin1String("http")) return std::nullopt;
  if (!hosts.contains(link.host())) return std::nullopt;
  QStringList segments = link.path().split(QLatin1Char('/'));
  if (!segments.isEmpty() && segments.front().isEmpty()) segments.removeFirst();
  const QString ref = QStringLiteral("ref");
  const bool direct = segments.size() >= 2 && segments.at(0) == ref;
  const bool localised = segments.size() >= 3 && segments.at(0).size() == 2 && segments.at(1) == ref;
  if (!direct && !localised) return std::nullopt;
  const QString code = segments.at(segments.indexOf(ref) + 1);
  if (code.isEmpty()) return DeepLink{DeepLink::Kind::invalidReferral, {}, std::nullopt, false};
  return DeepLink{DeepLink::Kind::referral, code, std::nullopt, false};
}

}  // namespace

DeepLink DeepLink::parse(const QUrl& link, const QSet<QString>& referralHosts) {
  const QUrlQuery query(link);
  if (link.scheme() == kScheme) {
    const QString host = link.host();
    if (host == QLatin1String("magic-verify")) {
      const QString code = nonEmptyQueryValue(query, QStringLiteral("code"));
      if (code.isEmpty()) return signInError(QStringLiteral("Invalid magic link - no code found"));
      return DeepLink{Kind::verifyCode, code, std::nullopt, false};
    }
    if (host == QLatin1String("login")) return loginLink(query);
    if (host == QLatin1String("reset-password")) {
      const QString token = nonEmptyQueryValue(query, QStringLiteral("token"));
      return DeepLink{token.isEmpty() ? Kind::invalidPasswordReset : Kind::passwordReset, token, std::nullopt, false};
    }
    if (const auto error = queryValue(query, QStringLiteral("error"))) return signInError(*error);
    // "brelmvpn://support/tutorials" names the route "/support/tutorials"; whether the route
    // table has it is the opener's to say. A query is no argument of any route.
    static const QRegularExpression routeShape(QStringLiteral("^[a-z][a-z0-9-]*(/[a-z0-9-]+)*/?$"));
    const QString route = host + link.path();
    if (routeShape.match(route).hasMatch()) {
      QString name = QLatin1Char('/') + route;
      if (name.size() > 1 && name.endsWith(QLatin1Char('/'))) name.chop(1);
      return DeepLink{Kind::route, name, std::nullopt, false};
    }
  }
  if (auto referral = referralLink(link, referralHosts)) return *referral;
  return DeepLink{};
}

QString DeepLink::logForm(const QUrl& link) {
  return link.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
}

}  // namespace brelmx
