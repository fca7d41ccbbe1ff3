/*
 * Turns a question filter into ordered key and value pairs, left unescaped here. The sort is
 * always present, so the default filter gives the single pair sort=recent.
 */
#include "features/community/records/post_filter.h"

namespace brelmx::community {

std::vector<std::pair<QString, QString>> PostFilter::toQueryParams() const {
  std::vector<std::pair<QString, QString>> params;
  if (category) params.emplace_back(QStringLiteral("category"), wireName(*category));
  if (status) params.emplace_back(QStringLiteral("status"), wireName(*status));
  // An empty search text counts as no search and sends no q.
  if (searchQuery && !searchQuery->isEmpty()) params.emplace_back(QStringLiteral("q"), *searchQuery);
  params.emplace_back(QStringLiteral("sort"), wireName(sortBy));
  if (myPosts) params.emplace_back(QStringLiteral("my_posts"), QStringLiteral("true"));
  if (bookmarked) params.emplace_back(QStringLiteral("bookmarked"), QStringLiteral("true"));
  return params;
}

}  // namespace brelmx::community
