/*
 * Turns the support provider's categories and articles into the row lists and state words a QML
 * screen shows, and the screen's taps into provider loads and navigator routes. The provider holds
 * the data and the search text, so the getters compute their values on each read; only the
 * language and the refreshing flag are kept here. All properties share one changed signal, which
 * the provider's own signal also triggers, so whatever the provider announces makes QML read them
 * again.
 */
#include "features/support/screens/help_center/help_center_controller.h"

#include <array>
#include <utility>

#include "app_localizations.h"
#include "features/support/screens/support_screen_values.h"
#include "features/support/support_provider.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {

HelpCenterController::HelpCenterController(SupportProvider& provider, AppNavigator& navigator, QObject* parent)
    : QObject(parent), m_provider(provider), m_navigator(navigator) {
  // Signal to signal: the getters read the provider directly, so without this link QML would keep
  // showing old values after a load.
  connect(&m_provider, &SupportProvider::changed, this, &HelpCenterController::changed);
}

// Ends the lifetime before the members are destroyed, so a reload() still suspended on the
// provider sees it and returns without touching this object.
HelpCenterController::~HelpCenterController() { m_lifetime.end(); }

QString HelpCenterController::categoryIcon(const HelpCategory& category) {
  // The icon words' glyphs as this desktop's icon set draws them.
  static constexpr std::array<std::pair<const char*, const char*>, 9> kAssets{{
      {"cable", "cable"},
      {"payment_card", "card"},
      {"person", "user"},
      {"security_shield", "shield_check"},
      {"wrench", "wrench"},
      {"rocket", "rocket"},
      {"privacy_shield", "incognito"},
      {"star", "star"},
      {"help_outline", "question_circle"},
  }};
  const QString glyph = category.iconData();
  // Linear search by the backend's word: "payment_card" gives "assets/icons/card.svg". A word
  // missing from the table, or an empty one, falls through to the question mark icon.
  for (const auto& [name, asset] : kAssets) {
    if (glyph == QLatin1String(name)) return QStringLiteral("assets/icons/%1.svg").arg(QLatin1String(asset));
  }
  return QStringLiteral("assets/icons/question_circle.svg");
}

void HelpCenterController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

bool HelpCenterController::searchMode() const { return !m_provider.searchQuery().isEmpty(); }

QString HelpCenterController::searchText() const { return m_provider.searchQuery(); }

QString HelpCenterController::categoriesView() const {
  // Loading is tested first, so it wins even while the provider still holds categories from an
  // earlier load.
  if (m_provider.state() == SupportProvider::State::loading) return QStringLiteral("loading");
  return m_provider.categories().isEmpty() ? QStringLiteral("empty") : QStringLiteral("list");
}

QVariantList HelpCenterController::categories() const {
  QVariantList list;
  for (const HelpCategory& category : m_provider.categories()) {
    list.append(QVariant::fromValue(SupportCategoryCard{.slug = category.slug,
                                                        .name = category.name,
                                                        .description = category.description.value_or(QString()),
                                                        .icon = categoryIcon(category),
                                                        .count = m_language.texts().nArticles(category.articleCount),
                                                        .pink = false}));
  }
  return list;
}

QVariantList HelpCenterController::featured() const {
  QVariantList list;
  for (const HelpArticle& article : m_provider.featuredArticles()) {
    list.append(QVariant::fromValue(HelpArticleRow{.slug = article.slug,
                                                   .title = article.title,
                                                   .summary = article.summary.value_or(QString()),
                                                   .minutes = m_language.texts().nMinRead(article.readingTimeMinutes()),
                                                   .helpful = QString(),
                                                   .views = QString()}));
  }
  return list;
}

QVariantList HelpCenterController::results() const {
  QVariantList list;
  for (const HelpArticle& article : m_provider.searchResults()) {
    // Uses the same row type as featured(), but fills the view count, leaves the summary empty and
    // takes the short form of the reading time.
    list.append(QVariant::fromValue(
        HelpArticleRow{.slug = article.slug,
                       .title = article.title,
                       .summary = QString(),
                       .minutes = m_language.texts().nMinReadShort(article.readingTimeMinutes()),
                       .helpful = QString(),
                       .views = ui::RtlHelper::formatNumber(m_language.code(), article.viewCount)}));
  }
  return list;
}

bool HelpCenterController::noResults() const {
  // The query itself is not looked at, so this tells nothing about whether a search was made;
  // searchMode() answers that.
  return m_provider.searchResults().isEmpty() && !m_provider.isSearching();
}

void HelpCenterController::start() {
  // Only the categories are tested: when they are held, the featured articles are not requested
  // either. reload() has no such test.
  if (!m_provider.categories().isEmpty()) return;
  m_provider.loadCategories();
  m_provider.loadFeaturedArticles();
}

QCoro::Task<void> HelpCenterController::reload() {
  // Kept in the coroutine's own frame, so it can still be asked after the controller is gone. Each
  // co_await below needs its check before any member is used.
  const Lifetime::Watch alive = m_lifetime.watch();
  m_refreshing = true;
  emit changed();
  co_await m_provider.loadCategories();
  if (!alive.alive()) co_return;
  // Starts only after the categories are done, unlike in start(), so the refreshing flag covers
  // both loads and drops once.
  co_await m_provider.loadFeaturedArticles();
  if (!alive.alive()) co_return;
  m_refreshing = false;
  emit changed();
}

void HelpCenterController::search(const QString& text) { m_provider.searchArticles(text); }

void HelpCenterController::openCategory(const QString& slug) {
  if (!slug.isEmpty()) m_navigator.pushNamed(QStringLiteral("/support/category"), slug);
}

void HelpCenterController::openArticle(const QString& slug) {
  if (!slug.isEmpty()) m_navigator.pushNamed(QStringLiteral("/support/article"), slug);
}

void HelpCenterController::chooseTab(const QString& tab) {
  if (tab != QLatin1String("legal")) return;
  // Popped before the push, so the legal page takes this screen's place instead of lying on top of
  // it.
  m_navigator.pop();
  m_navigator.pushNamed(QStringLiteral("/legal"));
}

void HelpCenterController::back() { m_navigator.pop(); }

}  // namespace brelmx
