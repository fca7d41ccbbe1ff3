/*
 * Builds the chat links from backend-supplied handles and numbers, and decides which documentation
 * pages may be opened.
 */
#include "features/support/screens/support_links.h"

#include <QRegularExpression>
#include <QUrlQuery>

#include "data/api/rest/path_segment.h"
#include "features/support/support_settings.h"

namespace brelmx {

QString SupportLinks::telegramHandle(const std::optional<QString>& handle) {
  // The whole text must match: 5 to 32 ASCII letters, digits or underscores. "abc" is too short
  // and "@support_team" has a foreign character, so both give the default, as does a missing
  // handle.
  static const QRegularExpression kHandle(QStringLiteral("^[A-Za-z0-9_]{5,32}$"));
  return handle && kHandle.match(*handle).hasMatch() ? *handle : SupportSettings::defaultTelegramHandle();
}

QUrl SupportLinks::telegram(const std::optional<QString>& handle) {
  QUrl url;
  url.setScheme(QStringLiteral("https"));
  url.setHost(SupportSettings::telegramLinkHost());
  url.setPath(QLatin1Char('/') + telegramHandle(handle));
  return url;
}

QUrl SupportLinks::whatsApp(const QString& number, const QString& message) {
  QString digits;
  for (const QChar c : number) {
    // "+00 (12) 34-5" becomes "+0012345". The explicit range also drops digits of other scripts,
    // which QChar::isDigit() would accept.
    if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+')) digits += c;
  }
  QUrl url;
  url.setScheme(QStringLiteral("https"));
  url.setHost(SupportSettings::whatsAppLinkHost());
  url.setPath(QLatin1Char('/') + digits);
  QUrlQuery query;
  // addQueryItem() expects percent-encoded input, hence the encoding first.
  query.addQueryItem(QStringLiteral("text"), encodedQueryValue(message));
  url.setQuery(query);
  return url;
}

bool SupportLinks::isOpenableDocsPage(const QUrl& page, const QString& docsOrigin) {
  const QUrl origin(docsOrigin);
  // The empty-host test matters when docsOrigin has no host: two empty hosts would compare equal.
  return page.isValid() && page.scheme() == QLatin1String("https") && !page.host().isEmpty() &&
         page.host() == origin.host() && page.userInfo().isEmpty();
}

}  // namespace brelmx
