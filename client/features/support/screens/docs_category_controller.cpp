#include "features/support/screens/docs_category_controller.h"

#include "app_localizations.h"
#include "core/utils/backend_l10n.h"
#include "features/support/screens/support_screen_values.h"
#include "features/support/support_provider.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {

DocsCategoryController::DocsCategoryController(SupportProvider& provider, AppNavigator& navigator, QString slug,
                                               QObject* parent)
    : QObject(parent), m_provider(provider), m_navigator(navigator), m_slug(std::move(slug)) {}

DocsCategoryController::~DocsCategoryController() { m_lifetime.end(); }

QString DocsCategoryController::formatSlug(const QString& slug) {
  QStringList parts = slug.split(QLatin1Char('-'));
  for (QString& part : parts) {
    if (!part.isEmpty()) part[0] = part[0].toUpper();
  }
  return parts.join(QLatin1Char(' '));
}

void DocsCategoryController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

QString DocsCategoryController::view() const {
  if (m_loading) return QStringLiteral("loading");
  if (m_error) return QStringLiteral("error");
  return m_articles.isEmpty() ? QStringLiteral("empty") : QStringLiteral("articles");
}

QString DocsCategoryController::errorText() const { return m_error.value_or(m_language.texts().somethingWentWrong()); }

QString DocsCategoryController::name() const {
  QString raw = formatSlug(m_slug);
  for (const DocsHelpCategory& category : m_provider.docsCategories()) {
    if (category.slug == m_slug) {
      raw = category.name;
      break;
    }
  }
  return BackendL10n::docsCategoryName(raw, m_language.lookup(), m_language.code());
}

QString DocsCategoryController::description() const {
  QString raw;
  for (const DocsHelpCategory& category : m_provider.docsCategories()) {
    if (category.slug == m_slug) {
      raw = category.description;
      break;
    }
  }
  return BackendL10n::docsCategoryDescription(m_slug, raw, m_language.lookup(), m_language.code());
}

QString DocsCategoryController::count() const {
  return ui::RtlHelper::formatNumber(m_language.code(), qint64(m_articles.size()));
}

QString DocsCategoryController::icon() const {
  if (m_slug == QLatin1String("troubleshoot")) return QStringLiteral("assets/icons/plug_circle.svg");
  if (m_slug == QLatin1String("services")) return QStringLiteral("assets/icons/shield.svg");
  if (m_slug == QLatin1String("tutorials")) return QStringLiteral("assets/icons/rocket.svg");
  return QStringLiteral("assets/icons/document.svg");
}

QVariantList DocsCategoryController::articles() const {
  QVariantList list;
  for (const DocsHelpArticleSummary& article : m_articles) {
    list.append(QVariant::fromValue(SupportArticleLink{.slug = article.slug,
                                                       .title = BackendL10n::docsTitle(article.title, m_language.code()),
                                                       .summary = article.summary}));
  }
  return list;
}

QCoro::Task<void> DocsCategoryController::load() {
  const Lifetime::Watch alive = m_lifetime.watch();
  m_loading = true;
  m_error.reset();
  emit changed();
  QList<DocsHelpArticleSummary> articles = co_await m_provider.loadDocsArticlesForCategory(m_slug);
  if (!alive.alive()) co_return;
  m_articles = articles;
  m_loading = false;
  emit changed();
}

void DocsCategoryController::openArticle(const QString& slug) {
  if (!slug.isEmpty()) m_navigator.pushNamed(QStringLiteral("/support/docs-article"), slug);
}

void DocsCategoryController::back() { m_navigator.pop(); }

}  // namespace brelmx
