#include "features/support/screens/help_center/help_category_controller.h"

#include <cmath>

#include "app_localizations.h"
#include "features/support/screens/support_screen_values.h"
#include "features/support/support_provider.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {

HelpCategoryController::HelpCategoryController(SupportProvider& provider, AppNavigator& navigator, QString slug,
                                               QObject* parent)
    : QObject(parent), m_provider(provider), m_navigator(navigator), m_slug(std::move(slug)) {}

HelpCategoryController::~HelpCategoryController() { m_lifetime.end(); }

void HelpCategoryController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

QString HelpCategoryController::view() const {
  if (m_loading) return QStringLiteral("loading");
  return m_articles.isEmpty() ? QStringLiteral("empty") : QStringLiteral("articles");
}

// The same word in every language until the category is known.
QString HelpCategoryController::title() const { return m_category ? m_category->name : QStringLiteral("Articles"); }

QVariantList HelpCategoryController::articles() const {
  QVariantList list;
  for (const HelpArticle& article : m_articles) {
    // The share's whole part, never rounded up: 2 of 3 is 66.
    const auto percent = static_cast<qint64>(std::trunc(article.helpfulPercent()));
    list.append(QVariant::fromValue(HelpArticleRow{
        .slug = article.slug,
        .title = article.title,
        .summary = article.summary.value_or(QString()),
        .minutes = m_language.texts().nMinRead(article.readingTimeMinutes()),
        .helpful = percent > 0 ? m_language.texts().percentHelpful(ui::RtlHelper::formatNumber(m_language.code(), percent))
                               : QString(),
        .views = QString()}));
  }
  return list;
}

QCoro::Task<void> HelpCategoryController::load() {
  const Lifetime::Watch alive = m_lifetime.watch();
  m_loading = true;
  m_category = HelpCategory::placeholder(m_slug);
  for (const HelpCategory& category : m_provider.categories()) {
    if (category.slug == m_slug) {
      m_category = category;
      break;
    }
  }
  emit changed();
  QList<HelpArticle> articles = co_await m_provider.loadArticlesForCategory(m_slug);
  if (!alive.alive()) co_return;
  m_articles = articles;
  m_loading = false;
  emit changed();
}

void HelpCategoryController::openArticle(const QString& slug) {
  if (!slug.isEmpty()) m_navigator.pushNamed(QStringLiteral("/support/article"), slug);
}

void HelpCategoryController::contactSupport() { m_navigator.pushNamed(QStringLiteral("/support/chat")); }

void HelpCategoryController::back() { m_navigator.pop(); }

}  // namespace brelmx
