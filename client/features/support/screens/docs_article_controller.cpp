#include "features/support/screens/docs_article_controller.h"

#include "app_localizations.h"
#include "core/utils/backend_l10n.h"
#include "features/support/markdown/article_markdown.h"
#include "features/support/screens/support_links.h"
#include "features/support/screens/support_screen_values.h"
#include "features/support/support_provider.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {

DocsArticleController::DocsArticleController(SupportProvider& provider, AppNavigator& navigator, QString slug,
                                             UrlOpener openUrl, QObject* parent)
    : ArticleController(provider, navigator, std::move(slug), parent), m_openUrl(std::move(openUrl)) {}

DocsArticleController::~DocsArticleController() {
  m_provider.clearCurrentDocsArticle(m_slug);
}

const DocsHelpArticle* DocsArticleController::article() const {
  const auto& current = m_provider.currentDocsArticle();
  return current && current->slug == m_slug ? &*current : nullptr;
}

QString DocsArticleController::title() const {
  return article() ? BackendL10n::docsTitle(article()->title, m_language.code()) : QString();
}

QString DocsArticleController::summary() const { return article() ? article()->summary : QString(); }

QString DocsArticleController::categoryName() const {
  return article() ? BackendL10n::docsCategoryName(article()->categoryName, m_language.lookup()) : QString();
}

bool DocsArticleController::pink() const { return article() && article()->categoryId == QLatin1String("troubleshoot"); }

QString DocsArticleController::categoryIcon() const {
  const QString id = article() ? article()->categoryId : QString();
  if (id == QLatin1String("troubleshoot")) return QStringLiteral("assets/icons/plug_circle.svg");
  if (id == QLatin1String("services")) return QStringLiteral("assets/icons/shield.svg");
  if (id == QLatin1String("tutorials")) return QStringLiteral("assets/icons/rocket.svg");
  return QStringLiteral("assets/icons/document.svg");
}

QString DocsArticleController::readingTime() const {
  if (!article()) return {};
  return m_language.texts().minRead(ui::RtlHelper::formatNumber(m_language.code(), article()->readingTime));
}

QVariantList DocsArticleController::blocks() const {
  if (!article()) return {};
  return ArticleMarkdown::toVariant(ArticleMarkdown::render(article()->content, ArticleMarkdown::Variant::documentation));
}

QStringList DocsArticleController::tags() const { return article() ? article()->tags : QStringList(); }

QVariantList DocsArticleController::related() const {
  QVariantList list;
  if (!article()) return list;
  for (const DocsHelpArticleSummary& entry : article()->relatedArticles.mid(0, 3)) {
    list.append(QVariant::fromValue(SupportArticleLink{
        .slug = entry.slug, .title = BackendL10n::docsTitle(entry.title, m_language.code()), .summary = QString()}));
  }
  return list;
}

void DocsArticleController::start() { m_provider.loadDocsArticle(m_slug); }

QCoro::Task<bool> DocsArticleController::sendFeedback(bool helpful) {
  if (!article()) co_return false;
  const bool accepted = co_await m_provider.submitDocsArticleFeedback(article()->id, helpful);
  co_return accepted;
}

void DocsArticleController::openInBrowser() {
  if (!article()) return;
  const std::optional<QUrl> page = article()->webUrl(m_provider.docsOrigin());
  const bool opened = page && SupportLinks::isOpenableDocsPage(*page, m_provider.docsOrigin()) && m_openUrl(*page);
  if (!opened) emit snackbar(m_language.texts().couldNotOpenBrowser(), QStringLiteral("error"), 3000);
}

void DocsArticleController::openRelated(const QString& slug) {
  if (slug.isEmpty()) return;
  m_navigator.pop();
  m_navigator.pushNamed(QStringLiteral("/support/docs-article"), slug);
}

}  // namespace brelmx
