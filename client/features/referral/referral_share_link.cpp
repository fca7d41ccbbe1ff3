#include "features/referral/referral_share_link.h"

#include <QUrlQuery>

#include "data/api/rest/path_segment.h"

namespace brelmx {

QUrl referralShareLink(const QString& text, const QString& subject) {
  QUrl url(QStringLiteral("mailto:"));
  QUrlQuery query;
  // Encoded by us: "&", "+" and "#" in the message stay its own text.
  query.addQueryItem(QStringLiteral("subject"), encodedQueryValue(subject));
  query.addQueryItem(QStringLiteral("body"), encodedQueryValue(text));
  url.setQuery(query);
  return url;
}

}  // namespace brelmx
