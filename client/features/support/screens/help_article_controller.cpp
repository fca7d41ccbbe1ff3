#include "features/support/screens/help_article_controller.h"

#include "app_localizations.h"
#include "features/support/markdown/article_markdown.h"
#include "features/support/support_provider.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {

HelpArticleController::HelpArticleController(SupportProvider& provider, AppNavigator& navigator, QString slug,
                                             Share share, QObject* parent)
    : ArticleController(provider, navigator, std::move(slug), parent), m_share(std::move(share)) {}

HelpArticleController::~HelpArticleController() {
  m_provider.clearCurrentArticle(m_slug);
}

const HelpArticle* HelpArticleController::article() const {
  const auto& current = m_provider.currentArticle();
  return current && current->slug == m_slug ? &*current : nullptr;
}

QString HelpArticleController::title() const { return article() ? article()->title : QString(); }

QString HelpArticleController::categoryName() const {
  return article() && article()->category ? article()->category->name : QString();
}

QString HelpArticleController::readingTime() const {
  if (!article()) return {};
  return m_language.texts().minRead(ui::RtlHelper::formatNumber(m_language.code(), article()->readingTimeMinutes()));
}

QString HelpArticleController::views() const {
  return article() ? m_language.texts().nViews(int(article()->viewCount)) : QString();
}

QString HelpArticleController::helpful() const {
  const double share = article() ? article()->helpfulPercent() : 0.0;
  if (share <= 0.0) return {};
  // Cut toward zero: 2 of 3 is 66.
  return m_language.texts().percentHelpful(ui::RtlHelper::formatNumber(m_language.code(), qint64(share)));
}

QVariantList HelpArticleController::blocks() const {
  if (!article()) return {};
  return ArticleMarkdown::toVariant(ArticleMarkdown::render(article()->content, ArticleMarkdown::Variant::helpCentre));
}

QStringList HelpArticleController::tags() const { return article() ? article()->tags : QStringList(); }

void HelpArticleController::start() { m_provider.loadArticle(m_slug); }

QCoro::Task<bool> HelpArticleController::sendFeedback(bool helpful) {
  if (!article()) co_return false;
  const bool accepted = co_await m_provider.submitArticleFeedback(article()->id, helpful);
  co_return accepted;
}

bool HelpArticleController::share() {
  const HelpArticle* shown = article();
  if (!shown || !m_share) return false;
  QString text = shown->title;
  if (shown->summary && !shown->summary->isEmpty()) text += QStringLiteral("\n\n") + *shown->summary;
  m_share(text, shown->title);
  return true;
}

}  // namespace brelmx
