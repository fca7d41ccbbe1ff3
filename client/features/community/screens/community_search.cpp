/*
 * Turns the last submitted text and the provider's current state into a view name and a list of
 * cards. A submit stores the text and hands the provider a fresh filter; the provider's changed
 * signal is passed on as this object's own, so bound QML properties are read again. m_submitted
 * separates typing from a sent search: queryEdited drops it, clearQuery leaves it as it is.
 */
#include "features/community/screens/community_search.h"

#include "app_localizations.h"
#include "features/community/community_provider.h"
#include "features/community/screens/post_card.h"
#include "presentation/navigation/app_navigator.h"

namespace brelmx::community {

CommunitySearch::CommunitySearch(CommunityProvider& provider, AppNavigator& navigator, const QString& language,
                                 QObject* parent)
    : QObject(parent), m_provider(provider), m_navigator(navigator) {
  m_language.set(language);
  connect(&m_provider, &CommunityProvider::changed, this, &CommunitySearch::changed);
}

QString CommunitySearch::view() const {
  if (!m_submitted) return QStringLiteral("suggestions");
  // Tested before the provider is asked, because an empty submit leaves the provider untouched and
  // it may still hold posts from an earlier filter.
  if (m_query.isEmpty()) return QStringLiteral("enterTerm");
  if (m_provider.isLoading()) return QStringLiteral("loading");
  return m_provider.posts().empty() ? QStringLiteral("noResults") : QStringLiteral("results");
}

QString CommunitySearch::noResultsText() const { return m_language.texts().noResultsFor(m_query); }

QVariantList CommunitySearch::results() const {
  QVariantList list;
  for (const CommunityPost& post : m_provider.posts()) list.append(QVariant::fromValue(postCard(post, m_language.texts())));
  return list;
}

void CommunitySearch::queryEdited() {
  if (!m_submitted) return;
  m_submitted = false;
  emit changed();
}

void CommunitySearch::clearQuery() {
  m_query.clear();
  emit changed();
}

void CommunitySearch::submit(const QString& query) {
  m_submitted = true;
  m_query = query;
  emit changed();
  if (query.isEmpty()) return;
  // Only the text as typed, newest first: an earlier category or status is dropped.
  PostFilter filter;
  filter.searchQuery = query;
  m_provider.setFilter(filter);
}

void CommunitySearch::openPost(const QString& id) {
  if (!id.isEmpty()) m_navigator.pushNamed(QStringLiteral("/support/community/post"), id);
}

}  // namespace brelmx::community
